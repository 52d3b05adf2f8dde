// The real program, started on a library as a user starts it, and quit.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "guitestsupport.h"

using namespace tarvolen::test;

class TestProgram : public QObject {
  Q_OBJECT

 private:
  static QString Program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/tarvolen"); }

  static int Run(const QStringList& arguments, const QString& ini, int quitAfterMs) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TARVOLEN_INI"), ini);
    environment.insert(QStringLiteral("TARVOLEN_QUIT_AFTER_MS"), QString::number(quitAfterMs));
    program.setProcessEnvironment(environment);
    program.start(Program(), arguments);
    if (!program.waitForFinished(60000)) {
      program.kill();
      return -1;
    }
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
  }

 private slots:
  // Started on a library, the program reads it (writing its index), shows
  // its list, and quits cleanly, keeping its window layout.
  void startsOnALibraryAndQuits() {
    QVERIFY2(QFileInfo::exists(Program()), "the tarvolen program is built beside the tests");
    QTemporaryDir dir;
    const QString library = WriteFile(dir.filePath("lib.pgn"), LibraryText(300));
    const QString ini = dir.filePath("TARVOLEN.INI");
    QCOMPARE(Run({library}, ini, 3000), 0);
    QVERIFY(QFileInfo::exists(dir.filePath("lib.pxh")));
    QVERIFY(ReadFile(ini).contains("[BarState]"));
    QCOMPARE(ReadFile(library), LibraryText(300));
  }

  // A second start hands its file to the program already running with the
  // same settings and ends at once; the running program opens the library
  // (and so writes its index).
  void aSecondStartOpensItsFileInTheRunningProgram() {
    QTemporaryDir dir;
    const QString library = WriteFile(dir.filePath("second.pgn"), LibraryText(300));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TARVOLEN_INI"), dir.filePath("TARVOLEN.INI"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
    environment.insert(QStringLiteral("TARVOLEN_QUIT_AFTER_MS"), QStringLiteral("60000"));
    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(Program(), QStringList());
    QVERIFY(running.waitForStarted());
    const auto socketFiles = [&dir] { return QDir(dir.path()).entryList({QStringLiteral("tarvolen-*.socket")}, QDir::System); };
    QTRY_VERIFY_WITH_TIMEOUT(!socketFiles().isEmpty(), 30000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(Program(), {library});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath("second.pxh")), 30000);
    QCOMPARE(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished();
  }

  // Files that are no games do not stop it.
  void badFilesOnTheCommandLineDoNotStopIt() {
    QTemporaryDir dir;
    const QString junk = WriteFile(dir.filePath("junk.pgn"), QByteArray(5000, '\x01'));
    QCOMPARE(Run({junk, dir.filePath("missing.pgn"), dir.path()}, dir.filePath("TARVOLEN.INI"), 2500), 0);
    QVERIFY(!QFileInfo::exists(dir.filePath("junk.pxh")));
  }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "test_program.moc"
