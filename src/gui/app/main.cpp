#include <QApplication>
#include <QTimer>

#include "app/appicon.h"
#include "app/displaytext.h"
#include "app/instancechannel.h"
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
  // A program already running with the same settings opens the files
  // instead; "--new-instance" starts a program of its own all the same.
  tarvolen::CInstanceChannel channel(tarvolen::CInstanceChannel::SocketPath(
      tarvolen::PathText(app.Settings().Path())));
  const bool ownInstance = arguments.contains(QStringLiteral("--new-instance"));
  if (!ownInstance) {
    QStringList files;
    for (const QString& argument : arguments) {
      if (!argument.startsWith(QLatin1Char('-'))) files.append(argument);
    }
    if (channel.HandOver(files)) return 0;
  }
  if (!app.InitInstance(arguments)) return 1;
  if (!ownInstance) {
    channel.Listen();
    QObject::connect(&channel, &tarvolen::CInstanceChannel::FilesReceived, &app,
                     &tarvolen::CLibApp::OpenFilesOfAnotherStart);
  }
  // For scripted runs: quit after so many milliseconds, whatever is open.
  bool timed = false;
  const int quitAfter = qEnvironmentVariableIntValue("TARVOLEN_QUIT_AFTER_MS", &timed);
  if (timed && quitAfter > 0) QTimer::singleShot(quitAfter, &application, &QApplication::quit);
  return QApplication::exec();
}
