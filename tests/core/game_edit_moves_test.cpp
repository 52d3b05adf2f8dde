/*
 * Enters moves into a CLibDoc as pairs of squares and checks what comes of them: the game tree as
 * TreeText prints it, the current node and the messages sent out. A move goes in through
 * EnterMoves or EnterMove, the document changes the game, and CRecordingListener keeps the calls
 * until Take hands them over and empties its list. Promotions also go through CScriptedPrompter,
 * whose answers have to be queued before the move is entered. The title call comes with the first
 * change alone, so a test that looks at later entries calls Take beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/libdoc.h"
#include "document_test_support.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

namespace {

// Members are built in declaration order, so doc exists by the time listener receives its address.
// Both helpers are attached before a move is entered, so the title call of the first change is
// recorded too.
struct Fixture {
  Fixture() : listener(&doc) {
    doc.SetListener(&listener);
    doc.SetPrompter(&prompter);
  }
  CLibDoc doc;
  CRecordingListener listener;
  CScriptedPrompter prompter;
};

// The first change to a game tells the windows its title, which they show
// with the modified mark.
const std::string kTitleCall = "title Game";

}  // namespace

TEST(GameEditMoves, EnteringAGameMoveByMove) {
  Fixture f;
  EnterMoves(f.doc, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"});
  const CGameRecord& game = f.doc.Game();
  EXPECT_EQ(TreeText(game), "e2e4 e7e5 g1f3 b8c6 f1b5");
  EXPECT_EQ(game.CurrentPosition()->WriteFen(), "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
  // Moves are numbered from 1 in order of entry, with 0 for the game start, so the fifth move has
  // number 5.
  EXPECT_EQ(game.CurrentNumber(), 5);
  EXPECT_EQ(game.CurrentType(), GameNodeType::kMainMove);
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.Editor().UndoCount(), 5u);
  const std::vector<std::string> perMove = {kMsgDrawPosition, kMsgPostEngine};
  // One title call followed by five draw-and-engine pairs makes 11 calls; a title repeated by a
  // later move would fail the comparison.
  std::vector<std::string> expected = {kTitleCall};
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), perMove.begin(), perMove.end());
  EXPECT_EQ(f.listener.Take(), expected);
}

// The move is in the tree in all three rows; what differs is where the game stands. With both
// switches on, the current node goes back to 0 so that the step from 0 to 1 is left to the
// animation, and the animate message takes the place of the redraw. With either switch off the
// game stays on move 1.
TEST(GameEditMoves, AnimatedEntryStepsBackAndAsksTheBoardToAnimate) {
  struct Row {
    const char* name;
    bool animateFlag;
    bool animationSetting;
    std::vector<std::string> calls;
    int currentNumber;
  };
  const std::vector<Row> rows = {
      {"animated", true, true, {kTitleCall, kMsgAnimateNextMove, kMsgPostEngine}, 0},
      {"flag off", false, true, {kTitleCall, kMsgDrawPosition, kMsgPostEngine}, 1},
      {"setting off", true, false, {kTitleCall, kMsgDrawPosition, kMsgPostEngine}, 1},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.doc.SetAnimationEnabled(row.animationSetting);
    f.doc.EnterMove(Sq("e2"), Sq("e4"), row.animateFlag);
    EXPECT_EQ(f.listener.Take(), row.calls) << row.name;
    EXPECT_EQ(f.doc.Game().CurrentNumber(), row.currentNumber) << row.name;
    EXPECT_EQ(TreeText(f.doc.Game()), "e2e4") << row.name;
  }
}

// Where the game already goes on, a different move never overwrites: it
// becomes a variation after the existing ones, and a move that is already
// there is stepped into.
TEST(GameEditMoves, MovesWhereTheGameGoesOn) {
  struct Row {
    const char* name;
    std::vector<std::string> atStart;  // entered one after another at the game start
    std::string tree;
    std::string currentMove;
    // Stepping into an existing move records nothing. In the last row d2d4 and c2c4 each add a
    // variation and the second d2d4 finds the first one, so five entries leave 2 + 2 = 4 records.
    size_t undoRecords;  // beyond the two of the main line
  };
  const std::vector<Row> rows = {
      {"new variation", {"d2d4"}, "e2e4 ( d2d4 ) e7e5", "d2d4", 1},
      {"second variation after the first", {"d2d4", "c2c4"}, "e2e4 ( d2d4 ) ( c2c4 ) e7e5", "c2c4", 2},
      {"existing move is stepped into", {"e2e4"}, "e2e4 e7e5", "e2e4", 0},
      {"existing variation is stepped into", {"d2d4", "d2d4"}, "e2e4 ( d2d4 ) e7e5", "d2d4", 1},
      {"first of two variations", {"d2d4", "c2c4", "d2d4"}, "e2e4 ( d2d4 ) ( c2c4 ) e7e5", "d2d4", 2},
  };
  for (const Row& row : rows) {
    Fixture f;
    EnterMoves(f.doc, {"e2e4", "e7e5"});
    for (const std::string& move : row.atStart) {
      f.doc.Game().GoToStart();
      // Drops the calls made so far, the title call among them, so the check below sees one entry
      // at a time. Stepping into an existing move sends the same two messages as adding a new one.
      f.listener.Take();
      EnterMoves(f.doc, {move});
      EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{kMsgDrawPosition, kMsgPostEngine})) << row.name;
    }
    const CGameRecord& game = f.doc.Game();
    EXPECT_EQ(TreeText(game), row.tree) << row.name;
    const CPosition* current = game.CurrentPosition();
    // m_from and m_to of a position name the move that led to it, which tells the variation's node
    // from the main-line move beside it.
    EXPECT_EQ(std::string({FileLetter(current->m_from), RankDigit(current->m_from), FileLetter(current->m_to),
                           RankDigit(current->m_to)}),
              row.currentMove)
        << row.name;
    EXPECT_EQ(f.doc.Editor().UndoCount(), 2 + row.undoRecords) << row.name;
  }
}

// After PriorMove the game stands on d7d5, where c2c4 already follows. The new g1f3 therefore
// becomes an alternative to c2c4, printed in brackets right after it and inside the d2d4
// variation, while the main line stays as it was.
TEST(GameEditMoves, MovesContinueAVariationAndNestAnother) {
  Fixture f;
  EnterMoves(f.doc, {"e2e4", "e7e5", "g1f3"});
  f.doc.Game().GoToStart();
  EnterMoves(f.doc, {"d2d4", "d7d5", "c2c4"});
  EXPECT_EQ(f.doc.Game().CurrentType(), GameNodeType::kVariationMove);
  f.doc.Game().PriorMove();  // back to d5
  EnterMoves(f.doc, {"g1f3"});
  EXPECT_EQ(TreeText(f.doc.Game()), "e2e4 ( d2d4 d7d5 c2c4 ( g1f3 ) ) e7e5 g1f3");
  EXPECT_GT(f.doc.Game().Current()->m_depth, 0);
  // Each variation line still ends with its end node.
  EXPECT_TRUE(f.doc.Game().AtEndOfLine());
}

// The colour in the question follows the side that moves: a7a8 by White asks for a white piece,
// a2a1 by Black for a black one. The third row promotes by capture, where the pawn changes file as
// well.
TEST(GameEditMoves, PromotionAsksForThePieceOfTheMovingColour) {
  struct Row {
    const char* name;
    const char* fen;
    const char* move;
    EPieceKind chosenKind;
    EColour colour;
  };
  const std::vector<Row> rows = {
      {"white knight", "7k/P7/8/8/8/8/8/K7 w - - 0 1", "a7a8", EPieceKind::kKnight, EColour::kWhite},
      {"black rook", "7k/8/8/8/8/8/p7/K7 b - - 0 1", "a2a1", EPieceKind::kRook, EColour::kBlack},
      {"capture to queen", "1r5k/P7/8/8/8/8/8/K7 w - - 0 1", "a7b8", EPieceKind::kQueen, EColour::kWhite},
  };
  for (const Row& row : rows) {
    Fixture f;
    f.doc.Game().SetStartFromFen(row.fen);
    f.prompter.m_promotionKinds.push_back(row.chosenKind);
    EnterMoves(f.doc, {row.move});
    EXPECT_EQ(f.prompter.m_promotionColours, std::vector<EColour>{row.colour}) << row.name;
    const CPosition* position = f.doc.Game().CurrentPosition();
    // Adding 2 skips the from square, so for "a7b8" the board is read at b8, where the chosen
    // piece has to stand.
    EXPECT_EQ(position->m_board[Sq(row.move + 2)], PieceOf(row.chosenKind, row.colour)) << row.name;
    // The board shows the pawn on its square before the question is asked.
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{kTitleCall, kMsgDrawPosition, kMsgDrawPosition, kMsgPostEngine}))
        << row.name;
  }
}

// The line includes a pawn capture, e4d5, which must not bring up the question either.
TEST(GameEditMoves, PawnMovesThatDoNotReachTheLastRankAskNothing) {
  Fixture f;
  EnterMoves(f.doc, {"e2e4", "d7d5", "e4d5"});
  EXPECT_TRUE(f.prompter.m_promotionColours.empty());
}

TEST(GameEditMoves, PromotionInANewVariationAsksToo) {
  Fixture f;
  f.doc.Game().SetStartFromFen("7k/P7/8/8/8/8/8/K7 w - - 0 1");
  // The king move gives the game a first move, so a7a8 entered at the start takes the path for
  // variations instead of extending the line.
  EnterMoves(f.doc, {"a1b1"});
  f.doc.Game().GoToStart();
  f.prompter.m_promotionKinds.push_back(EPieceKind::kBishop);
  EnterMoves(f.doc, {"a7a8"});
  EXPECT_EQ(TreeText(f.doc.Game()), "a1b1 ( a7a8 )");
  EXPECT_EQ(f.doc.Game().CurrentPosition()->m_board[Sq("a8")], EPiece::kWhiteBishop);
}
