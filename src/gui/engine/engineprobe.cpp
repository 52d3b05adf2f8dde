#include "engine/engineprobe.h"

#include <QEventLoop>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <signal.h>

#include <functional>

#include "engine/engineprocess.h"

namespace tarvolen {
namespace {

// An engine that has answered something other than the protocol's words
// (an old xboard engine complaining about "uci") is waited for this long
// after its last line.
constexpr int kQuietMs = 3000;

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

// How long a probe waits: at most totalMs; when quietMs is set, also no
// longer than quietMs after the program's last output, as an engine that
// has spoken and then stays quiet has said all it will. Pings every 250 ms
// when keepPinging, as some xboard engines answer only while input keeps
// arriving.
struct ProbeWait {
  int totalMs;
  int quietMs;
  bool keepPinging;
};

// Starts a program, writes input and lets the window's events go on until
// done(output) holds, the program ends or the wait is over; the program is
// then asked to quit and ended. False when the program could not be
// started.
bool Probe(const QString& program, const QStringList& arguments, const QString& workingDirectory,
           const QByteArray& input, ProbeWait wait, const std::function<bool(const QByteArray&)>& done,
           QByteArray& output) {
  // The window takes no input meanwhile; the cursor says so.
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  struct RestoreCursor {
    ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
  } restoreCursor;
  CEngineProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  if (!process.waitForStarted(wait.totalMs)) return false;
  process.write(input);
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  QTimer quiet;
  quiet.setSingleShot(true);
  QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  bool finished = false;
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
    if (wait.quietMs > 0) quiet.start(wait.quietMs);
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
  if (wait.keepPinging) keepAlive.start(250);
  timeout.start(wait.totalMs);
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
  if (!Probe(program, arguments, QString(), "uci\nxboard\nprotover 2\n", {waitMs, kQuietMs, true}, decided,
             output)) {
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
  if (!Probe(program, arguments, workingDirectory, "uci\n", {waitMs, 0, false}, done, output) || !done(output)) {
    return lines;
  }
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith("option ")) lines.push_back(line.trimmed().toStdString());
  }
  return lines;
}

}  // namespace tarvolen
