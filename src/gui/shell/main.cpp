#include <QApplication>
#include <QTimer>

#include <cstring>

#include "gamewindow/printpdfcommand.h"
#include "ground/appicon.h"
#include "ground/diagramfont.h"
#include "ground/displaytext.h"
#include "shell/instancechannel.h"
#include "shell/libapp.h"

namespace {

// A command that only writes a file runs without a display: unless the user
// chose a platform, it gets the offscreen one.
void ChooseHeadlessPlatform(int argc, char* argv[]) {
  bool printPdf = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return;
    if (std::strcmp(argv[i], "--print-pdf") == 0) printPdf = true;
  }
  if (printPdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace

int main(int argc, char* argv[]) {
  ChooseHeadlessPlatform(argc, argv);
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
