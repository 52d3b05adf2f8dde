#include <QApplication>
#include <QTimer>

#include "app/appicon.h"
#include "app/libapp.h"
#include "gamewindow/printpdfcommand.h"
#include "prefs/diagramfont.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvolen"));
  QApplication::setWindowIcon(tarvolen::AppIcon());
  tarvolen::CDiagramFont::Load();
  const QStringList arguments = QApplication::arguments().mid(1);
  if (tarvolen::IsPrintPdfCommand(arguments)) return tarvolen::RunPrintPdf(arguments);
  tarvolen::CLibApp app;
  if (!app.InitInstance(arguments)) return 1;
  // For scripted runs: quit after so many milliseconds, whatever is open.
  bool timed = false;
  const int quitAfter = qEnvironmentVariableIntValue("TARVOLEN_QUIT_AFTER_MS", &timed);
  if (timed && quitAfter > 0) QTimer::singleShot(quitAfter, &application, &QApplication::quit);
  return QApplication::exec();
}
