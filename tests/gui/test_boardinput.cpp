/*
 * Drives a real board window with simulated presses, drags and double clicks, then checks three
 * things that must agree: the game record, the board as displayed, and the messages the test
 * window has logged. Most tests build a CBoardTestWindow, act through Click() or Drag(), and read
 * the outcome from the document and the window's counters. Clicked moves are animated, so their
 * tests wait on the event loop before looking at the displayed board, while dragged moves can be
 * checked at once. The promotion dialog and the context menu run event loops of their own, and a
 * timer started beforehand closes them from inside.
 */
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "board/dragcursor.h"
#include "board/promotedlg.h"
#include "boardtestwindow.h"
#include "ground/commandids.h"

using namespace tarvolen;

namespace {

// The move that made the current position, as "e2e4"; "" at the start.
QString CurrentMove(CLibDoc& doc) {
  // Squares count from a8 = 0 along the rows to h1 = 63. So 52 gives column 52 % 8 = 4, the letter
  // e, and row 52 / 8 = 6, the digit '8' - 6 = '2': e2.
  const CGameNode* node = doc.Game().Current();
  if (!node || !node->IsMove()) return {};
  auto name = [](int square) {
    return QString(QChar('a' + square % 8)) + QChar('8' - square / 8);
  };
  return name(node->m_position.m_from) + name(node->m_position.m_to);
}

// A game of 1.e4 e5 2.Nf3, entered without animation, with the start
// position current.
void EnterShortGame(CBoardTestWindow& window) {
  // Animation is off only while the moves are entered, and is on again for the test itself. The
  // log is emptied last, so that nothing the entry or the redraw put there is taken for a result
  // of the test.
  CLibDoc& doc = window.Doc();
  doc.SetAnimationEnabled(false);
  doc.EnterMove(Sq("e2"), Sq("e4"), false);
  doc.EnterMove(Sq("e7"), Sq("e5"), false);
  doc.EnterMove(Sq("g1"), Sq("f3"), false);
  doc.Game().GoToStart();
  doc.SetAnimationEnabled(true);
  SendNamedMessage(window.Board(), kMsgDrawPosition);
  window.m_messages.clear();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared here. A slot ending in _data fills
// a table for its namesake, which then runs once for each row.
class TestBoardInput : public QObject {
  Q_OBJECT

 private slots:
  void clickClickMoveReachesTheRecord();
  void dragMoveReachesTheRecordWithoutAnimation();
  void dragCursorFollowsTheHandSetting();
  void dropsThatPutThePieceBack_data();
  void dropsThatPutThePieceBack();
  void clicksAndTheirMessages_data();
  void clicksAndTheirMessages();
  void disabledInputIgnoresPresses();
  void promotionOnTheBoard_data();
  void promotionOnTheBoard();
  void promotionDialog();
  void solitaireGuesses();
  void contextMenu();
};

// The first click selects the pawn and offers e3 and e4, hence two targets. The second makes the
// move.
void TestBoardInput::clickClickMoveReachesTheRecord() {
  CBoardTestWindow window;
  window.Click(Sq("e2"));
  QVERIFY(window.Board()->IsSelected());
  QCOMPARE(window.Board()->LegalTargets().size(), size_t{2});
  window.Click(Sq("e4"));
  QCOMPARE(CurrentMove(window.Doc()), QStringLiteral("e2e4"));
  // The drag test expects {0, 1} here; the first entry is what tells a clicked move from a dragged
  // one.
  QCOMPARE(window.m_animationRequests, (std::vector<qintptr>{1, 1}));
  // A clicked move is animated; the record has moved on already.
  QCOMPARE(window.Count(kMsgMoveAnimationActive), 1);
  // The animation needs the event loop, which QTRY_COMPARE keeps running until the count is
  // reached or the time is up. The displayed board is compared only after that, since it has to
  // show the finished move.
  QTRY_COMPARE(window.m_animationsDone, 1);
  QVERIFY(!window.Board()->IsAnimating());
  QCOMPARE(window.Board()->DisplayedBoard()[Sq("e4")], PieceCode(EPiece::kWhitePawn));
  QCOMPARE(window.Board()->DisplayedBoard()[Sq("e2")], 0);
  QVERIFY(!window.Board()->IsSelected());
}

// The same path as the clicked move, but the piece is already at its target when the button is
// released. No animation may start, and the displayed board must be right without any waiting.
void TestBoardInput::dragMoveReachesTheRecordWithoutAnimation() {
  CBoardTestWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.Drag(Sq("g1"), Sq("f3"));
  QCOMPARE(CurrentMove(window.Doc()), QStringLiteral("g1f3"));
  QCOMPARE(window.m_animationRequests, (std::vector<qintptr>{0, 1}));
  QCOMPARE(window.Count(kMsgMoveAnimationActive), 0);
  QVERIFY(!window.Board()->IsAnimating());
  QCOMPARE(window.Board()->DisplayedBoard()[Sq("f3")], PieceCode(EPiece::kWhiteKnight));
  QCOMPARE(window.Board()->DisplayedBoard()[Sq("g1")], 0);
  // Black answers by dragging too.
  window.Drag(Sq("b8"), Sq("c6"));
  // A second drag succeeds only if the first left nothing behind, neither a selection nor a
  // running animation, and if the turn has passed to Black.
  QCOMPARE(CurrentMove(window.Doc()), QStringLiteral("b8c6"));
}

// The cursor picture is chosen by m_hand: 0 gives the same picture as Make(false), 1 the same as
// Make(true).
void TestBoardInput::dragCursorFollowsTheHandSetting() {
  const QCursor black = CDragCursor::Make(true);
  const QCursor white = CDragCursor::Make(false);
  QCOMPARE(black.shape(), Qt::BitmapCursor);
  // If the two pictures were equal, the comparison in the loop below would pass whichever hand was
  // used.
  QVERIFY(black.pixmap().toImage() != white.pixmap().toImage());

  CBoardTestWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  CBoardWnd* board = window.Board();
  for (int hand : {0, 1}) {
    // The setting is changed before the press, so that the drag begins with the new hand.
    window.Doc().Preferences().m_hand = hand;
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, window.Centre(Sq("e2")));
    const QPoint at = window.Centre(Sq("e3"));
    // A move event is caused by no button, so that argument is NoButton, while the set of buttons
    // held down must contain the left one for the move to count as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(board->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(board, &move);
    // Qt sets this attribute while a widget has a cursor of its own and clears it when the cursor
    // is unset. It therefore shows that the drag cursor was put on here and taken off after the
    // release.
    QVERIFY(board->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(board->cursor().pixmap().toImage(), (hand ? black : white).pixmap().toImage());
    // Releasing on e2 itself makes no move, so the second round starts from the same position with
    // White still to move.
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, window.Centre(Sq("e2")));
    QVERIFY(!board->testAttribute(Qt::WA_SetCursor));
  }
}

// Each point is a column and a row of cells counted from the top left, not pixels. (4, 3) is the
// fifth column and fourth row, which is e5; column 12 lies beyond the last column, 7.
void TestBoardInput::dropsThatPutThePieceBack_data() {
  QTest::addColumn<QPoint>("releaseAt");
  QTest::newRow("illegal square e5") << QPoint(4, 3);
  QTest::newRow("its own square") << QPoint(4, 6);
  QTest::newRow("an own piece on d2") << QPoint(3, 6);
  QTest::newRow("outside the board") << QPoint(12, 3);
}

// A drop that is not a legal target puts the piece back without a word.
void TestBoardInput::dropsThatPutThePieceBack() {
  QFETCH(QPoint, releaseAt);
  CBoardTestWindow window;
  window.resize(1000, 1000);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  CBoardWnd* board = window.Board();
  const int s = board->SquarePixels();
  const QPoint from = window.Centre(Sq("e2"));
  // The centre is worked out from the cell size because Centre() takes a square, and column 12
  // belongs to none.
  const QPoint to(releaseAt.x() * s + s / 2, releaseAt.y() * s + s / 2);
  QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, from);
  // The first four steps stay on the e file and the fifth jumps to the release point. With
  // 40-pixel cells and a drop on e5, y runs from 260 through 236, 212, 188 and 164 to 140, so the
  // pawn is really drawn over e3 on its way. For the drops on row 6 the first four steps do not
  // move at all.
  for (int step = 1; step <= 5; ++step) {
    // The pointer leaves the board only at the last step.
    const QPoint at = step < 5 ? from + (QPoint(from.x(), to.y()) - from) * step / 5 : to;
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(board->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(board, &move);
  }
  QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, to);
  // Nothing may be sent, recorded or said. An illegal drop differs in this from an illegal pair of
  // clicks, which sets the status text "Illegal move".
  QCOMPARE(window.Count(kMsgMakeMove), 0);
  QCOMPARE(window.Doc().Game().CurrentNumber(), 0);
  QCOMPARE(board->StatusText(), QString());
  QVERIFY(!board->IsSelected());
  QCOMPARE(board->DisplayedBoard()[Sq("e2")], PieceCode(EPiece::kWhitePawn));
  // The picture shows the pawn home again and nothing on the square it
  // passed over.
  const QImage picture = board->Picture();
  const QImage e2 = picture.copy(4 * s, 6 * s, s, s);
  const QImage e3 = picture.copy(4 * s, 5 * s, s, s);
  bool e3Plain = true;
  for (int y = 0; y < s && e3Plain; ++y) {
    for (int x = 0; x < s; ++x) {
      // Only pure black and pure white pixels are accepted on e3. One pixel of another colour
      // clears the flag, and the outer loop stops after that row.
      const QColor c = e3.pixelColor(x, y);
      if (c != Qt::black && c != Qt::white) e3Plain = false;
    }
  }
  QVERIFY(e3Plain);
  QVERIFY(e2 != e3);
}

