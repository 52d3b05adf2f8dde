/*
 * Checks the tree that a CGameRecord keeps for one chess game: moves, markers for the start and
 * end of a variation, and error nodes, all numbered in the order of the text. Build plays a short
 * script into a record, and the tests then navigate or walk it and compare node numbers. The
 * scripts kTwoVariations and kNested are shared by many tests, so changing one of them, or the way
 * numbers are given, changes expected values throughout. Other tests cover comments, arrows,
 * errors, reuse after Reset and very deep nesting.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chess/chessdefs.h"
#include "game/gamerecord.h"
#include "squarename.h"

namespace tarvolen {
namespace {

using test::Sq;

// Builds a game from moves written as square pairs ("e2e4"), with "(" and
// ")" for variations, the way the PGN reader drives the record.
void Build(CGameRecord& record, const std::string& script) {
  // The ASSERT macros below return from Build alone. After a failure the calling test goes on with
  // a half-built record, so its later failures may just follow from the first.
  std::istringstream words(script);
  std::string word;
  while (words >> word) {
    if (word == "(") {
      ASSERT_EQ(record.OpenVariation(), 0) << word;
    } else if (word == ")") {
      ASSERT_NE(record.CloseVariation(), nullptr);
    } else {
      // The ply comes from the current position, so brackets need no counting. In "e2e4 ( d2d4"
      // the variation start holds the position before e2e4, and both moves get ply 1.
      const int ply = record.CurrentPosition()->m_ply + 1;
      // The first call hands Sq the whole word "e2e4", so it relies on Sq reading two characters
      // and ignoring the rest; the offset of 2 leaves "e4" for the target square.
      ASSERT_TRUE(record.AddMove(Sq(word.c_str()), Sq(word.c_str() + 2), ply, EPiece::kEmpty)) << word;
    }
  }
}

// The numbers given in reading order in "1. e4 (1. d4 d5) (1. c4) e5":
// e4 1, first variation start 2, d4 3, d5 4, its end 5, second variation
// start 6, c4 7, its end 8, e5 9.
constexpr const char* kTwoVariations = "e2e4 ( d2d4 d7d5 ) ( c2c4 ) e7e5";

// With the root alone, each navigation call must return false and leave number 0 current.
// OpenVariation reports failure with 1, where 0 means success, and CloseVariation reports it with
// a null pointer.
TEST(GameRecord, NewGameHoldsOnlyTheRoot) {
  CGameRecord record;
  EXPECT_EQ(record.CurrentNumber(), 0);
  EXPECT_EQ(record.CurrentType(), GameNodeType::kRoot);
  EXPECT_EQ(record.NextNumber(), 1);
  EXPECT_TRUE(record.IsFresh());
  EXPECT_FALSE(record.HasMoves());
  EXPECT_TRUE(record.WhiteToMove());
  EXPECT_TRUE(record.StartPosition().IsStandardStart());
  EXPECT_FALSE(record.EndOfGame());
  EXPECT_FALSE(record.FirstMove());
  EXPECT_FALSE(record.LastMove());
  EXPECT_FALSE(record.NextMove());
  EXPECT_FALSE(record.PriorMove());
  EXPECT_EQ(record.CurrentNumber(), 0);
  EXPECT_EQ(record.OpenVariation(), 1) << "there is no move to vary";
  EXPECT_EQ(record.CloseVariation(), nullptr);
  EXPECT_EQ(record.LastMainNumber(), 0);
}

// Start and end markers take numbers of their own, so two main-line moves and three variation
// moves end at number 9 and the next free number is 10.
TEST(GameRecord, NumbersNodesInReadingOrder) {
  CGameRecord record;
  Build(record, kTwoVariations);
  using enum GameNodeType;
  const std::vector<std::pair<int, GameNodeType>> typeOfNumber = {
      {1, kMainMove},      {2, kVariationStart}, {3, kVariationMove}, {4, kVariationMove}, {5, kVariationEnd},
      {6, kVariationStart}, {7, kVariationMove}, {8, kVariationEnd},  {9, kMainMove}};
  for (const auto& [number, type] : typeOfNumber) {
    const CGameNode* node = record.NodeOfNumber(number);
    ASSERT_NE(node, nullptr) << number;
    EXPECT_EQ(node->m_type, type) << number;
  }
  EXPECT_EQ(record.NextNumber(), 10);
  // A move and the variations replacing it form one doubly linked chain: move 1 leads to start
  // marker 2, and that to start marker 6. The second variation thus hangs off the first marker,
  // not directly off the move.
  EXPECT_EQ(record.NodeOfNumber(1)->m_nextAlt, record.NodeOfNumber(2));
  EXPECT_EQ(record.NodeOfNumber(2)->m_nextAlt, record.NodeOfNumber(6));
  EXPECT_EQ(record.NodeOfNumber(6)->m_prevAlt, record.NodeOfNumber(2));
  EXPECT_EQ(record.NodeOfNumber(2)->m_prevAlt, record.NodeOfNumber(1));
  EXPECT_EQ(record.NodeOfNumber(3)->m_depth, 1);
  // A variation start holds the position before the move it replaces.
  EXPECT_TRUE(record.NodeOfNumber(2)->m_position.IsStandardStart());
  EXPECT_EQ(record.CurrentNumber(), 9);
  EXPECT_EQ(record.VariationDepth(), 0);
  EXPECT_EQ(record.MainLinePlyCount(), 2);
  // Number and ply drift apart as soon as there are variations: the last main move e5 is node 9
  // but ply 2.
  EXPECT_EQ(record.LastMainNumber(), 9);
  EXPECT_EQ(record.LastMainPly(), 2);
  // The en passant square e6 is written after the double step although no white pawn stands where
  // it could capture there.
  EXPECT_EQ(record.CurrentPosition()->WriteFen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

// The navigation calls as plain values, so that a table row can name the one it tests.
enum class Step { Next, Prior, First, Last, End, NextVariation, PriorVariation, Start, Back };

// Maps a step to its call on the record and passes the result on; RunNavigation expects true
// exactly when the current node changes.
bool Run(CGameRecord& record, Step step) {
  switch (step) {
    case Step::Next: return record.NextMove();
    case Step::Prior: return record.PriorMove();
    case Step::First: return record.FirstMove();
    case Step::Last: return record.LastMove();
    case Step::End: return record.EndOfGame();
    case Step::NextVariation: return record.NextVariation();
    case Step::PriorVariation: return record.PriorVariation();
    case Step::Start: return record.GoToStart();
    case Step::Back: return record.BackOne();
  }
  // Not reached for the listed steps, since each case returns; it gives the function a value for
  // any other.
  return false;
}

// One table row: stand on node "from", take one step, and expect to stand on node "to".
struct NavigationCase {
  const char* name;
  int from;
  Step step;
  int to;  // the same number: no change
};

// Builds a new record for each row, so neither the current node nor the seen flags left by one
// step can influence the next row. A failed ASSERT returns from here and leaves the remaining rows
// untested.
void RunNavigation(const std::string& script, const std::vector<NavigationCase>& cases) {
  for (const NavigationCase& c : cases) {
    CGameRecord record;
    Build(record, script);
    // The second half accepts a start on which the record already stands, whatever GoToNumber
    // returns then. Building kTwoVariations, for example, leaves node 9 current, and some rows
    // start from 9.
    ASSERT_TRUE(record.GoToNumber(c.from) || record.CurrentNumber() == c.from) << c.name;
    // Equal numbers in a row demand a false result as well as an unchanged node: from 7,
    // NextVariation must return false and stay on 7.
    EXPECT_EQ(Run(record, c.step), c.from != c.to) << c.name;
    EXPECT_EQ(record.CurrentNumber(), c.to) << c.name;
  }
}

TEST(GameRecord, NavigatesTwoVariationsOfOneMove) {
  // Steps land on moves or the root and pass over the markers. Next from d5 (4) skips end 5 and
  // start 6 and lands on c4 (7). After the last variation, Next returns to the move that was
  // varied (1), and from there it goes on to e5 (9) without entering the variations again. Prior
  // from c4 runs the other way, to d5, while NextVariation and PriorVariation go to the first move
  // of a variation or back to the varied move.
  RunNavigation(kTwoVariations, {
                                    {"next from d5 goes to c4", 4, Step::Next, 7},
                                    {"next from c4 goes back to e4", 7, Step::Next, 1},
                                    {"next from e4 stays on the main line", 1, Step::Next, 9},
                                    {"next from d4", 3, Step::Next, 4},
                                    {"prior from c4 goes to d5", 7, Step::Prior, 4},
                                    {"prior from d4 goes to e4", 3, Step::Prior, 1},
                                    {"prior from e5 goes to e4", 9, Step::Prior, 1},
                                    {"next variation from e4", 1, Step::NextVariation, 3},
                                    {"next variation from d4", 3, Step::NextVariation, 7},
                                    {"next variation from d5", 4, Step::NextVariation, 7},
                                    {"no next variation from c4", 7, Step::NextVariation, 7},
                                    {"prior variation from c4", 7, Step::PriorVariation, 3},
                                    {"prior variation from d4", 3, Step::PriorVariation, 1},
                                    {"prior variation only inside one", 9, Step::PriorVariation, 9},
                                    {"first move inside a variation", 4, Step::First, 3},
                                    {"first move on the main line", 9, Step::First, 1},
                                    {"last move inside a variation", 3, Step::Last, 4},
                                    {"last move on the main line", 1, Step::Last, 9},
                                    {"end of game from a variation", 4, Step::End, 9},
                                    {"start", 7, Step::Start, 0},
                                    {"back one", 4, Step::Back, 3},
                                });
}

// 1. e4 e5 (1... c5 2. Nf3 (2. Nc3 Nc6 (2... d6)) (2. c3) d6) (1... e6) 2. Nf3 Nc6
constexpr const char* kNested =
    "e2e4 e7e5 ( c7c5 g1f3 ( b1c3 b8c6 ( d7d6 ) ) ( c2c3 ) d7d6 ) ( e7e6 ) g1f3 b8c6";
// Numbers: e4 1, e5 2, V 3, c5 4, Nf3 5, V 6, Nc3 7, Nc6 8, V 9, d6 10, end 11,
// end 12, V 13, c3 14, end 15, d6 16, end 17, V 18, e6 19, end 20, Nf3 21, Nc6 22.

TEST(GameRecord, NavigatesNestedVariations) {
  // What follows a variation depends on how many its move has. Nf3 (5) has two, so after the last
  // one, at c3 (14), Next returns to 5. Nc6 (8) has one, so after its d6 (10) Next does not return
  // to 8; as Nc6 also ends its own line, it goes on to c3 (14). Next from Nc6 itself gives 14 too,
  // since only NextVariation enters the variation at 10. First and Last stay within the line at
  // the current depth: from c5 (4), Last gives d6 (16), not a nested move.
  RunNavigation(kNested, {
                             {"into a nested variation's line", 7, Step::Next, 8},
                             {"end of a lone variation of a variation move goes on after that move", 10, Step::Next, 14},
                             {"end of a variation hanging off a variation move", 8, Step::Next, 14},
                             {"last variation of a variation move returns to it", 14, Step::Next, 5},
                             {"end of a variation whose move is a first variation move", 16, Step::Next, 19},
                             {"last variation of a main move", 19, Step::Next, 2},
                             {"prior from d6 inside goes to Nc6", 10, Step::Prior, 8},
                             {"prior from c3 goes to the last move of the previous variation", 14, Step::Prior, 8},
                             {"prior from e6 goes to d6", 19, Step::Prior, 16},
                             {"prior from c5 goes to e5", 4, Step::Prior, 2},
                             {"next variation from Nf3 in a variation", 5, Step::NextVariation, 7},
                             {"next variation from a move with variations enters them", 8, Step::NextVariation, 10},
                             {"next variation from Nc3 to the sibling variation", 7, Step::NextVariation, 14},
                             {"prior variation from d6 at depth three", 10, Step::PriorVariation, 8},
                             {"first move at depth two", 8, Step::First, 7},
                             {"last move at depth one", 4, Step::Last, 16},
                             {"end of game from deep inside", 10, Step::End, 22},
                         });
}

// The two directions are not mirror images. Forward from d4 (3) passes through both variations,
// back to the varied move and on to e5: 4, 7, 1, 9. Backward from e5 follows the main line: 1,
// then the root.
TEST(GameRecord, NextMoveWalksTheGameInTextOrderAndPriorMoveWalksBack) {
  CGameRecord record;
  Build(record, kTwoVariations);
  record.GoToStart();
  std::vector<int> forward;
  record.GoToNumber(1);
  // NextMove from e4 would go straight to e5, so NextVariation is needed to enter the first
  // variation at d4 (3). That start is not in the list, which gets a number only after a step.
  record.NextVariation();
  while (record.NextMove()) forward.push_back(record.CurrentNumber());
  EXPECT_EQ(forward, (std::vector<int>{4, 7, 1, 9}));
  std::vector<int> backward;
  while (record.PriorMove()) backward.push_back(record.CurrentNumber());
  // The walk starts at 9, because the NextMove that ended the forward loop returned false and left
  // the node unchanged.
  EXPECT_EQ(backward, (std::vector<int>{1, 0}));
}

// Collects the numbers of a walk over mutable nodes, so that a whole walk can be compared with one
// expected list.
std::vector<int> Numbers(const CTextOrder<CGameNode>& order) {
  std::vector<int> numbers;
  for (const CGameNode& node : order) numbers.push_back(node.Number());
  return numbers;
}

// Both ends are included: Range(2, 4) gives 2, 3, 4, and a first number above the last gives an
// empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

// Unlike NextMove, a text-order walk visits the root and the markers too, so the 22 numbers of
// kNested and the root's 0 appear without a gap. std::as_const makes the loop use TextOrder on a
// const record.
TEST(GameRecord, WalksTheTreeInTextOrder) {
  CGameRecord record;
  Build(record, kNested);
  std::vector<int> order;
  for (const CGameNode& node : std::as_const(record).TextOrder()) order.push_back(node.Number());
  EXPECT_EQ(order, Range(0, 22));
}

TEST(GameRecord, InterleavedWalksEachSeeTheWholeText) {
  CGameRecord record;
  Build(record, kNested);
  const CGameRecord& reader = record;
  const CTextOrder<const CGameNode> text = reader.TextOrder();
  // One walk takes two steps for each step of the other; a walk that kept
  // its place in the record would make both skip or repeat nodes.
  std::vector<int> first, second;
  // Both iterators come from the same range object, so each must carry its own place in the tree.
  auto a = text.begin();
  auto b = text.begin();
  while (a != text.end() || b != text.end()) {
    // The inner test for the end is needed because the 23 nodes are an odd count: in its twelfth
    // round this walk has one step left, not two.
    for (int step = 0; step < 2 && a != text.end(); ++step, ++a) first.push_back(a->Number());
    // The slower walk goes on alone for eleven more rounds. The postfix increment must hand back
    // the old place, or node 0 would be missing from the list.
    if (b != text.end()) second.push_back((b++)->Number());
  }
  EXPECT_EQ(first, Range(0, 22));
  EXPECT_EQ(second, Range(0, 22));
  EXPECT_EQ(record.CurrentNumber(), 22) << "walking moves no current node";
}

// A walk may start at any node and ends with the line that node is on, so a part starting at 5
// stops at end marker 17 and does not go on to the sibling variation at 18.
TEST(GameRecord, WalksAPartOfTheTree) {
  // The flag decides whether the alternatives chained to the first node itself are walked.
  struct PartCase {
    const char* name;
    int first;
    bool withAlternatives;
    std::vector<int> numbers;
  };
  // Leaving out alternatives concerns the first node only. From e5 (2) the variations 3 to 20 are
  // skipped, giving 2, 21, 22. From start marker 3 the sibling variation 18 to 20 is skipped, but
  // variations nested inside, 6 to 15, still belong to the result.
  const std::vector<PartCase> cases = {
      {"a main-line move with its variations", 2, true, Range(2, 22)},
      {"a main-line move without its variations", 2, false, {2, 21, 22}},
      {"a variation with the ones after it", 3, true, Range(3, 20)},
      {"a variation alone", 3, false, Range(3, 17)},
      {"a variation move with its variations", 5, true, Range(5, 17)},
      {"a variation move without its variations", 5, false, {5, 16, 17}},
  };
  CGameRecord record;
  Build(record, kNested);
  for (const PartCase& row : cases) {
    CGameNode* first = record.NodeOfNumber(row.first);
    ASSERT_NE(first, nullptr) << row.name;
    const CTextOrder<CGameNode> part =
        row.withAlternatives ? CTextOrder<CGameNode>(first) : CTextOrder<CGameNode>::WithoutAlternativesOf(first);
    EXPECT_EQ(Numbers(part), row.numbers) << row.name;
  }
  // A walk with no first node is valid and empty.
  EXPECT_TRUE(Numbers(CTextOrder<CGameNode>(nullptr)).empty());
}

TEST(GameRecord, AppendsCommentsWithOneSpace) {
  CGameRecord record;
  // A comment can be given before the first move; it belongs to the root's position, and the moves
  // added afterwards must not disturb it.
  CGameRecord::AppendComment(*record.CurrentPosition(), "before the first move");
  Build(record, "e2e4 ( d2d4 )");
  // Node 4 is the end marker (e4 1, start 2, d4 3, end 4). The pointer becomes null if the marker
  // already has a comment, so the ASSERT below also checks that it starts empty.
  CPosition* end = record.NodeOfNumber(4)->m_position.m_comment.empty() ? &record.NodeOfNumber(4)->m_position : nullptr;
  ASSERT_NE(end, nullptr);
  CGameRecord::AppendComment(*end, "after");
  CGameRecord::AppendComment(*end, "the variation");
  EXPECT_EQ(record.NodeOfNumber(4)->m_type, GameNodeType::kVariationEnd);
  EXPECT_EQ(record.NodeOfNumber(4)->m_position.m_comment, "after the variation");
  EXPECT_EQ(record.Root()->m_position.m_comment, "before the first move");
  // The space is added whenever there is already a comment, even if the new text is empty; hence
  // the trailing space expected next.
  CGameRecord::AppendComment(*end, "");
  EXPECT_EQ(record.NodeOfNumber(4)->m_position.m_comment, "after the variation ");
}

// Opening a variation after e4 copies the position before it, here the root's. The comment must
// stay behind, or "start" would appear twice in the game's text.
TEST(GameRecord, VariationStartDropsTheCommentOfThePositionItCopies) {
  CGameRecord record;
  Build(record, "e2e4");
  CGameRecord::AppendComment(record.Root()->m_position, "start");
  ASSERT_EQ(record.OpenVariation(), 0);
  EXPECT_EQ(record.CurrentPosition()->m_comment, "");
  EXPECT_EQ(record.Current()->m_type, GameNodeType::kVariationStart);
  EXPECT_EQ(record.OpenVariation(), 1) << "a variation start has no move to vary";
}

// An error on the main line closes it: further moves are refused, and the unread text is kept as
// the comment of the error node. The record takes over the CPgnError and writes the node's number
// into it, which ties the two together.
TEST(GameRecord, MainLineErrorEndsTheMainLine) {
  CGameRecord record;
  Build(record, "e2e4 e7e5");
  auto error = std::make_unique<CPgnError>();
  error->m_code = 16;
  CGameNode* node = record.AddErrorNode(std::move(error));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_type, GameNodeType::kMainError);
  EXPECT_EQ(node->m_error->m_nodeKey, node->Number());
  EXPECT_EQ(record.NodeOfNumber(node->Number()), nullptr) << "error nodes are not in the node map";
  EXPECT_EQ(record.ErrorNodeOfNumber(node->Number()), node);
  EXPECT_FALSE(record.AddMove(Sq("g1"), Sq("f3"), 3, EPiece::kEmpty));
  record.AppendTextToLastError("Nf3 Nc6");
  EXPECT_EQ(node->m_position.m_comment, "Nf3 Nc6");
  EXPECT_TRUE(record.HasErrors());
  EXPECT_EQ(record.FirstErrorRecord(), node->m_error.get());
  // One call stores the end offset of the game in the record and in its error.
  record.MarkErrors(1234);
  EXPECT_EQ(record.EndOffset(), 1234u);
  EXPECT_EQ(node->m_error->m_gameEnd, 1234u);

  // The ways to the end of the game stop at the last real move, e5 (2), not at the error node
  // behind it, and the error does not count as an expected next move or as a ply.
  record.GoToStart();
  EXPECT_TRUE(record.EndOfGame());
  EXPECT_EQ(record.CurrentNumber(), 2);
  record.GoToStart();
  EXPECT_TRUE(record.LastMove());
  EXPECT_EQ(record.CurrentNumber(), 2);
  EXPECT_EQ(record.LastMainNumber(), 2);
  EXPECT_EQ(record.ExpectedNextMove(), nullptr);
  EXPECT_EQ(record.MainLinePlyCount(), 2);
}

// The script leaves its bracket open, so the error falls inside the variation at depth 1. Closing
// still adds an end marker behind the error and returns to e4, where the main line takes its next
// move. The error is found as the record's first, but not as a main-line error.
TEST(GameRecord, VariationErrorKeepsTheMainLineOpen) {
  CGameRecord record;
  Build(record, "e2e4 (");
  CGameNode* node = record.AddErrorNode(std::make_unique<CPgnError>());
  EXPECT_EQ(node->m_type, GameNodeType::kVariationError);
  EXPECT_EQ(node->m_depth, 1);
  ASSERT_NE(record.CloseVariation(), nullptr);
  EXPECT_EQ(record.CurrentNumber(), 1);
  EXPECT_TRUE(record.AddMove(Sq("e7"), Sq("e5"), 2, EPiece::kEmpty));
  EXPECT_EQ(record.FirstMainError(), nullptr);
  EXPECT_EQ(record.FirstErrorRecord(), node->m_error.get());
  EXPECT_EQ(node->m_next->m_type, GameNodeType::kVariationEnd);
}

TEST(GameRecord, AnswersQueriesAboutNodes) {
  CGameRecord record;
  Build(record, kTwoVariations);
  EXPECT_TRUE(record.IsNextOf(3, 4));
  // Node 3 replaces move 1 and does not follow it; being an alternative does not count as being
  // next. A number without a node, such as 99, gives false.
  EXPECT_FALSE(record.IsNextOf(1, 3));
  EXPECT_FALSE(record.IsNextOf(4, 99));

  record.GoToNumber(0);
  // From the root the search covers the variations of the coming move, so c4 is found as node 7,
  // while e4, the main move itself, is not.
  EXPECT_EQ(record.FindVariationMove(Sq("c2"), Sq("c4")), record.NodeOfNumber(7));
  EXPECT_EQ(record.FindVariationMove(Sq("e2"), Sq("e4")), nullptr);
  ASSERT_NE(record.ExpectedNextMove(), nullptr);
  EXPECT_EQ(record.ExpectedNextMove()->m_to, Sq("e4"));
  EXPECT_FALSE(record.AtEndOfLine());

  record.GoToNumber(3);
  EXPECT_FALSE(record.WhiteToMove());
  record.GoToNumber(4);
  // The end marker behind d5 is no move: the line counts as ended and no next move is expected.
  EXPECT_TRUE(record.AtEndOfLine());
  EXPECT_EQ(record.ExpectedNextMove(), nullptr);
  EXPECT_TRUE(record.WhiteToMove());
  record.GoToNumber(9);
  EXPECT_TRUE(record.AtEndOfLine());
  EXPECT_TRUE(record.WhiteToMove());

  // Node 3 was current earlier in this test, yet after GoToStart and two NextMove calls, to 1 and
  // 9, it does not count as seen. An unknown number is simply not seen.
  record.GoToStart();
  record.NextMove();
  record.NextMove();
  EXPECT_TRUE(record.SeenOfNumber(1));
  EXPECT_TRUE(record.SeenOfNumber(9));
  EXPECT_FALSE(record.SeenOfNumber(3));
  EXPECT_FALSE(record.SeenOfNumber(1000));
  record.ClearSeenFlags();
  EXPECT_FALSE(record.SeenOfNumber(1));
  EXPECT_FALSE(record.GoToNumber(1000));
}

// Fills each node with data before Reset, so that anything surviving in reused nodes shows up when
// the same script is built again.
TEST(GameRecord, ResetGivesAFreshGame) {
  CGameRecord record;
  Build(record, kNested);
  for (CGameNode& node : record.TextOrder()) {
    node.m_position.m_comment = "a comment too long to lie inside the string";
    node.m_position.m_glyph = 3;
    node.m_position.m_arrows.emplace_back(1, 2);
  }
  // With an error in the record, the checks after Reset also prove that the error list and flag
  // are cleared.
  record.AddErrorNode(std::make_unique<CPgnError>());
  record.Reset();
  EXPECT_EQ(record.CurrentNumber(), 0);
  EXPECT_EQ(record.NextNumber(), 1);
  EXPECT_FALSE(record.HasErrors());
  EXPECT_TRUE(record.Errors().empty());
  EXPECT_EQ(record.NodeOfNumber(5), nullptr);
  EXPECT_TRUE(record.IsFresh());
  // The next game's nodes, made where the last game's were, start empty.
  Build(record, kNested);
  for (const CGameNode& node : record.TextOrder()) {
    EXPECT_TRUE(node.m_position.m_comment.empty()) << node.Number();
    EXPECT_EQ(node.m_position.m_glyph, 0) << node.Number();
    EXPECT_TRUE(node.m_position.m_arrows.empty()) << node.Number();
    EXPECT_EQ(node.m_error, nullptr) << node.Number();
  }
}

struct ArrowCase {
  const char* name;
  const char* text;
  std::vector<std::pair<int, int>> arrows;
};

TEST(GameRecord, ReadsArrowText) {
  // One character more than the longest field accepted by the table below.
  const std::string longField(34, '1');
  const std::vector<ArrowCase> cases = {
      {"pairs", "12,28;52,36;", {{12, 28}, {52, 36}}},
      {"a pair without its semicolon is dropped", "1,2;3,4", {{1, 2}}},
      {"empty", "", {}},
      {"field of 33 characters", "000000000000000000000000000000012,5;", {{12, 5}}},
  };
  // A semicolon completes a pair: "1,2;3,4" gives the first pair and drops the second. Leading
  // zeros do not change a value, so the long field reads as 12.
  for (const ArrowCase& c : cases) {
    CGameRecord record;
    record.SetArrows(c.text);
    std::vector<std::pair<int, int>> got;
    for (const CArrow& arrow : record.CurrentPosition()->m_arrows) got.emplace_back(arrow.m_from, arrow.m_to);
    EXPECT_EQ(got, c.arrows) << c.name;
  }
  CGameRecord record;
  record.SetArrows("1,2;" + longField + ",3;4,5;");
  // Reading stops at the long field instead of skipping it: "1,2" stays, and "4,5" behind it is
  // not read although it is well formed.
  EXPECT_EQ(record.CurrentPosition()->m_arrows.size(), 1u) << "a field longer than 33 characters ends the list";
  record.AppendArrows("7,8;");
  EXPECT_EQ(record.CurrentPosition()->m_arrows.size(), 2u);
  record.SetArrows("9,10;");
  ASSERT_EQ(record.CurrentPosition()->m_arrows.size(), 1u) << "setting replaces";
  EXPECT_EQ(record.CurrentPosition()->m_arrows[0], CArrow(9, 10));
}

// Code that called itself once per level would need 20000 nested calls here, and could run out of
// stack while building, walking or destroying the tree.
TEST(GameRecord, SurvivesVariationsNestedThousandsDeep) {
  CGameRecord record;
  const int depth = 20000;
  ASSERT_TRUE(record.AddMove(Sq("e2"), Sq("e4"), 1, EPiece::kEmpty));
  for (int i = 0; i < depth; ++i) {
    ASSERT_EQ(record.OpenVariation(), 0);
    // Each move replaces the one before it, so all are given ply 1. Alternating c4 and d4 keeps a
    // move different from the one it replaces.
    ASSERT_TRUE(record.AddMove(Sq(i % 2 ? "d2" : "c2"), Sq(i % 2 ? "d4" : "c4"), 1, EPiece::kEmpty));
  }
  EXPECT_EQ(record.VariationDepth(), depth);
  EXPECT_EQ(record.Current()->m_depth, depth);
  for (int i = 0; i < depth; ++i) ASSERT_NE(record.CloseVariation(), nullptr);
  EXPECT_EQ(record.CurrentNumber(), 1);
  const CTextOrder<CGameNode> text = record.TextOrder();
  // The root and e4 make 2 nodes, and each level adds a start marker, a move and an end marker: 2
  // + 3 * 20000 = 60002.
  EXPECT_EQ(std::distance(text.begin(), text.end()), 2 + 3 * depth);
  record.GoToNumber(record.NextNumber() - 2);  // the innermost move
  EXPECT_TRUE(record.NextMove());
  EXPECT_EQ(record.CurrentNumber(), 1);
}

}  // namespace
}  // namespace tarvolen
