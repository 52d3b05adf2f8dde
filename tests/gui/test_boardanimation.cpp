/*
 * Checks the animation of moves on the board, from the pixel path of a piece to the dialog that
 * sets its speed. The window tests enter a short game and start an animation either through the
 * test window, which also steps the game, or by a message straight to the board, which only draws.
 * Frames run from the event loop, so the tests wait or deliver events before they check recorded
 * messages and finished animations. Step and delay are kept per board size in a shared speed
 * object, and changes to it act on a running animation.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

#include "board/animationdlg.h"
#include "board/movepath.h"
#include "boardtestwindow.h"
#include "settings/animationsettings.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

// 1.e4 e5 2.Nf3, the start position current, on 50-pixel squares.
void EnterShortGame(CBoardTestWindow& window) {
  CLibDoc& doc = window.Doc();
  doc.SetAnimationEnabled(false);
  doc.EnterMove(Sq("e2"), Sq("e4"), false);
  doc.EnterMove(Sq("e7"), Sq("e5"), false);
  doc.EnterMove(Sq("g1"), Sq("f3"), false);
  doc.Game().GoToStart();
  doc.BoardStyle().SetSize(4);
  window.Board()->SetSize(4);
  window.Layout();
  SendNamedMessage(window.Board(), kMsgDrawPosition);
  // Drops what the setup has recorded, so that Count() covers only the test's own steps.
  window.m_messages.clear();
}

// Cells run row by row from the top left. On 50-pixel squares e4 is cell 36: column 36 % 8 = 4,
// row 36 / 8 = 4, so the copy starts at (200, 200).
QImage Cell(const QImage& picture, int cell, int s) { return picture.copy((cell % 8) * s, (cell / 8) * s, s, s); }

}  // namespace

class TestBoardAnimation : public QObject {
  Q_OBJECT

 private slots:
  void movePath_data();
  void movePath();
  void animationEndsOnTheTargetSquare_data();
  void animationEndsOnTheTargetSquare();
  void priorMoveAndEndOfGame();
  void theBoardNeverStepsTheGame();
  void cutShortAndSecondRequest();
  void speedChangesActAtOnce();
  void closingTheWindowDuringAnimation();
  void adjustAnimationDialog();
};

// In these rows the count is the longer of the two distances plus one: 100 pixels give 101. Index
// 0 is already one pixel along, so frame 5 stands at 300 - 6 = 294, and index count - 2 is where
// the piece arrives.
void TestBoardAnimation::movePath_data() {
  QTest::addColumn<QPoint>("from");
  QTest::addColumn<QPoint>("to");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("index");
  QTest::addColumn<QPoint>("point");
  // 50-pixel squares: e2 (200, 300) to e4 (200, 200).
  QTest::newRow("e2-e4 first point") << QPoint(200, 300) << QPoint(200, 200) << 101 << 0 << QPoint(200, 299);
  QTest::newRow("e2-e4 frame 5") << QPoint(200, 300) << QPoint(200, 200) << 101 << 5 << QPoint(200, 294);
  QTest::newRow("e2-e4 end corner") << QPoint(200, 300) << QPoint(200, 200) << 101 << 99 << QPoint(200, 200);
  QTest::newRow("knight g1-f3 ends exactly") << QPoint(300, 350) << QPoint(250, 250) << 101 << 99 << QPoint(250, 250);
  QTest::newRow("diagonal f1-c4") << QPoint(250, 350) << QPoint(100, 200) << 151 << 149 << QPoint(100, 200);
  // Here x moves 100 and y only 50, and at index 99 y is expected at 301, one short of 300. The
  // knight's steeper path above ends exactly.
  QTest::newRow("wide b1-d2 one short") << QPoint(50, 350) << QPoint(150, 300) << 101 << 99 << QPoint(150, 301);
  QTest::newRow("lookup past the end") << QPoint(0, 0) << QPoint(50, 0) << 51 << 51 << QPoint(0, 0);
  QTest::newRow("lookup before the start") << QPoint(0, 0) << QPoint(50, 0) << 51 << -1 << QPoint(0, 0);
}

void TestBoardAnimation::movePath() {
  QFETCH(QPoint, from);
  QFETCH(QPoint, to);
  QFETCH(int, count);
  QFETCH(int, index);
  QFETCH(QPoint, point);
  const CMovePath path(from, to);
  QCOMPARE(path.Count(), count);
  QCOMPARE(path.At(index), point);
}

void TestBoardAnimation::animationEndsOnTheTargetSquare_data() {
  QTest::addColumn<bool>("reversed");
  QTest::addColumn<int>("step");
  QTest::newRow("normal, step 5") << false << 5;
  QTest::newRow("reversed, step 5") << true << 5;
  // A step of 30 does not divide the 100-pixel path, so the last frame has to be put on the target
  // itself, not another 30 pixels on.
  QTest::newRow("normal, step 30") << false << 30;
  QTest::newRow("reversed, step 1") << true << 1;
}

// Without the game window's redraw, the last frame alone must leave the
// pawn on e4 exactly as a full redraw shows it, and e2 empty.
void TestBoardAnimation::animationEndsOnTheTargetSquare() {
  QFETCH(bool, reversed);
  QFETCH(int, step);
  CBoardTestWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  EnterShortGame(window);
  window.Doc().SetReversed(reversed);
  window.Speed().Set(4, step, 0);
  // A redraw by the window at the end would paint over a wrong last frame and hide it.
  window.m_redrawOnDone = false;
  CBoardWnd* board = window.Board();
  window.AnimatedStepForward();
  QVERIFY(board->IsAnimating());
  QCOMPARE(window.Count(kMsgMoveAnimationActive), 1);
  QCOMPARE(window.Doc().Game().CurrentNumber(), 1);
  QTRY_COMPARE(window.m_animationsDone, 1);
  const int s = board->SquarePixels();
  // A reversed board shows square n in cell 63 - n, so e4 moves from cell 36 to cell 27.
  const int e4 = reversed ? 63 - Sq("e4") : Sq("e4");
  const int e2 = reversed ? 63 - Sq("e2") : Sq("e2");
  // Has to be a copy, not a reference: the redraw that follows changes the board's own picture,
  // and the last frame is needed for the comparison.
  const QImage animated = board->Picture();
  SendNamedMessage(board, kMsgDrawPosition);
  QCOMPARE(Cell(animated, e4, s), Cell(board->Picture(), e4, s));
  QCOMPARE(Cell(animated, e2, s), Cell(board->Picture(), e2, s));
}

void TestBoardAnimation::priorMoveAndEndOfGame() {
  CBoardTestWindow window;
  EnterShortGame(window);
  CLibDoc& doc = window.Doc();
  doc.Game().LastMove();
  const int last = doc.Game().CurrentNumber();
  // At the end there is nothing to animate: the move number is posted.
  window.AnimatedStepForward();
  QVERIFY(!window.Board()->IsAnimating());
  // The message is posted, not sent, so it is counted only once the queue has been delivered.
  QCoreApplication::sendPostedEvents(&window);
  QCOMPARE(window.Count(kMsgUpdateMoveNdx), 1);
  QCOMPARE(doc.Game().CurrentNumber(), last);

  window.AnimatedStepBack();
  QVERIFY(window.Board()->IsAnimating());
  // The game has stepped back already, while the knight is still on its way to g1.
  QCOMPARE(doc.Game().CurrentPosition()->m_to, Sq("e5"));
  QTRY_COMPARE(window.m_animationsDone, 1);
  QCOMPARE(window.Board()->DisplayedBoard()[Sq("g1")], PieceCode(EPiece::kWhiteKnight));
  QCOMPARE(window.Count(kMsgUpdateMoveNdx), 1);
}

// The board only draws: asked to animate, it leaves the game where it is,
// and with no move to animate it draws nothing.
void TestBoardAnimation::theBoardNeverStepsTheGame() {
  CBoardTestWindow window;
  EnterShortGame(window);
  // At this speed the 100 one-pixel steps take about 3 seconds, so an animation cannot end by
  // itself between the checks.
  window.Speed().Set(4, 1, 30);
  CBoardWnd* board = window.Board();
  SendNamedMessage(board, kMsgAnimatePriorMove);
  QVERIFY(!board->IsAnimating());
  SendNamedMessage(board, kMsgAnimateNextMove);
  QVERIFY(board->IsAnimating());
  QCOMPARE(window.Doc().Game().CurrentNumber(), 0);
  board->StopAnimation();
  window.Doc().Game().LastMove();
  const int last = window.Doc().Game().CurrentNumber();
  SendNamedMessage(board, kMsgAnimateNextMove);
  QVERIFY(!board->IsAnimating());
  SendNamedMessage(board, kMsgAnimatePriorMove);
  QVERIFY(board->IsAnimating());
  QCOMPARE(window.Doc().Game().CurrentNumber(), last);
  board->StopAnimation();
}

// A running animation is cut short by the game window; a second request
// meanwhile steps the record without a second animation.
void TestBoardAnimation::cutShortAndSecondRequest() {
  CBoardTestWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  EnterShortGame(window);
  window.Speed().Set(4, 1, 30);
  CBoardWnd* board = window.Board();
  window.AnimatedStepForward();
  window.AnimatedStepForward();
  QCOMPARE(window.Count(kMsgMoveAnimationActive), 1);
  QCOMPARE(window.Doc().Game().CurrentNumber(), 2);
  QVERIFY(board->IsAnimating());
  // Redraws asked for meanwhile wait for the end of the animation.
  SendNamedMessage(board, kMsgDrawPosition);
  QVERIFY(board->IsAnimating());

  board->StopAnimation();
  QVERIFY(!board->IsAnimating());
  QTRY_COMPARE(window.m_animationsDone, 1);
  // Longer than two 30 ms delays, so a frame timer still running after StopAnimation() would have
  // time to report a second end.
  QTest::qWait(80);
  QCOMPARE(window.m_animationsDone, 1);
  // Only e4 was animated, yet e5 shows too: the end brings the display up to the game's current
  // position, node 2.
  QCOMPARE(board->DisplayedBoard()[Sq("e5")], PieceCode(EPiece::kBlackPawn));
  QCOMPARE(board->DisplayedBoard()[Sq("e4")], PieceCode(EPiece::kWhitePawn));
  // Stopping when nothing runs does nothing.
  board->StopAnimation();
  QTest::qWait(20);
  QCOMPARE(window.m_animationsDone, 1);
}

void TestBoardAnimation::speedChangesActAtOnce() {
  CBoardTestWindow window;
  EnterShortGame(window);
  window.Speed().Set(4, 1, 0);
  CBoardWnd* board = window.Board();
  SendNamedMessage(board, kMsgAnimateNextMove);
  // From the next frame on each step waits 30 ms: 100 steps cannot end soon.
  window.Speed().Set(4, 1, 30);
  QTest::qWait(150);
  QVERIFY(board->IsAnimating());
  window.Speed().Set(4, 30, 0);
  QTRY_VERIFY(!board->IsAnimating());
  QCOMPARE(window.m_animationsDone, 1);
}

void TestBoardAnimation::closingTheWindowDuringAnimation() {
  auto window = std::make_unique<CBoardTestWindow>();
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  EnterShortGame(*window);
  window->Speed().Set(4, 1, 5);
  SendNamedMessage(window->Board(), kMsgAnimateNextMove);
  QTest::qWait(20);
  QVERIFY(window->Board()->IsAnimating());
  // Destroys the board in mid-animation. Nothing is compared afterwards; the wait gives a leftover
  // timer the chance to fire, which could crash the test.
  window.reset();
  QTest::qWait(50);
}

void TestBoardAnimation::adjustAnimationDialog() {
  CSettings settings;
  CAnimationSettings speeds;
  speeds.Set(6, 7, 3);
  // Saved before the dialog opens, so that step 7 and delay 3 are what Cancel has to bring back
  // for size 6.
  speeds.Save(settings);

  QWidget gameWindow;
  std::vector<QString> received;
  struct Listener : QObject {
    std::vector<QString>* received;
    bool eventFilter(QObject*, QEvent* e) override {
      const QString name = NamedMessageName(e->type());
      if (!name.isEmpty()) received->push_back(name);
      // Returning true stops a named message here once it is noted; events without a name go on to
      // the window.
      return !name.isEmpty();
    }
  } listener;
  listener.received = &received;
  gameWindow.installEventFilter(&listener);

  auto* dialog = new CAnimationDlg(&gameWindow, speeds, settings, 6, 1);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Adjust Animation   Board 6 -  80  X 80"));
  QVERIFY(!dialog->isModal());
  QCOMPARE(dialog->StepSlider()->value(), 7);
  QCOMPARE(dialog->DelaySlider()->value(), 3);
  QCOMPARE(dialog->StepText()->text(), QStringLiteral("7"));
  QCOMPARE(dialog->StepSlider()->minimum(), 1);
  QCOMPARE(dialog->StepSlider()->maximum(), 30);
  QCOMPARE(dialog->DelaySlider()->minimum(), 0);
  QCOMPARE(dialog->DelaySlider()->maximum(), 30);

  // Slider moves reach the shared speeds at once.
  dialog->DelaySlider()->setValue(30);
  QCOMPARE(speeds.FrameDelay(6), 30);
  QCOMPARE(dialog->DelayText()->text(), QStringLiteral("30"));
  dialog->NextSizeButton()->click();
  dialog->RestartButton()->click();
  QCOMPARE(received, (std::vector<QString>{kMsgNextBoardSize, kMsgReplayRestart}));

  // The game window moved to the next size, wrapping to the smallest.
  dialog->SetSize(0);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Adjust Animation   Board 1 -  21 X 21"));
  QCOMPARE(dialog->StepSlider()->value(), 5);
  dialog->StepSlider()->setValue(12);
  QCOMPARE(speeds.StepSize(0), 12);
  QCOMPARE(speeds.FrameDelay(6), 30);
  dialog->DefaultsButton()->click();
  QCOMPARE(speeds.StepSize(0), 5);
  QCOMPARE(speeds.FrameDelay(0), 0);
  // Gives Cancel something to undo: size 0 goes from 9 back to 5, and size 6 from 30 back to 3.
  dialog->StepSlider()->setValue(9);

  // Cancel reads every size back from the file.
  dialog->reject();
  QCOMPARE(speeds.StepSize(0), 5);
  QCOMPARE(speeds.FrameDelay(6), 3);
  // The done message is posted, unlike the button messages checked earlier, so it must be
  // delivered before it is looked for.
  QCoreApplication::sendPostedEvents(&gameWindow);
  QCOMPARE(received.back(), QString(kMsgReplayDlgDone));

  // OK writes them.
  dialog->SetSize(3);
  dialog->StepSlider()->setValue(20);
  dialog->accept();
  // A fresh object shows what reached the settings, not what speeds holds in memory.
  CAnimationSettings stored;
  stored.Load(settings);
  QCOMPARE(stored.StepSize(3), 20);
  QCOMPARE(stored.FrameDelay(6), 3);
  QCoreApplication::sendPostedEvents(&gameWindow);
  QCOMPARE(std::count(received.begin(), received.end(), QString(kMsgReplayDlgDone)), 2);
  delete dialog;
}

QTEST_MAIN(TestBoardAnimation)
#include "test_boardanimation.moc"