// A selected value of -1 means that no piece is in hand. Targets can be listed even then: a press
// on e7 with White to move selects nothing but still reports the pawn's two squares, e6 and e5.
void TestBoardInput::clicksAndTheirMessages_data() {
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QString>("status");
  QTest::addColumn<int>("selected");
  QTest::addColumn<int>("targets");
  QTest::newRow("opponent's piece") << QStringList{"e7"} << "Wrong side to move" << -1 << 2;
  QTest::newRow("empty square") << QStringList{"e4"} << "" << -1 << 0;
  QTest::newRow("piece without moves") << QStringList{"a1"} << "Selected piece has no moves" << -1 << 0;
  QTest::newRow("unreachable empty square") << QStringList{"e2", "e5"} << "Illegal move" << -1 << 0;
  QTest::newRow("selected piece again") << QStringList{"e2", "e2"} << "" << -1 << 0;
  QTest::newRow("another own piece") << QStringList{"e2", "d2"} << "" << Sq("d2") << 2;
  // The second click falls on an enemy piece that the pawn cannot take, so it is handled like a
  // first click there: the selection goes, the wrong-side text appears, and the two targets are
  // those of e7, not of e2.
  QTest::newRow("unreachable opponent piece") << QStringList{"e2", "e7"} << "Wrong side to move" << -1 << 2;
  QTest::newRow("status cleared by the next press") << QStringList{"e7", "g1"} << "" << Sq("g1") << 2;
}

