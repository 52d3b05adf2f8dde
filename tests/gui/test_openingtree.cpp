// The opening tree pane beside the score sheet: shown from the View menu
// and remembered, the moves of the board's position in the library with
// games, the mover's score and a bar, following the game as it steps and
// the notation letters in use; a double-clicked move is played.

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "chess/position.h"
#include "gamewindow/libview.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "guitestsupport.h"
#include "library/gamelistctrl.h"
#include "library/openingtreepane.h"
#include "library/selectgamedlg.h"
#include "positions/positionkey.h"
#include "programwindows.h"
#include "settings/settings.h"
#include "shell/childframe.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

const QByteArray kLibrary =
    "[Event \"One\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n"
    "[Event \"Two\"]\n[Result \"0-1\"]\n\n1. e4 e5 2. Nf3 Nf6 0-1\n\n"
    "[Event \"Three\"]\n[Result \"1/2-1/2\"]\n\n1. e4 c5 1/2-1/2\n\n"
    "[Event \"Four\"]\n[Result \"1-0\"]\n\n1. Nf3 Nc6 2. e4 e5 3. Bc4 1-0\n\n"
    "[Event \"Five\"]\n[Result \"*\"]\n\n1. d4 d5 *\n\n";

CPositionKey KeyOfFen(const char* fen) {
  CPosition position;
  position.ReadFenTag(fen);
  return CPositionKey::FromPosition(position);
}

}  // namespace

