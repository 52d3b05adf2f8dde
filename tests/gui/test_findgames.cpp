// The Find Games dialog: its checks before a search, a search on its
// worker with Cancel, and the column dialog it shares the library with.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "ground/appservices.h"
#include "guitestsupport.h"
#include "library/findcriteria.h"
#include "library/findgamesdlg.h"
#include "library/findstats.h"
#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistprefsdlg.h"
#include "pgn/ecotable.h"
#include "settings/gamelistcolumnsstore.h"
#include "settings/settings.h"
#include "shell/libapp.h"

using namespace tarvolen;
using namespace tarvolen::test;

class TestFindGames : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CSettings> m_settings;
  CEcoTable m_ecoTable;

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<CSettings>(m_dir->filePath("TARVOLEN.INI").toStdString());
  }
  void cleanup() {
    m_settings.reset();
    m_dir.reset();
  }

  void checksRefuseToStart_data() {
    QTest::addColumn<QString>("player1");
    QTest::addColumn<QString>("player2");
    QTest::addColumn<QString>("folder");  // "TMP": the test's folder
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    QTest::newRow("player 2 alone") << "" << "Karpov" << "TMP" << "*"
                                    << QStringList{"Player 1 is required if Player 2 is entered."} << "Player1";
    QTest::newRow("no folder") << "Tal" << "" << "" << "*" << QStringList{"Please enter starting folder."} << "StartFolder";
    QTest::newRow("folder gone") << "Tal" << "" << "/no/such/folder/anywhere" << "*"
                                 << QStringList{"Folder not found."} << "StartFolder";
    QTest::newRow("mask with dot") << "Tal" << "" << "TMP" << "ka.pgn"
                                   << QStringList{"A file extension is not allowed in the file mask."} << "FileMask";
    QTest::newRow("both") << "" << "Karpov" << "TMP" << "k.p"
                          << QStringList{"Player 1 is required if Player 2 is entered.",
                                         "A file extension is not allowed in the file mask."}
                          << "FileMask";
  }
  void checksRefuseToStart() {
    QFETCH(QString, player1);
    QFETCH(QString, player2);
    QFETCH(QString, folder);
    QFETCH(QString, mask);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    CGameList result;
    CFindCriteria criteria;
    CFindStats stats;
    CFindGamesDlg dialog(result, criteria, stats, *m_settings, m_ecoTable);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.Field("Player1")->setText(player1);
    dialog.Field("Player2")->setText(player2);
    dialog.Field("StartFolder")->setText(folder == "TMP" ? m_dir->path() : folder);
    dialog.Field("FileMask")->setText(mask);
    CBoxRecorder boxes;
    dialog.Button("OK")->click();
    QCOMPARE(boxes.texts, messages);
    QVERIFY(!dialog.Searching());
    QCOMPARE(QApplication::focusWidget(), dialog.Field(focus));
    QVERIFY(dialog.isVisible());
  }

  // A search across a folder tree finds the games of Player 1 and ends the
  // dialog with OK; its settings are kept.
  void searchFindsGamesAndEndsWithOk() {
    QDir(m_dir->path()).mkpath("sub");
    WriteFile(m_dir->filePath("one.pgn"), LibraryText(20));
    WriteFile(m_dir->filePath("sub/two.pgn"), LibraryText(40));
    WriteFile(m_dir->filePath(".hidden.pgn"), LibraryText(40));
    CGameList result;
    CFindCriteria criteria;
    CFindStats stats;
    CFindGamesDlg dialog(result, criteria, stats, *m_settings, m_ecoTable);
    dialog.Field("Player1")->setText("kasparov");
    dialog.Field("StartFolder")->setText(m_dir->path());
    dialog.Field("FileMask")->setText("");
    CBoxRecorder boxes;
    dialog.Button("OK")->click();
    QVERIFY(dialog.Searching());
    QCOMPARE(dialog.Button("Close")->text(), QStringLiteral("&Cancel"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 20000);
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // Kasparov is White in every fifth game: 4 of 20, 8 of 40.
    QCOMPARE(result.Count(), 12);
    QCOMPARE(stats.m_pgnFilesFound, 2);
    QCOMPARE(stats.m_gamesSearched, 60LL);
    QCOMPARE(dialog.CounterText("GamesFound"), QStringLiteral("12"));
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(m_settings->ReadFindSettings().m_fileMask, std::string("*"));
    QCOMPARE(QString::fromStdString(m_settings->ReadFindSettings().m_folder), m_dir->path());
    // The libraries of more than one game got their index.
    QVERIFY(QFile::exists(m_dir->filePath("one.pxh")));
  }

  // A relative start folder is taken from the folder the dialog showed,
  // and the program's current folder stays where it was.
  void relativeStartFolderIsTakenFromTheFolderShown() {
    QDir(m_dir->path()).mkpath("sub");
    WriteFile(m_dir->filePath("sub/two.pgn"), LibraryText(40));
    m_settings->WriteText("FindGames", "Folder", m_dir->path().toStdString());
    const QString currentBefore = QDir::currentPath();
    QVERIFY(currentBefore != m_dir->path());
    CGameList result;
    CFindCriteria criteria;
    CFindStats stats;
    CFindGamesDlg dialog(result, criteria, stats, *m_settings, m_ecoTable);
    QCOMPARE(dialog.Field("StartFolder")->text(), m_dir->path());
    dialog.Field("Player1")->setText("kasparov");
    dialog.Field("StartFolder")->setText("sub");
    CBoxRecorder boxes;
    dialog.Button("OK")->click();
    QVERIFY(boxes.texts.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 20000);
    QCOMPARE(result.Count(), 8);
    QCOMPARE(dialog.Field("StartFolder")->text(), m_dir->filePath("sub"));
    QCOMPARE(QDir::currentPath(), currentBefore);
  }

  // Nothing found: the message in the status line, the dialog stays.
  void searchWithoutResultStaysOpen() {
    WriteFile(m_dir->filePath("one.pgn"), LibraryText(10));
    CGameList result;
    CFindCriteria criteria;
    CFindStats stats;
    CFindGamesDlg dialog(result, criteria, stats, *m_settings, m_ecoTable);
    dialog.show();
    dialog.Field("Player1")->setText("Nobody At All");
    dialog.Field("StartFolder")->setText(m_dir->path());
    dialog.Button("OK")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 20000);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.StatusText(), QStringLiteral("No games matching your selection criteria were found."));
    QCOMPARE(dialog.Button("Close")->text(), QStringLiteral("&Close"));
    QVERIFY(dialog.Button("OK")->isEnabled());
  }

  // Cancel during a long walk takes effect at once and keeps what was
  // found so far.
  void cancelStopsTheWalk() {
    for (int i = 0; i < 30; ++i) WriteFile(m_dir->filePath(QStringLiteral("lib%1.pgn").arg(i)), LibraryText(3000));
    CGameList result;
    CFindCriteria criteria;
    CFindStats stats;
    CFindGamesDlg dialog(result, criteria, stats, *m_settings, m_ecoTable);
    dialog.Field("Player1")->setText("a");
    dialog.Field("StartFolder")->setText(m_dir->path());
    CBoxRecorder boxes;
    dialog.Button("OK")->click();
    // Cancel at once: waiting for the first counters would race a walk that
    // may already have ended, and then the click would close a finished
    // dialog instead of stopping a search.
    QVERIFY(dialog.Searching());
    dialog.Button("Close")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 5000);
    QVERIFY(stats.m_pgnFilesFound < 30);
    if (result.Count() > 0) {
      QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    } else {
      QCOMPARE(dialog.StatusText(), QStringLiteral("No games matching your selection criteria were found."));
      QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    }
  }

  // The column dialog: Reset gives the twelve columns and 990 pixels; White,
  // Black and Result stay; Move Up on the first line moves it to the end.
  void columnDialogEditsAndStoresTheColumns() {
    CGameListColumns columns;
    CGameListPrefsDlg dialog(columns, *m_settings);
    QTreeWidget* inUse = dialog.TagsInUse();
    QCOMPARE(inUse->topLevelItemCount(), 12);
    QCOMPARE(dialog.TotalText(), QStringLiteral("  990"));
    // Discard everything that may go.
    for (int i = inUse->topLevelItemCount() - 1; i >= 0; --i) {
      inUse->clearSelection();
      inUse->topLevelItem(i)->setSelected(true);
      if (dialog.Button("Discard")->isEnabled()) dialog.Button("Discard")->click();
    }
    QCOMPARE(inUse->topLevelItemCount(), 3);
    QCOMPARE(dialog.TagsAvailable()->topLevelItemCount(), 9);
    inUse->clearSelection();
    inUse->topLevelItem(0)->setSelected(true);
    QCOMPARE(inUse->topLevelItem(0)->text(0), QStringLiteral("White"));
    dialog.Button("MoveUp")->click();
    QCOMPARE(inUse->topLevelItem(2)->text(0), QStringLiteral("White"));
    // A width too narrow to show a few characters is refused, with a word.
    const QString totalBefore = dialog.TotalText();
    for (const char* refused : {"", "0", "5"}) {
      CBoxRecorder boxes;
      dialog.WidthEdit()->setText(QString::fromLatin1(refused));
      dialog.Button("Set")->click();
      QCOMPARE(boxes.texts.size(), 1);
      QCOMPARE(dialog.TotalText(), totalBefore);
    }
    dialog.WidthEdit()->setText("100");
    dialog.Button("Set")->click();
    QCOMPARE(dialog.TotalText(), QStringLiteral("  %1").arg(80 + 50 + 100));
    dialog.Button("OK")->click();
    QCOMPARE(columns.Count(), 3);
    QCOMPARE(columns.Id(2), static_cast<int>(kColumnWhite));
    QCOMPARE(columns.Width(2), 100);
    CGameListColumns stored;
    CGameListColumnsStore::Load(*m_settings, stored);
    QCOMPARE(stored.Count(), 3);
    QCOMPARE(stored.Id(0), static_cast<int>(kColumnBlack));

    CGameListPrefsDlg again(columns, *m_settings);
    again.Button("Reset")->click();
    QCOMPARE(again.TotalText(), QStringLiteral("  990"));
    QVERIFY(again.Button("OK")->isEnabled());
  }
};

QTEST_MAIN(TestFindGames)
#include "test_findgames.moc"