void TestBoardInput::clicksAndTheirMessages() {
  QFETCH(QStringList, clicks);
  QFETCH(QString, status);
  QFETCH(int, selected);
  QFETCH(int, targets);
  CBoardTestWindow window;
  // The byte array made by toLatin1() lives until the end of the statement, long enough for Sq()
  // to read the name through the pointer.
  for (const QString& square : clicks) window.Click(Sq(square.toLatin1().constData()));
  CBoardWnd* board = window.Board();
  QCOMPARE(board->StatusText(), status);
  QCOMPARE(board->IsSelected(), selected >= 0);
  // The square is compared only where a selection is expected; the other rows are settled by
  // IsSelected().
  if (selected >= 0) QCOMPARE(board->SelectedSquare(), selected);
  QCOMPARE(static_cast<int>(board->LegalTargets().size()), targets);
  QCOMPARE(window.Count(kMsgMakeMove), 0);
  // The status pane of the main window hears of it too.
  QCoreApplication::sendPostedEvents(&window);
  // At least one message is expected for each press, even where the text is empty, because an
  // empty text is what clears the pane.
  QVERIFY(window.Count(kMsgUpdateStatusBarPane) >= clicks.size());
  QCOMPARE(window.m_lastStatus, status);
}

// The same click is made twice, first with input disabled and then enabled. The second half shows
// that the flag alone held the first click back, and that it can be undone.
void TestBoardInput::disabledInputIgnoresPresses() {
  CBoardTestWindow window;
  window.Board()->SetInputDisabled(true);
  window.Click(Sq("e2"));
  QVERIFY(!window.Board()->IsSelected());
  QCOMPARE(window.Board()->SelectedSquare(), -1);
  window.Board()->SetInputDisabled(false);
  window.Click(Sq("e2"));
  QVERIFY(window.Board()->IsSelected());
}