class TestOpeningTree : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;

  CLibView& View() const { return *qobject_cast<CLibView*>(m_frame->ActiveChildFrame()->View()); }
  CLibDoc& Document() const { return m_frame->ActiveChildFrame()->Document(); }

  // The rows of the tree once it has come: "move games score" each.
  QStringList Rows() const {
    COpeningTreePane* pane = View().TreePane();
    if (pane == nullptr) return {QStringLiteral("no pane")};
    if (!QTest::qWaitFor([pane] { return !pane->Busy(); }, 10000)) return {QStringLiteral("busy")};
    QStringList rows;
    QTreeWidget* moves = pane->Moves();
    for (int i = 0; i < moves->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = moves->topLevelItem(i);
      rows << item->text(0) + " " + item->text(1) + " " + item->text(2);
    }
    return rows;
  }

  void OpenGame(int row) {
    PickRowWhenListed(row);
    QVERIFY(m_app->OpenDocumentFile(m_dir->filePath("library.pgn")));
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    WriteFile(m_dir->filePath("library.pgn"), kLibrary);
    QVERIFY(StartProgram(m_app, m_frame, QSize(1200, 800)));
  }

  void cleanup() {
    StopProgram(m_app, m_frame);
    m_dir.reset();
  }

  // The View menu shows the pane beside the score sheet and remembers it
  // for the next window; the tree follows the game as it steps, scores
  // from the side to move.
  void paneIsToggledRememberedAndFollowsTheGame() {
    OpenGame(0);
    QVERIFY(View().TreePane() == nullptr);
    QVERIFY(m_frame->Execute(cmd::kViewOpeningTree));
    COpeningTreePane* pane = View().TreePane();
    QVERIFY(pane != nullptr);
    QVERIFY(pane->isVisible());
    QVERIFY(pane->geometry().left() > View().ScoreRect().right());
    QVERIFY(!pane->geometry().intersects(View().BoardRect()));
    m_frame->Commands().UpdateAll();
    QVERIFY(m_frame->Commands().Action(cmd::kViewOpeningTree)->isChecked());
    QVERIFY(CSettings(SettingsFilePath().toStdString()).GetBool("OpeningTree", "Show", false));

    QCOMPARE(Rows(), (QStringList{"e4 3 50%", "Nf3 1 100%", "d4 1 -"}));
    QCOMPARE(pane->StatusText(), QStringLiteral("5 games"));
    // A step may animate first; the tree comes when the board shows it.
    QVERIFY(m_frame->Execute(cmd::kNextMove));
    QTRY_COMPARE(Rows(), (QStringList{"e5 2 50%", "c5 1 50%"}));
    QVERIFY(m_frame->Execute(cmd::kNextMove));
    QVERIFY(m_frame->Execute(cmd::kNextMove));
    QVERIFY(m_frame->Execute(cmd::kNextMove));
    // Game One ends here and adds no move; Four got here by another order.
    QTRY_COMPARE(Rows(), (QStringList{"Bc4 1 100%"}));

    // The next window opens with the pane; turned off, it is gone.
    OpenGame(2);
    QVERIFY(View().TreePane() != nullptr);
    QVERIFY(m_frame->Execute(cmd::kViewOpeningTree));
    QVERIFY(View().TreePane() == nullptr);
    QVERIFY(!CSettings(SettingsFilePath().toStdString()).GetBool("OpeningTree", "Show", true));
  }

  // A double-clicked move is played: a move the game does not play here
  // becomes a variation, and the tree moves on with the board.
  void doubleClickPlaysTheMove() {
    CSettings(SettingsFilePath().toStdString()).WriteBool("OpeningTree", "Show", true);
    OpenGame(0);
    for (int i = 0; i < 3; ++i) QVERIFY(m_frame->Execute(cmd::kNextMove));
    QTRY_COMPARE(Rows(), (QStringList{"Nc6 1 0%", "Nf6 1 100%"}));
    QTreeWidget* moves = View().TreePane()->Moves();
    const QRect cell = moves->visualItemRect(moves->topLevelItem(1));
    // A double click is a click and then a second press that doubles it.
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(moves->viewport(), Qt::LeftButton, {}, cell.center());
    const CPositionKey wanted = KeyOfFen("rnbqkb1r/pppp1ppp/5n2/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    QTRY_VERIFY(CPositionKey::FromPosition(*Document().Game().CurrentPosition()) == wanted);
    QVERIFY(Document().IsModified());
    // The main line still plays 2... Nc6.
    QVERIFY(Document().Game().CurrentType() == GameNodeType::kVariationMove);
    QTRY_COMPARE(Rows(), QStringList{});
    QCOMPARE(View().TreePane()->StatusText(), QStringLiteral("1 game"));
  }

  // After a click in the tree Left and Right still step the game, Up and
  // Down choose a move of the tree, and Return plays it.
  void keysInTheTreeStepTheGameAndChooseMoves() {
    CSettings(SettingsFilePath().toStdString()).WriteBool("OpeningTree", "Show", true);
    OpenGame(0);
    const QStringList start{"e4 3 50%", "Nf3 1 100%", "d4 1 -"};
    QTRY_COMPARE(Rows(), start);
    QTreeWidget* moves = View().TreePane()->Moves();
    // A click gives the focus only in the active window.
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {}, moves->visualItemRect(moves->topLevelItem(0)).center());
    QCOMPARE(moves->currentItem(), moves->topLevelItem(0));
    QTRY_VERIFY(moves->hasFocus());
    QTest::keyClick(moves, Qt::Key_Right);
    QTRY_COMPARE(Rows(), (QStringList{"e5 2 50%", "c5 1 50%"}));
    QTest::keyClick(moves, Qt::Key_Left);
    QTRY_COMPARE(Rows(), start);
    // The new tree comes with its first move chosen.
    QCOMPARE(moves->currentItem(), moves->topLevelItem(0));
    QTest::keyClick(moves, Qt::Key_Down);
    QCOMPARE(moves->currentItem(), moves->topLevelItem(1));
    QTest::keyClick(moves, Qt::Key_Return);
    const CPositionKey wanted = KeyOfFen("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1");
    QTRY_VERIFY(CPositionKey::FromPosition(*Document().Game().CurrentPosition()) == wanted);
  }

  // The bar shows the results: white wins in white, black wins in black.
  void barShowsTheResults() {
    CSettings(SettingsFilePath().toStdString()).WriteBool("OpeningTree", "Show", true);
    OpenGame(0);
    QCOMPARE(Rows().size(), 3);
    QTreeWidget* moves = View().TreePane()->Moves();
    const QRect bar = moves->visualRect(moves->model()->index(0, COpeningTreePane::kColumnBar));
    const QImage image = moves->viewport()->grab(bar).toImage();
    const int y = image.height() / 2;
    // e4: one win each and one draw: a third white, a third grey, a third black.
    QCOMPARE(image.pixelColor(image.width() / 6, y), QColor(250, 250, 250));
    QCOMPARE(image.pixelColor(image.width() / 2, y), QColor(150, 150, 150));
    QCOMPARE(image.pixelColor(image.width() * 5 / 6, y), QColor(20, 20, 20));

    // In a first window's size the pane is narrow; the bar still shows
    // whole beside the figures, with nothing to scroll sideways.
    m_frame->resize(1024, 720);
    QTRY_VERIFY(View().TreePane()->width() < 220);
    const auto narrowBar = [moves] {
      return moves->visualRect(moves->model()->index(0, COpeningTreePane::kColumnBar));
    };
    // The header lays its sections out after the resize, not during it.
    QTRY_VERIFY2(moves->viewport()->rect().contains(narrowBar()),
                 qPrintable(QString("bar %1-%2, view %3")
                                .arg(narrowBar().left())
                                .arg(narrowBar().right())
                                .arg(moves->viewport()->width())));
    QVERIFY(narrowBar().width() >= 20);
    QVERIFY(!moves->horizontalScrollBar()->isVisible());
  }

  // An answer for an older position is never shown; the tree is written
  // with the notation letters in use.
  void staleTreesAreDroppedAndLettersFollow() {
    CSettings(SettingsFilePath().toStdString()).WriteBool("OpeningTree", "Show", true);
    OpenGame(0);
    QCOMPARE(Rows().size(), 3);
    COpeningTreePane* pane = View().TreePane();
    CPosition afterE4;
    afterE4.ReadFenTag("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    CPosition afterD4;
    afterD4.ReadFenTag("rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1");
    for (int i = 0; i < 20; ++i) {
      pane->ShowPosition(i % 2 == 0 ? afterE4 : afterD4);
      QCoreApplication::processEvents();
    }
    pane->ShowPosition(afterE4);
    QCOMPARE(Rows(), (QStringList{"e5 2 50%", "c5 1 50%"}));

    m_app->Notation().m_knight = 'S';
    SendNamedMessage(&View(), kMsgUpdateNotation);
    pane->ShowPosition(*Document().Game().CurrentPosition());
    QCOMPARE(Rows(), (QStringList{"e4 3 50%", "Sf3 1 100%", "d4 1 -"}));
  }
};

QTEST_MAIN(TestOpeningTree)
#include "test_openingtree.moc"
