#include "engine/engineprobe.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace tarvolen {

EEngineProtocol DetectEngineProtocol(const QString& program, const QStringList& arguments, bool* answered,
                                     int waitMs) {
  if (answered != nullptr) *answered = false;
  QProcess process;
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
  if (!process.waitForFinished(200)) {
    process.terminate();
    if (!process.waitForFinished(300)) {
      process.kill();
      process.waitForFinished(1000);
    }
  }
  return protocol;
}

}  // namespace tarvolen