// The rows cover clicking and dragging, both colours, and a promotion that captures: Black's pawn
// on a2 takes the knight on b1.
void TestBoardInput::promotionOnTheBoard_data() {
  QTest::addColumn<bool>("drag");
  QTest::addColumn<QString>("fen");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<int>("choice");
  QTest::addColumn<int>("expected");
  // The choice is a piece kind; the expected piece a plain code.
  QTest::newRow("white clicks a knight") << false << "4k3/P7/8/8/8/8/8/4K3 w - - 0 1"
                                         << "a7"
                                         << "a8" << static_cast<int>(EPieceKind::kKnight)
                                         << PieceCode(EPiece::kWhiteKnight);
  QTest::newRow("white drags a rook") << true << "4k3/P7/8/8/8/8/8/4K3 w - - 0 1"
                                      << "a7"
                                      << "a8" << static_cast<int>(EPieceKind::kRook) << PieceCode(EPiece::kWhiteRook);
  QTest::newRow("black captures into a bishop")
      << false << "4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1"
      << "a2"
      << "b1" << static_cast<int>(EPieceKind::kBishop) << PieceCode(EPiece::kBlackBishop);
}

// A pawn reaching the last rank asks once for its piece, which then
// stands on the square.
void TestBoardInput::promotionOnTheBoard() {
  QFETCH(bool, drag);
  QFETCH(QString, fen);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(int, choice);
  QFETCH(int, expected);
  CBoardTestWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The start position is replaced in the record first, and the draw message then brings the board
  // into line with it. Without the message the clicks would meet a board still showing the old
  // position.
  window.Doc().Game().SetStartFromFen(fen.toStdString());
  SendNamedMessage(window.Board(), kMsgDrawPosition);
  // This is the window's answer when it is asked for a piece, so it has to be set before the pawn
  // moves.
  window.m_promotionKind = static_cast<EPieceKind>(choice);
  const int f = Sq(from.toLatin1().constData());
  const int t = Sq(to.toLatin1().constData());
  if (drag) {
    window.Drag(f, t);
  } else {
    window.Click(f);
    window.Click(t);
  }
  QCOMPARE(window.m_promotionsAsked, 1);
  QCOMPARE(CurrentMove(window.Doc()), from + to);
  // The record is checked first, since it is complete as soon as the move is made. The displayed
  // piece is compared only after any animation has ended.
  QCOMPARE(PieceCode(window.Doc().Game().CurrentPosition()->m_board[t]), expected);
  QTRY_VERIFY(!window.Board()->IsAnimating());
  QCOMPARE(static_cast<int>(window.Board()->DisplayedBoard()[t]), expected);
}

