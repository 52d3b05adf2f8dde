/*
 * Checks the mode in which an entered move is a guess at the game's next move instead of an edit.
 * A wrong guess redraws the board and a right one steps forward, and neither touches the tree or
 * the undo list. NextMove steps on without a guess. Both ways end the mode once no move is left to
 * guess, which the listener sees as a status bar call. The game has to be entered before
 * SetSolitaire(true), since moves entered afterwards count as guesses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/libdoc.h"
#include "document_test_support.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

namespace {

const std::string kEndPane = std::string(kMsgUpdateStatusBarPane) + " 2 ' '";

// The four moves are entered while the mode is off, so they build the game, and GoToStart then
// puts all of them ahead of the player. Take drops the messages of this setup.
struct SolitaireGame {
  SolitaireGame() : listener(&doc) {
    doc.SetListener(&listener);
    EnterMoves(doc, {"e2e4", "e7e5", "g1f3", "b8c6"});
    doc.Game().GoToStart();
    doc.SetSolitaire(true);
    listener.Take();
  }
  CLibDoc doc;
  CRecordingListener listener;
};

}  // namespace

// An automatic reply needs both the preference and a guess by the side at the bottom of the board.
// In the second row White sits there and guesses e2e4, so "auto-play" follows; in the third Black
// guesses from the top and it doesn't. The reply is just a call to the listener here, so the
// current number goes from 0 to 1, not to 2.
TEST(GameEditSolitaire, GuessesAreComparedWithTheNextMove) {
  struct Row {
    const char* name;
    int stepsFirst;  // moves already replayed
    const char* guess;
    bool reversed;
    bool autoPlay;
    std::vector<std::string> calls;
    int currentAfter;
  };
  const std::vector<std::string> right = {kMsgSolitaireNextMove, kMsgPostEngine};
  const std::vector<std::string> rightWithReply = {kMsgSolitaireNextMove, kMsgPostEngine, "auto-play"};
  const std::vector<Row> rows = {
      {"wrong guess redraws", 0, "d2d4", false, true, {kMsgDrawPosition}, 0},
      {"White guesses with White at the bottom", 0, "e2e4", false, true, rightWithReply, 1},
      {"Black guesses with White at the bottom", 1, "e7e5", false, true, right, 2},
      {"Black guesses with Black at the bottom", 1, "e7e5", true, true, rightWithReply, 2},
      {"White guesses with Black at the bottom", 0, "e2e4", true, true, right, 1},
      {"no reply without auto-play", 0, "e2e4", false, false, right, 1},
  };
  for (const Row& row : rows) {
    SolitaireGame s;
    for (int i = 0; i < row.stepsFirst; ++i) s.doc.NextMove();
    s.doc.SetReversed(row.reversed);
    s.doc.Preferences().m_solitaireAutoPlay = row.autoPlay;
    const size_t records = s.doc.Editor().UndoCount();
    s.doc.EnterMove(Sq(row.guess), Sq(row.guess + 2), true);
    EXPECT_EQ(s.listener.Take(), row.calls) << row.name;
    EXPECT_EQ(s.doc.Game().CurrentNumber(), row.currentAfter) << row.name;
    EXPECT_EQ(TreeText(s.doc.Game()), "e2e4 e7e5 g1f3 b8c6") << row.name << ": a guess never changes the game";
    EXPECT_EQ(s.doc.Editor().UndoCount(), records) << row.name;
    EXPECT_TRUE(s.doc.Solitaire()) << row.name;
  }
}

// At the end of the game there is nothing to compare with, so e1e2 is neither answered with a
// redraw nor added as a fifth move.
TEST(GameEditSolitaire, NothingHappensWithoutANextMove) {
  SolitaireGame s;
  s.doc.Game().EndOfGame();
  s.doc.EnterMove(Sq("e1"), Sq("e2"), false);
  EXPECT_TRUE(s.listener.Take().empty());
  EXPECT_EQ(TreeText(s.doc.Game()), "e2e4 e7e5 g1f3 b8c6");
}

TEST(GameEditSolitaire, EndsAtTheLastMainLineMove) {
  SolitaireGame s;
  EXPECT_TRUE(s.doc.NextMove());
  EXPECT_TRUE(s.doc.NextMove());
  EXPECT_TRUE(s.doc.Game().SeenOfNumber(1));
  EXPECT_TRUE(s.doc.Game().SeenOfNumber(2));
  // Three steps leave b8c6 as the one move still to guess, so the mode stays on.
  EXPECT_TRUE(s.doc.NextMove());
  EXPECT_TRUE(s.doc.Solitaire());
  EXPECT_TRUE(s.listener.Take().empty());

  // The last move is guessed: the game window steps, and the mode ends.
  s.doc.EnterMove(Sq("b8"), Sq("c6"), false);
  EXPECT_EQ(s.listener.Take(), (std::vector<std::string>{kMsgSolitaireNextMove, kEndPane, kMsgPostEngine}));
  EXPECT_FALSE(s.doc.Solitaire());
  // Ending the mode clears the seen marks that stepping had set.
  for (std::int32_t number = 1; number <= 4; ++number) EXPECT_FALSE(s.doc.Game().SeenOfNumber(number)) << number;
  // Out of solitaire, a move is entered again.
  EnterMoves(s.doc, {"f1c4"});
  EXPECT_EQ(TreeText(s.doc.Game()), "e2e4 e7e5 g1f3 b8c6 f1c4");
}

// The error node comes after e7e5 and can't be guessed, so the mode ends on reaching move 2, with
// the error node still ahead. The steps themselves send nothing; the single call comes from the
// end of the mode.
TEST(GameEditSolitaire, EndsBeforeAnErrorNode) {
  CLibDoc doc;
  CRecordingListener listener(&doc);
  doc.SetListener(&listener);
  EnterMoves(doc, {"e2e4", "e7e5"});
  doc.Game().AddErrorNode(nullptr);
  doc.Game().GoToStart();
  doc.SetSolitaire(true);
  listener.Take();
  EXPECT_TRUE(doc.NextMove());
  EXPECT_TRUE(doc.Solitaire());
  EXPECT_TRUE(doc.NextMove());
  EXPECT_FALSE(doc.Solitaire());
  EXPECT_EQ(listener.Take(), std::vector<std::string>{kEndPane});
}

// The second NextMove fails because e2e4 is the last move. Neither the step nor the failed attempt
// reaches the listener.
TEST(GameEditSolitaire, SteppingWithoutSolitaireSendsNothing) {
  CLibDoc doc;
  CRecordingListener listener(&doc);
  doc.SetListener(&listener);
  EnterMoves(doc, {"e2e4"});
  doc.Game().GoToStart();
  listener.Take();
  EXPECT_TRUE(doc.NextMove());
  EXPECT_FALSE(doc.NextMove());
  EXPECT_TRUE(listener.Take().empty());
}
