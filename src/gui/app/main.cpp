#include <QApplication>

#include "app/appicon.h"
#include "app/libapp.h"
#include "prefs/diagramfont.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvolen"));
  QApplication::setWindowIcon(tarvolen::AppIcon());
  tarvolen::CDiagramFont::Load();
  tarvolen::CLibApp app;
  if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
  return QApplication::exec();
}
