// A second start of the program hands its files to the running one over a
// local socket: the files arrive whole and absolute, a start with nobody
// listening is told so at once, and a socket left by a program that ended
// is taken over.

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "shell/instancechannel.h"

using tarvolen::CInstanceChannel;

class TestInstanceChannel : public QObject {
  Q_OBJECT

 private:
  // Hands the files over from another thread, as the blocking start does,
  // while this thread's event loop lets the listener answer.
  static bool HandOverFromAnotherThread(const QString& socket, const QStringList& files) {
    std::atomic<int> result{-1};
    std::thread start([&] { result = CInstanceChannel(socket).HandOver(files, 10000) ? 1 : 0; });
    while (result < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    start.join();
    return result == 1;
  }

 private slots:
  void filesReachTheRunningProgram() {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("running.socket"));
    CInstanceChannel running(socket);
    QVERIFY(running.Listen());
    QSignalSpy received(&running, &CInstanceChannel::FilesReceived);

    // Relative names are made absolute against the new start's folder; a
    // name with spaces and 8-bit bytes stays whole.
    const QString odd = dir.filePath(QString::fromUtf8("Partien mit \xC3\xBC.pgn"));
    QVERIFY(HandOverFromAnotherThread(socket, {QStringLiteral("games.pgn"), odd}));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toStringList(),
             (QStringList{QDir::current().absoluteFilePath(QStringLiteral("games.pgn")), odd}));

    // A start without files still reaches it: it wants the window.
    QVERIFY(HandOverFromAnotherThread(socket, {}));
    QTRY_COMPARE(received.count(), 2);
    QCOMPARE(received.at(1).at(0).toStringList(), QStringList());
  }

  void nobodyListeningOrAStaleSocket() {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("left.socket"));
    QVERIFY(!CInstanceChannel(socket).HandOver({QStringLiteral("a.pgn")}, 2000));

    // A program that ended without removing its socket file: bound, closed.
    {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray name = QFile::encodeName(socket);
      std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
      QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
      ::close(fd);
      QVERIFY(QFileInfo::exists(socket));
    }
    QVERIFY(!CInstanceChannel(socket).HandOver({QStringLiteral("a.pgn")}, 2000));
    CInstanceChannel next(socket);
    QVERIFY(next.Listen());
    QSignalSpy received(&next, &CInstanceChannel::FilesReceived);
    QVERIFY(HandOverFromAnotherThread(socket, {QStringLiteral("/b.pgn")}));
    QTRY_COMPARE(received.count(), 1);

    // A second listener on a socket in use refuses instead of stealing it.
    QVERIFY(!CInstanceChannel(socket).Listen());
  }

  // The socket lives in the user's runtime folder and follows the settings file.
  void socketPathFollowsTheSettingsFile() {
    QTemporaryDir runtime;
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString first = CInstanceChannel::SocketPath(QStringLiteral("/home/a/TARVOLEN.INI"));
    QCOMPARE(QFileInfo(first).absolutePath(), runtime.path());
    QCOMPARE(CInstanceChannel::SocketPath(QStringLiteral("/home/a/TARVOLEN.INI")), first);
    QVERIFY(CInstanceChannel::SocketPath(QStringLiteral("/tmp/other/TARVOLEN.INI")) != first);
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(QFileInfo(CInstanceChannel::SocketPath(QStringLiteral("/home/a/TARVOLEN.INI"))).absolutePath(),
             QDir::tempPath());
    qputenv("XDG_RUNTIME_DIR", old);
  }
};

QTEST_MAIN(TestInstanceChannel)
#include "test_instancechannel.moc"
