#include "engine/engineprobe.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <signal.h>

#include <functional>

#include "engine/engineprocess.h"

namespace tarvolen {
namespace {

// A probed program gets a moment to end on "quit", then its whole group is
// terminated and killed.
void EndProbe(CEngineProcess& process) {
  if (!process.waitForFinished(200)) {
    process.SignalGroup(SIGTERM);
    if (!process.waitForFinished(300)) {
      process.SignalGroup(SIGKILL);
      process.waitForFinished(1000);
    }
  }
  process.SignalGroup(SIGKILL);
}

// Starts a program, writes input and lets the window's events go on until
// done(output) holds, the program ends or waitMs pass; the program is then
// asked to quit and ended. Pings every 250 ms when keepPinging, as some
// xboard engines answer only while input keeps arriving. False when the
// program could not be started.
bool Probe(const QString& program, const QStringList& arguments, const QString& workingDirectory,
           const QByteArray& input, int waitMs, bool keepPinging, const std::function<bool(const QByteArray&)>& done,
           QByteArray& output) {
  CEngineProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  if (!process.waitForStarted(waitMs)) return false;
  process.write(input);
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  bool finished = false;
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
    output += process.readAllStandardOutput();
    if (output.size() > 1 << 20) output = output.right(1 << 16);
    if (done(output)) {
      finished = true;
      loop.quit();
    }
  });
  QTimer keepAlive;
  int ping = 0;
  QObject::connect(&keepAlive, &QTimer::timeout, &loop, [&] {
    process.write(QStringLiteral("ping %1\n").arg(++ping).toLatin1());
  });
  if (keepPinging) keepAlive.start(250);
  timeout.start(waitMs);
  // Output that came with the start is looked at before waiting.
  if (process.state() == QProcess::Running && !finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  process.write("quit\n");
  process.closeWriteChannel();
  EndProbe(process);
  return true;
}

}  // namespace

EEngineProtocol DetectEngineProtocol(const QString& program, const QStringList& arguments, bool* answered,
                                     int waitMs) {
  if (answered != nullptr) *answered = false;
  QByteArray output;
  const auto decided = [](const QByteArray& text) {
    return text.contains("uciok") || text.contains("feature ") || text.contains("pong ");
  };
  if (!Probe(program, arguments, QString(), "uci\nxboard\nprotover 2\n", waitMs, true, decided, output)) {
    return EEngineProtocol::Xboard;
  }
  if (answered != nullptr) *answered = !output.trimmed().isEmpty();
  return output.contains("uciok") ? EEngineProtocol::Uci : EEngineProtocol::Xboard;
}

std::vector<std::string> UciOptionLines(const QString& program, const QStringList& arguments,
                                        const QString& workingDirectory, int waitMs) {
  QByteArray output;
  const auto done = [](const QByteArray& text) { return text.startsWith("uciok") || text.contains("\nuciok"); };
  std::vector<std::string> lines;
  if (!Probe(program, arguments, workingDirectory, "uci\n", waitMs, false, done, output) || !done(output)) {
    return lines;
  }
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith("option ")) lines.push_back(line.trimmed().toStdString());
  }
  return lines;
}

}  // namespace tarvolen
