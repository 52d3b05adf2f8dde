#include "engine/engineprobe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <signal.h>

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

}  // namespace

EEngineProtocol DetectEngineProtocol(const QString& program, const QStringList& arguments, bool* answered,
                                     int waitMs) {
  if (answered != nullptr) *answered = false;
  CEngineProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted(waitMs)) return EEngineProtocol::Xboard;
  process.write("uci\nxboard\nprotover 2\n");
  QByteArray output;
  EEngineProtocol protocol = EEngineProtocol::Xboard;
  bool decided = false;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
    output += process.readAllStandardOutput();
    if (output.size() > 1 << 20) output = output.right(1 << 16);
    if (output.contains("uciok")) {
      protocol = EEngineProtocol::Uci;
      decided = true;
    } else if (output.contains("feature ") || output.contains("pong ")) {
      decided = true;
    }
    if (decided) loop.quit();
  });
  // Some xboard engines answer only while input keeps arriving.
  QTimer keepAlive;
  int ping = 0;
  QObject::connect(&keepAlive, &QTimer::timeout, &loop, [&] {
    process.write(QStringLiteral("ping %1\n").arg(++ping).toLatin1());
  });
  keepAlive.start(250);
  timeout.start(waitMs);
  if (process.state() == QProcess::Running) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (answered != nullptr) *answered = decided || !output.trimmed().isEmpty();
  process.write("quit\n");
  process.closeWriteChannel();
  EndProbe(process);
  return protocol;
}

QStringList UciOptionLines(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                           int waitMs) {
  CEngineProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  if (!process.waitForStarted(waitMs)) return {};
  process.write("uci\n");
  QByteArray output;
  bool done = false;
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
    output += process.readAllStandardOutput();
    if (output.size() > 1 << 20) output = output.right(1 << 16);
    static const QByteArray end("\nuciok");
    if (output.startsWith("uciok") || output.contains(end)) {
      done = true;
      loop.quit();
    }
  });
  timeout.start(waitMs);
  if (process.state() == QProcess::Running) loop.exec(QEventLoop::ExcludeUserInputEvents);
  process.write("quit\n");
  process.closeWriteChannel();
  EndProbe(process);
  QStringList lines;
  if (!done) return lines;
  for (const QByteArray& line : output.split('\n')) {
    if (line.startsWith("option ")) lines << QString::fromLatin1(line.trimmed());
  }
  return lines;
}

}  // namespace tarvolen
