// A settings or reference file that is a folder, a device or too large is
// refused at start-up: the user is told which file and why, and the program
// goes on with its defaults.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "ground/messagebox.h"
#include "guitestsupport.h"
#include "pgn/ratingsources.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

class TestRefusedFiles : public QObject {
  Q_OBJECT

 private slots:
  void startUpNamesTheRefusedFile_data() {
    QTest::addColumn<QString>("settingsFile");  // "$DIR" stands for a fresh folder
    QTest::addColumn<QString>("locations");     // lines of [FileLocations]
    QTest::addColumn<QString>("refused");       // the file named, empty when none
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("emptyTable");    // the table left without its file

    QTest::newRow("settings file is a device")
        << "/dev/zero" << "" << "/dev/zero" << "not a regular file" << "";
    QTest::newRow("settings file is a folder") << "$DIR" << "" << "$DIR" << "is a folder" << "";
    QTest::newRow("glyph texts in a folder")
        << "$DIR/TARVOLEN.INI" << "NAG=$DIR/sub" << "$DIR/sub" << "is a folder" << "NAG";
    QTest::newRow("ECO descriptions from a device")
        << "$DIR/TARVOLEN.INI" << "ECO=/dev/zero" << "/dev/zero" << "not a regular file" << "ECO";
    QTest::newRow("rating sources too large")
        << "$DIR/TARVOLEN.INI" << "RatingSources=$DIR/big.txt" << "$DIR/big.txt" << "too large" << "RatingSources";
    QTest::newRow("absent glyph texts say nothing")
        << "$DIR/TARVOLEN.INI" << "NAG=$DIR/none.txt" << "" << "" << "NAG";
    QTest::newRow("every file readable") << "$DIR/TARVOLEN.INI" << "" << "" << "" << "";
  }

  void startUpNamesTheRefusedFile() {
    QFETCH(QString, settingsFile);
    QFETCH(QString, locations);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QFETCH(QString, emptyTable);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto place = [&dir](QString text) { return text.replace(QStringLiteral("$DIR"), dir.path()); };
    settingsFile = place(settingsFile);
    refused = place(refused);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile big(dir.filePath(QStringLiteral("big.txt")));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(17) << 20));
    big.close();
    if (!locations.isEmpty()) {
      WriteFile(settingsFile, "[FileLocations]\n" + place(locations).toLocal8Bit() + "\n");
    }

    const QByteArray oldSettings = SettingsFilePath().toLocal8Bit();
    qputenv("TARVOLEN_INI", settingsFile.toLocal8Bit());
    CBoxRecorder boxes;
    {
      CLibApp app;
      QVERIFY(app.InitInstance({}));
      QVERIFY(app.MainFrame()->isVisible());
      if (refused.isEmpty()) {
        QCOMPARE(boxes.texts, QStringList());
      } else {
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].contains("'" + refused + "'"), qPrintable(boxes.texts[0]));
        QVERIFY2(boxes.texts[0].contains(reason), qPrintable(boxes.texts[0]));
      }
      // The other tables come from the files beside the program.
      QCOMPARE(app.NagTable().Entries().empty(), emptyTable == "NAG");
      QCOMPARE(app.EcoTable().Size() == 0, emptyTable == "ECO");
      QCOMPARE(app.RatingSources().Names() == CRatingSources().Names(), emptyTable == "RatingSources");
    }
    qputenv("TARVOLEN_INI", oldSettings);
    // Nothing was written where the settings file was refused.
    if (settingsFile == dir.path()) QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
  }

  // A settings file, or the folder for it, that may not be written is never
  // written, not even by the superuser: start-up says once that settings
  // will not be kept, and a start and an exit leave everything as it was.
  void settingsThatCannotBeWrittenAreSaidOnceAndLeftAlone_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("read-only file") << true;
    QTest::newRow("read-only folder") << false;
  }
  void settingsThatCannotBeWrittenAreSaidOnceAndLeftAlone() {
    QFETCH(bool, fileExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(folder));
    const QString settingsFile = folder + QStringLiteral("/TARVOLEN.INI");
    const QByteArray original("[General]\nMRU FILES=4\n");
    if (fileExists) {
      WriteFile(settingsFile, original);
      QVERIFY(QFile::setPermissions(settingsFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    } else {
      QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QByteArray oldSettings = SettingsFilePath().toLocal8Bit();
    qputenv("TARVOLEN_INI", settingsFile.toLocal8Bit());
    CBoxRecorder boxes;
    {
      CLibApp app;
      QVERIFY(app.InitInstance({}));
      QCOMPARE(boxes.texts.size(), 1);
      QVERIFY2(boxes.texts[0].contains("'" + settingsFile + "' cannot be written"), qPrintable(boxes.texts[0]));
      QVERIFY2(boxes.texts[0].contains(QStringLiteral("will not be kept")), qPrintable(boxes.texts[0]));
      app.MainFrame()->close();
    }
    qputenv("TARVOLEN_INI", oldSettings);
    QCOMPARE(boxes.texts.size(), 1);
    if (fileExists) {
      QCOMPARE(ReadFile(settingsFile), original);
    } else {
      QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
      QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    }
  }
};

QTEST_MAIN(TestRefusedFiles)
#include "test_refusedfiles.moc"
