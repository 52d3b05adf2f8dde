// Find Positions: the position on the active game's board searched in its
// library (or a library or folder the user picks) on a worker, the games
// found listed as a find result and opened at the position.

#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "guitestsupport.h"
#include "library/gamelist.h"
#include "library/gamelistctrl.h"
#include "library/positionsearchdlg.h"
#include "library/selectgamedlg.h"
#include "positions/positionkey.h"
#include "programwindows.h"
#include "shell/childframe.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

// Games 0 and 1 reach the position after 1. e4 e5 2. Nf3 Nc6 by other move
// orders (at plies 4 and 6), game 3 at ply 4 again; game 2 never does.
const QByteArray kTranspositions =
    "[Event \"Straight\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n"
    "[Event \"Roundabout\"]\n[White \"C\"]\n[Black \"D\"]\n[Result \"0-1\"]\n\n"
    "1. Nf3 Nc6 2. e3 e6 3. e4 e5 4. Bc4 0-1\n\n"
    "[Event \"Other\"]\n[White \"E\"]\n[Black \"F\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 1/2-1/2\n\n"
    "[Event \"Knights first\"]\n[White \"G\"]\n[Black \"H\"]\n[Result \"*\"]\n\n1. Nf3 Nc6 2. e4 e5 *\n\n";

}  // namespace

class TestFindPositions : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;

  QString Path(const QString& name) const { return m_dir->filePath(name); }
  int Windows() const { return static_cast<int>(m_frame->ChildFrames().size()); }
  CLibDoc& Active() const { return m_frame->ActiveChildFrame()->Document(); }
  static CPositionKey KeyOf(const CLibDoc& document) {
    return CPositionKey::FromPosition(*document.Game().CurrentPosition());
  }

  // Opens game `row` of the library and steps `plies` moves into it.
  void OpenAndStep(const QString& library, int row, int plies) {
    PickRowWhenListed(row);
    QVERIFY(m_app->OpenDocumentFile(library));
    for (int i = 0; i < plies; ++i) QVERIFY(m_frame->Execute(cmd::kNextMove));
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(StartProgram(m_app, m_frame));
  }

  void cleanup() {
    StopProgram(m_app, m_frame);
    m_dir.reset();
  }

  // The library the game came from is searched; the list shows the games
  // that reach the position by any move order, and the one picked opens at
  // the position, not at its start.
  void gamesFoundOpenAtThePosition() {
    const QString library = WriteFile(Path("transpositions.pgn"), kTranspositions);
    m_frame->Commands().UpdateAll();
    QVERIFY(!m_frame->Commands().Action(cmd::kFindPositions)->isEnabled());
    OpenAndStep(library, 0, 4);
    const CPositionKey wanted = KeyOf(Active());
    m_frame->Commands().UpdateAll();
    QVERIFY(m_frame->Commands().Action(cmd::kFindPositions)->isEnabled());
    QCOMPARE(m_frame->Commands().Action(cmd::kFindPositions)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));

    bool searched = false;
    WhenModal<CPositionSearchDlg>([&searched](CPositionSearchDlg*) { searched = true; });
    QString title;
    WhenModal<CSelectGameDlg>([&title](CSelectGameDlg* dialog) {
      title = dialog->windowTitle();
      dialog->ListCtrl().ClickRow(1, false);
      QCoreApplication::sendPostedEvents(dialog);
      dialog->OkButton()->click();
    });
    QVERIFY(m_frame->Execute(cmd::kFindPositions));
    QVERIFY(searched);
    QCOMPARE(title, QStringLiteral("Select Game - Find Games Result"));
    QCOMPARE(Windows(), 2);
    CLibDoc& opened = Active();
    QCOMPARE(QByteArray::fromStdString(opened.Header().Field(EHeaderField::Event)), QByteArray("Roundabout"));
    QVERIFY(KeyOf(opened) == wanted);
    QVERIFY(opened.IsLibraryGame());
    // The list stays for the list commands, as a find result does.
    QVERIFY(m_app->CurrentList()->FindResult());
    QCOMPARE(m_app->CurrentList()->Count(), 3);
  }

  // A game that is not from a library asks where to look; a folder is
  // searched through, and a single game found opens at once.
  void newGameSearchesAFolderTheUserPicks() {
    QDir(m_dir->path()).mkpath(QStringLiteral("games/more"));
    WriteFile(Path("games/more/one.pgn"), "[Event \"Only\"]\n[Result \"*\"]\n\n1. d4 Nf6 2. c4 e6 *\n\n");
    WriteFile(Path("games/two.pgn"), "[Event \"Not this\"]\n[Result \"*\"]\n\n1. e4 e5 *\n\n"
                                     "[Event \"Nor this\"]\n[Result \"*\"]\n\n1. c4 c5 *\n\n");
    QVERIFY(m_frame->Execute(cmd::kFileNew));
    CLibDoc& game = Active();
    for (const auto& [from, to] : {std::pair{51, 35}, {6, 21}, {50, 34}, {12, 20}}) {
      game.EnterMove(from, to, false);
    }
    CBoxRecorder boxes(CMessageBox::kNo);
    WhenModal<QFileDialog>([this](QFileDialog* dialog) {
      dialog->selectFile(Path("games"));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its own accept protected
    });
    QVERIFY(m_frame->Execute(cmd::kFindPositions));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.front().startsWith(QStringLiteral("This game is not from a library.")));
    QCOMPARE(Windows(), 2);
    QCOMPARE(QByteArray::fromStdString(Active().Header().Field(EHeaderField::Event)), QByteArray("Only"));
    QVERIFY(KeyOf(Active()) == KeyOf(game));
  }

  // A position no game reaches says so. Cancel on the progress dialog
  // ends the search: no list, no window.
  void nothingFoundAndCancel() {
    const QString small = WriteFile(Path("transpositions.pgn"), kTranspositions);
    OpenAndStep(small, 2, 2);
    Active().EnterMove(50, 34, false);  // 2. c4, played by none of them
    {
      CBoxRecorder boxes;
      QVERIFY(m_frame->Execute(cmd::kFindPositions));
      QCOMPARE(boxes.texts, QStringList{QStringLiteral("No game reaches this position.")});
    }

    const QString library = WriteFile(Path("big.pgn"), LibraryText(20000));
    OpenAndStep(library, 0, 1);
    WhenModal<CPositionSearchDlg>([](CPositionSearchDlg* dialog) { dialog->reject(); });
    bool listed = false;
    WhenModal<CSelectGameDlg>([&listed](CSelectGameDlg* dialog) {
      listed = true;
      dialog->reject();
    }, 3000);
    QVERIFY(m_frame->Execute(cmd::kFindPositions));
    QVERIFY(!listed);
    QCOMPARE(Windows(), 2);
    QVERIFY(!m_app->CurrentList()->FindResult());
  }
};

QTEST_MAIN(TestFindPositions)
#include "test_findpositions.moc"