void TestBoardInput::promotionDialog() {
  {
    // The dialog is never shown in this block. Its state can be read and changed directly, and it
    // starts with the queen in the colour it was given.
    CPromoteDlg dialog(nullptr, EColour::kBlack);
    QCOMPARE(dialog.Letter(), 'Q');
    QCOMPARE(dialog.Piece(), EPiece::kBlackQueen);
    QVERIFY(!dialog.Picture('N')->pixmap().isNull());
    // A click on a picture chooses its piece.
    QTest::mouseClick(dialog.Picture('N'), Qt::LeftButton);
    QCOMPARE(dialog.Piece(), EPiece::kBlackKnight);
    // Checking a button must count as a choice just as a click on a picture does. Letter() stays
    // the same for both colours, while Piece() adds the colour.
    dialog.Button('R')->setChecked(true);
    QCOMPARE(dialog.Letter(), 'R');
    QCOMPARE(dialog.Piece(), EPiece::kBlackRook);
  }
  {
    // A double click chooses and closes; closing any other way keeps the
    // last choice.
    EPiece chosen = EPiece::kEmpty;
    // Choose() returns only when the dialog is closed, so the action has to be queued first. The
    // zero timer fires inside the dialog's own event loop, where the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<CPromoteDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QTest::mouseDClick(dialog->Picture('B'), Qt::LeftButton);
    });
    chosen = CPromoteDlg::Choose(nullptr, EColour::kWhite);
    QCOMPARE(chosen, EPiece::kWhiteBishop);
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<CPromoteDlg*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->Button('N')->setChecked(true);
      // Rejecting does not undo the choice: the knight checked just before is what Choose()
      // returns.
      dialog->reject();
    });
    chosen = CPromoteDlg::Choose(nullptr, EColour::kWhite);
    QCOMPARE(chosen, EPiece::kWhiteKnight);
  }
}

// Guessing runs against the short game, so only the recorded next move is accepted: e2e4 first,
// then e7e5. The counts add up over the whole test, which is why later checks expect 2 where a
// second message was sent and 1 where none was added.
void TestBoardInput::solitaireGuesses() {
  CBoardTestWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  EnterShortGame(window);
  CLibDoc& doc = window.Doc();
  // Solitaire starts only after the moves are entered and the start position is current again, so
  // that there is a recorded move ahead to guess.
  doc.SetSolitaire(true);

  // A wrong guess leaves the game where it was and says nothing.
  window.Click(Sq("d2"));
  // d2d4 is a legal move but not the recorded one, so it is refused as a guess and not as an
  // illegal move.
  window.Click(Sq("d4"));
  QCOMPARE(doc.Game().CurrentNumber(), 0);
  QCOMPARE(window.Count(kMsgSolitaireNextMove), 0);
  QCOMPARE(window.Board()->StatusText(), QString());
  QCOMPARE(window.Board()->DisplayedBoard()[Sq("d2")], PieceCode(EPiece::kWhitePawn));

  // A right guess by clicks is animated; White is at the bottom, so the
  // reply is asked for.
  window.Click(Sq("e2"));
  window.Click(Sq("e4"));
  QCOMPARE(CurrentMove(doc), QStringLiteral("e2e4"));
  QCOMPARE(window.Count(kMsgSolitaireNextMove), 1);
  QCOMPARE(window.Count(kMsgMoveAnimationActive), 1);
  QCOMPARE(window.m_autoPlays, 1);
  // The next drag has to wait for the end of this animation. m_autoPlays only counts the requests
  // for a reply, and Black's move is then made by the test itself.
  QTRY_COMPARE(window.m_animationsDone, 1);

  // Black's right guess by dragging is not animated and asks for no reply.
  window.Drag(Sq("e7"), Sq("e5"));
  QCOMPARE(CurrentMove(doc), QStringLiteral("e7e5"));
  QCOMPARE(window.Count(kMsgSolitaireNextMove), 2);
  QCOMPARE(window.Count(kMsgMoveAnimationActive), 1);
  QCOMPARE(window.m_autoPlays, 1);
}

