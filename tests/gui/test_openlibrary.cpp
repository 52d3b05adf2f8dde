// Opening files by the roads of the open dispatch: libraries through the
// reading and selection dialogs, single games, and files that are not what
// they seem.

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/displaytext.h"
#include "guitestsupport.h"
#include "library/gamelist.h"
#include "library/gamelistctrl.h"
#include "library/gamelistmodel.h"
#include "library/indexfile.h"
#include "library/libscanner.h"
#include "library/readingdlg.h"
#include "library/selectgamedlg.h"
#include "programwindows.h"
#include "shell/childframe.h"
#include "shell/gamereadingdlg.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

class TestOpenLibrary : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;

  QString Path(const QString& name) const { return m_dir->filePath(name); }
  int Windows() const { return static_cast<int>(m_frame->ChildFrames().size()); }

  // Picks the given rows (the first plainly, the others with Control) and
  // presses OK in the selection dialog.
  static void PickRows(QList<int> rows) {
    WhenModal<CSelectGameDlg>([rows](CSelectGameDlg* dialog) {
      for (int i = 0; i < rows.size(); ++i) dialog->ListCtrl().ClickRow(rows[i], i > 0);
      QCoreApplication::sendPostedEvents(dialog);
      dialog->OkButton()->click();
    });
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(StartProgram(m_app, m_frame, {}, false));
  }

  void cleanup() {
    StopProgram(m_app, m_frame);
    m_dir.reset();
  }

  // A library large enough for the reading dialog opens to its list; two
  // games picked give two game windows, and the scan leaves an index.
  void libraryOpensToItsListAndTwoPicksOpenTwoWindows() {
    const QString library = WriteFile(Path("big.pgn"), LibraryText(200));
    QVERIFY(QFileInfo(library).size() >= 10000);
    PickRows({3, 7});
    CLibDoc* first = m_app->OpenDocumentFile(library);
    QVERIFY(first != nullptr);
    QCOMPARE(Windows(), 2);
    QVERIFY(QFileInfo::exists(Path("big.pxh")));
    const auto children = m_frame->ChildFrames();
    QCOMPARE(DisplayText(children[0]->Document().Header().Field(EHeaderField::Round)), QStringLiteral("4"));
    QCOMPARE(DisplayText(children[1]->Document().Header().Field(EHeaderField::Round)), QStringLiteral("8"));
    QVERIFY(children[0]->Document().IsLibraryGame());
    QVERIFY(m_frame->ShowsGameMenus());
    // The list stays for the list commands, its marks cleared.
    QVERIFY(m_app->CurrentList() != nullptr);
    QCOMPARE(m_app->CurrentList()->SelectedCount(), 0);
    QVERIFY(m_frame->Commands().State(cmd::kOpenSelectionList).enabled);
  }

  // The second open reads the index written by the first, without a dialog
  // for a small index.
  void currentIndexIsReadWithoutScanning() {
    const QString library = WriteFile(Path("big.pgn"), LibraryText(120));
    PickRows({0});
    QVERIFY(m_app->OpenDocumentFile(library));
    QVERIFY(QFileInfo::exists(Path("big.pxh")));
    // Make the index strictly newer than the library, as a later open sees it.
    QFile index(Path("big.pxh"));
    QVERIFY(index.open(QIODevice::ReadWrite));
    QVERIFY(index.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    index.close();
    bool sawReading = false;
    WhenModal<CReadingDlg>([&sawReading](CReadingDlg*) { sawReading = true; }, 3000);
    PickRows({119});
    QVERIFY(m_app->OpenDocumentFile(library));
    QVERIFY(!sawReading);
    QCOMPARE(m_app->CurrentList()->Count(), 120);
  }

  // Cancel while the library is scanned opens nothing and leaves no index.
  void cancelDuringScanLeavesNoIndex() {
    const QString library = WriteFile(Path("huge.pgn"), LibraryText(40000));
    WhenModal<CReadingDlg>([](CReadingDlg* dialog) { dialog->reject(); });
    CLibDoc* opened = m_app->OpenDocumentFile(library);
    QVERIFY(opened == nullptr);
    QCOMPARE(Windows(), 0);
    QVERIFY(!QFileInfo::exists(Path("huge.pxh")));
  }

  void cancelInSelectionOpensNothing() {
    const QString library = WriteFile(Path("lib.pgn"), LibraryText(5));
    WhenModal<CSelectGameDlg>([](CSelectGameDlg* dialog) { dialog->reject(); });
    QVERIFY(m_app->OpenDocumentFile(library) == nullptr);
    QCOMPARE(Windows(), 0);
    QVERIFY(m_app->CurrentList() != nullptr);
    QCOMPARE(m_app->CurrentList()->Count(), 5);
  }

  // A file of one game opens as a plain document: no index, no list, and
  // it is a recent file.
  void singleGameOpensAsPlainDocument() {
    const QString game = WriteFile(Path("one.pgn"), LibraryText(1));
    CLibDoc* document = m_app->OpenDocumentFile(game);
    QVERIFY(document != nullptr);
    QCOMPARE(Windows(), 1);
    QVERIFY(!document->IsLibraryGame());
    QVERIFY(!QFileInfo::exists(Path("one.pxh")));
    QCOMPARE(document->Game().MainLinePlyCount(), 4);
    QCOMPARE(PathText(m_app->RecentFiles().Entries().front()), game);
  }

  // A file already open as a plain game is brought forward instead of
  // opening a second window whose save would overwrite the first one's
  // changes, whatever path names it. Another file opens beside it.
  void openingAnOpenFileBringsItsWindowForward() {
    const QString game = WriteFile(Path("one.pgn"), LibraryText(1));
    QVERIFY(QDir().mkpath(Path("sub")));
    CLibDoc* first = m_app->OpenDocumentFile(game);
    QVERIFY(first != nullptr);
    first->SetModified(true);
    const QString other = WriteFile(Path("two.pgn"), LibraryText(1, 5));
    QVERIFY(m_app->OpenDocumentFile(other) != nullptr);
    QCOMPARE(Windows(), 2);
    QCOMPARE(m_app->OpenDocumentFile(Path("sub/../one.pgn")), first);
    QCOMPARE(Windows(), 2);
    QCOMPARE(&m_frame->ActiveChildFrame()->Document(), first);
    QVERIFY(first->IsModified());
  }

  // Files that cannot be opened as games: each gives its message and the
  // program goes on; the user's files stay as they were.
  void badFilesGiveTheirMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // empty: no file; "DIR": a folder; "FIFO": a pipe
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "gone.pgn" << QByteArray() << "File not found.";
    QTest::newRow("folder") << "folder.pgn" << QByteArray("DIR") << "It is a folder.";
    QTest::newRow("pipe") << "pipe.pgn" << QByteArray("FIFO") << "It is not a regular file but a device, a pipe or a socket.";
    QTest::newRow("not pgn") << "binary.pgn" << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0binary", 16)
                             << "No PGN games were recognized.";
    QTest::newRow("empty") << "empty.pgn" << QByteArray(" ") << "No PGN games were recognized.";
  }
  void badFilesGiveTheirMessage() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = Path(name);
    if (content == "DIR") {
      QVERIFY(QDir().mkpath(path));
    } else if (content == "FIFO") {
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (!content.isEmpty()) {
      WriteFile(path, content);
    }
    CBoxRecorder boxes;
    QVERIFY(m_app->OpenDocumentFile(path) == nullptr);
    QCOMPARE(Windows(), 0);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.front(), QStringLiteral("Cannot open file' %1'\n%2").arg(path, message));
    if (content != "DIR" && content != "FIFO" && !content.isEmpty()) QCOMPARE(ReadFile(path), content);
  }

  // An index that is not ours is reported, never written over, and the
  // library still opens.
  void foreignIndexIsReportedAndKept() {
    const QString library = WriteFile(Path("lib.pgn"), LibraryText(30));
    const QByteArray foreign("this index belongs to another program");
    WriteFile(Path("lib.pxh"), foreign);
    CBoxRecorder boxes;
    PickRows({0});
    QVERIFY(m_app->OpenDocumentFile(library) != nullptr);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.texts.front(), QStringLiteral("File format not recognized: \n%1").arg(Path("lib.pxh")));
    QCOMPARE(ReadFile(Path("lib.pxh")), foreign);
    QCOMPARE(Windows(), 1);
  }

  // The list commands: enabled once a library is open; next game follows
  // the order shown and stops at the end.
  void listCommandsFollowTheDisplayOrder() {
    CCommandRegistry& commands = m_frame->Commands();
    QVERIFY(!commands.State(cmd::kOpenSelectionList).enabled);
    QVERIFY(!commands.State(cmd::kOpenNextGameInList).enabled);
    const QString library = WriteFile(Path("lib.pgn"), LibraryText(3));
    PickRows({1});
    QVERIFY(m_app->OpenDocumentFile(library));
    QVERIFY(commands.State(cmd::kOpenSelectionList).enabled);
    QVERIFY(commands.State(cmd::kOpenNextGameInList).enabled);
    QVERIFY(commands.Execute(cmd::kOpenNextGameInList));
    QCOMPARE(Windows(), 2);
    QCOMPARE(DisplayText(m_frame->ChildFrames().back()->Document().Header().Field(EHeaderField::Round)),
             QStringLiteral("3"));
    QVERIFY(!commands.State(cmd::kOpenNextGameInList).enabled);
    // The selection list shows the same list again.
    PickRows({0});
    QVERIFY(commands.Execute(cmd::kOpenSelectionList));
    QCOMPARE(Windows(), 3);
  }

  // Closing a changed game asks once; Cancel keeps it, No closes it. Close
  // All asks for each changed game.
  void closingAsksForChangedGames() {
    m_app->OnFileNew();
    m_app->OnFileNew();
    QCOMPARE(Windows(), 2);
    for (CChildFrame* child : m_frame->ChildFrames()) child->Document().SetModified(true);
    CBoxRecorder boxes(CMessageBox::kCancel);
    QVERIFY(!m_frame->CloseAllChildFrames());
    QCOMPARE(Windows(), 2);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.front().startsWith(QStringLiteral("Save changes to Game")));
    boxes.SetAnswer(CMessageBox::kNo);
    boxes.texts.clear();
    QVERIFY(m_frame->Commands().Execute(cmd::kCloseAll));
    QCOMPARE(boxes.texts.size(), 2);
    QTRY_COMPARE(Windows(), 0);
    QVERIFY(!m_frame->ShowsGameMenus());
  }

  // Every road that closes all games asks before a changed game is lost:
  // Close All by command and by its menu entry, Exit, and closing the main
  // window. Cancel keeps the changed game open.
  void everyRoadToCloseAllAsks_data() {
    QTest::addColumn<int>("road");
    QTest::newRow("Close All command") << 0;
    QTest::newRow("Close All menu entry") << 1;
    QTest::newRow("Exit") << 2;
    QTest::newRow("main window closed") << 3;
  }
  void everyRoadToCloseAllAsks() {
    QFETCH(int, road);
    QVERIFY(m_app->OpenDocumentFile(WriteFile(Path("a.pgn"), LibraryText(1))));
    CLibDoc* edited = m_app->OpenDocumentFile(WriteFile(Path("b.pgn"), LibraryText(1, 2)));
    QVERIFY(edited);
    CCommandRegistry& commands = m_frame->Commands();
    QVERIFY(commands.Execute(cmd::kNextMove));
    QVERIFY(commands.Execute(cmd::kDeleteMove));
    QVERIFY(edited->IsModified());
    CBoxRecorder boxes(CMessageBox::kCancel);
    switch (road) {
      case 0: QVERIFY(commands.Execute(cmd::kCloseAll)); break;
      case 1: commands.Action(cmd::kCloseAll)->trigger(); break;
      case 2: QVERIFY(commands.Execute(cmd::kAppExit)); break;
      default: QVERIFY(!m_frame->close()); break;
    }
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Save changes to b.pgn?")});
    // The unchanged game has gone without a question; the changed one stays.
    QTRY_COMPARE(Windows(), 1);
    QCOMPARE(&m_frame->ChildFrames().front()->Document(), edited);
    QVERIFY(edited->IsModified());
    QCOMPARE(ReadFile(Path("b.pgn")), LibraryText(1, 2));
  }

  // A long game is read on a worker under the reading window: Cancel opens
  // nothing and says nothing; left alone, the whole game opens.
  void longGameReadsUnderTheReadingWindow() {
    const auto longGame = [](int rounds) {  // four plies a round
      QByteArray text = "[Event \"Long\"]\n\n";
      for (int i = 0; i < rounds; ++i) {
        text += QByteArray::number(2 * i + 1) + ". Nf3 Nf6 " + QByteArray::number(2 * i + 2) + ". Ng1 Ng8\n";
      }
      return text + "*\n";
    };
    // Long enough that Cancel comes while the worker still reads.
    const QString longer = WriteFile(Path("longer.pgn"), longGame(50000));
    const QString game = WriteFile(Path("long.pgn"), longGame(5000));
    CGameReadingDlg::SetShowDelay(0);
    CBoxRecorder boxes;
    bool shown = false;
    WhenModal<CGameReadingDlg>([&shown](CGameReadingDlg* dialog) {
      shown = true;
      dialog->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
    });
    QVERIFY(m_app->OpenDocumentFile(longer) == nullptr);
    QVERIFY(shown);
    QCOMPARE(Windows(), 0);
    QCOMPARE(boxes.texts, QStringList());
    shown = false;
    WhenModal<CGameReadingDlg>([&shown](CGameReadingDlg*) { shown = true; });
    CLibDoc* document = m_app->OpenDocumentFile(game);
    CGameReadingDlg::SetShowDelay(CGameReadingDlg::kShowDelayMs);
    QVERIFY(shown);
    QVERIFY(document != nullptr);
    QCOMPARE(document->Game().MainLinePlyCount(), 20000);
  }

  // A saved find result opens again with the same games in the same order.
  void savedQueryOpensTheSameGames() {
    const QString library = WriteFile(Path("lib.pgn"), LibraryText(6));
    auto result = std::make_unique<CGameList>();
    CGameList source;
    source.SetPath(PathBytes(library));
    CLibScanner scanner;
    scanner.SetPath(PathBytes(library));
    const std::atomic<bool> go(false);
    QCOMPARE(scanner.Scan(source, go), 0);
    for (int number : {4, 1, 2}) result->CopyEntryFrom(source, number);
    result->SetPath("Find Games Result");
    result->SetFindResult(true);
    result->BuildDisplayOrder();
    const QString query = Path("mine.pxq");
    {
      CSelectGameDlg dialog(*result, QStringLiteral("Find Games Result"), 1, m_app->FindStats(), *m_app);
      QVERIFY(dialog.SaveAsButton()->isVisibleTo(&dialog));
      QVERIFY(dialog.SaveQuery(query));
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Game - ") + query);
    }
    QList<QString> rounds;
    WhenModal<CSelectGameDlg>([&rounds](CSelectGameDlg* dialog) {
      CGameList& list = dialog->ListCtrl().Model().List();
      for (int i = 0; i < list.Count(); ++i) rounds.append(DisplayText(list.EntryText(i, kFieldRound)));
      dialog->reject();
    });
    m_app->OpenSavedQuery(query);
    QCOMPARE(rounds, (QList<QString>{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3")}));
  }

  // A library's own index is no saved query: it is refused with its name,
  // and nothing opens.
  void libraryIndexIsRefusedAsASavedQuery() {
    const QString library = WriteFile(Path("lib.pgn"), LibraryText(6));
    CGameList list;
    list.SetPath(PathBytes(library));
    list.SetIndexPath(PathBytes(Path("lib.pxh")));
    CLibScanner scanner;
    scanner.SetPath(PathBytes(library));
    const std::atomic<bool> go(false);
    QCOMPARE(scanner.Scan(list, go), 0);
    QCOMPARE(CIndexFile::WriteIndex(list, go), 0);
    CBoxRecorder boxes;
    m_app->OpenSavedQuery(Path("lib.pxh"));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.front().contains(Path("lib.pxh")));
    QVERIFY(boxes.texts.front().contains(QStringLiteral("not a saved query")));
    QCOMPARE(Windows(), 0);
    QVERIFY(!m_frame->Commands().State(cmd::kOpenSelectionList).enabled);
  }
};

QTEST_MAIN(TestOpenLibrary)
#include "test_openlibrary.moc"
