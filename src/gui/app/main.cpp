#include <QApplication>

#include "app/mainframe.h"
#include "prefs/diagramfont.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvolen"));
  tarvolen::CDiagramFont::Load();
  tarvolen::CMainFrame frame;
  frame.show();
  return app.exec();
}