void TestBoardInput::contextMenu() {
  CBoardTestWindow window;
  EnterShortGame(window);
  CBoardWnd* board = window.Board();
  auto enabledIds = [board] {
    // The menu is created without a parent, so nothing else would delete it; the unique_ptr does
    // so at the end of each call.
    std::unique_ptr<QMenu> menu(board->CreateContextMenu(nullptr));
    QList<int> ids;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator() && action->isEnabled()) ids << action->data().toInt();
    }
    return ids;
  };
  // At the start only the adornments can be edited.
  QCOMPARE(enabledIds(), QList<int>{cmd::kAdornPosition});
  // True means that the command belongs to the board, not that it changed anything. At the start
  // there is no move to mark, so no notation update is sent.
  QVERIFY(board->OnContextCommand(cmd::kGlyphGood));
  QCOMPARE(window.Count(kMsgUpdateNotation), 0);

  // Stepping to 1.e4 makes a move current, which enables the glyph, diagram and annotation entries
  // as well.
  window.Doc().Game().NextMove();
  QCOMPARE(enabledIds().size(), 9);
  QVERIFY(board->OnContextCommand(cmd::kGlyphVeryGood));
  QCOMPARE(static_cast<int>(window.Doc().Game().CurrentPosition()->m_glyph), 3);
  QCOMPARE(window.Count(kMsgUpdateNotation), 1);
  QVERIFY(window.Doc().CanUndo());
  // A second glyph replaces the first: the stored value goes from 3 to 5.
  QVERIFY(board->OnContextCommand(cmd::kGlyphSpeculative));
  QCOMPARE(static_cast<int>(window.Doc().Game().CurrentPosition()->m_glyph), 5);

  // The log is emptied so that the next three commands can be compared as an exact sequence, one
  // message for each and in the same order.
  window.m_messages.clear();
  QVERIFY(board->OnContextCommand(cmd::kToggleDiagram));
  QVERIFY(board->OnContextCommand(cmd::kMoveAnnotation));
  QVERIFY(board->OnContextCommand(cmd::kAdornPosition));
  QCOMPARE(window.m_messages, (std::vector<QString>{kMsgToggleDiagram, kMsgUpdateMoveAnnotation, kMsgAdornPosition}));
  // kNextMove is a known command but not one of the board menu's, so the board reports it as not
  // handled.
  QVERIFY(!board->OnContextCommand(cmd::kNextMove));

  // A right press with a piece in hand puts it back and opens the menu on
  // the same click, as with nothing in hand.
  window.Click(Sq("e7"));
  QCOMPARE(board->SelectedSquare(), Sq("e7"));
  QString menuShown;
  QTimer closer;
  // The lambda holds menuShown by reference, which is valid because menuShown is declared before
  // the timer and so outlives it.
  connect(&closer, &QTimer::timeout, [&menuShown] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      menuShown = popup->objectName();
      popup->close();
    }
  });
  // The timer must be running before the press, because the open menu holds up mousePress() until
  // it is closed. Every 10 ms the timer looks for a popup, notes its name and closes it.
  closer.start(10);
  QTest::mousePress(board, Qt::RightButton, Qt::NoModifier, window.Centre(Sq("a4")));
  closer.stop();
  QCOMPARE(board->SelectedSquare(), -1);
  QCOMPARE(menuShown, QStringLiteral("BrdView Context"));
  QVERIFY(QApplication::activePopupWidget() == nullptr);
}

// QTEST_MAIN supplies main() with the application object. The .moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestBoardInput)
#include "test_boardinput.moc"
