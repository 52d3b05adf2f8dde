/*
 * Tests the editing of marks and arrows on a board and the outlines by which arrows are drawn.
 * Commands typed as text, such as "e4=x" or "e2-e4", go to an edit object that was loaded from a
 * position; crosses and discs are held as 64-bit sets with a bit per square, arrows as a list in
 * order of entry. The edit works on its own data, and ApplyTo writes the result to a position. The
 * geometry tests are separate and compare computed points with fixed ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/position.h"
#include "edit/adornedit.h"
#include "edit/arrowgeometry.h"
#include "squarename.h"

namespace tarvolen {
namespace {

using test::Sq;
// The one must be 64 bits wide before the shift, as square numbers go up to 63.
std::uint64_t Bit(const char* name) { return std::uint64_t{1} << Sq(name); }

// The pieces matter here: an arrow takes its start piece from the loaded position, a white pawn
// for e2-e4 and 0 for the empty e4.
CAdornEdit StandardEdit() {
  CPosition position;
  position.SetStandardStart();
  CAdornEdit edit;
  edit.Load(position);
  return edit;
}

struct CommandCase {
  const char* name;
  std::vector<std::string> commands;
  // Runs parallel to the commands and is read with the same index, so it needs an entry for each
  // of them.
  std::vector<bool> accepted;
  std::uint64_t crosses;
  std::uint64_t discs;
  std::vector<std::pair<std::string, int>> arrows;  // "e2e4", start piece
};

std::vector<CommandCase> Cases() {
  // A second cross on e4 takes the first away, whereas a disc replaces it. "e2-" removes the
  // latest arrow that starts on e2, not the latest of all: e2-e3 goes, while the newer g1-f3
  // stays. An arrow from a square to itself does the same as the lone dash.
  return {
      {"CrossThenDiscReplaces", {"e4=x", "e4=."}, {true, true}, 0, Bit("e4"), {}},
      {"CrossTwiceAnyCase", {"e4=x", "e4=X"}, {true, true}, 0, 0, {}},
      {"EmptyMarkClears", {"e4=x", "d4=.", "e4=", "d4 =  "}, {true, true, true, true}, 0, 0, {}},
      {"SpacesAroundSeparator", {"e4 =  x"}, {true}, Bit("e4"), 0, {}},
      {"UpperCaseSquareRefused", {"E4=x"}, {false}, 0, 0, {}},
      {"UnknownMarkRefused", {"e4=o", "i9=x", "e4"}, {false, false, false}, 0, 0, {}},
      {"ArrowTwiceGivesOne", {"e2-e4", "e2-e4"}, {true, true}, 0, 0, {{"e2e4", PieceCode(EPiece::kWhitePawn)}}},
      {"ArrowFromEmptySquare", {"e4 - e5"}, {true}, 0, 0, {{"e4e5", 0}}},
      {"DashAloneRemovesLatest",
       {"e2-e4", "e2-e3", "g1-f3", "e2-"},
       {true, true, true, true},
       0,
       0,
       {{"e2e4", PieceCode(EPiece::kWhitePawn)}, {"g1f3", PieceCode(EPiece::kWhiteKnight)}}},
      {"SameSquareRemovesLatest", {"e2-e4", "e2-e2"}, {true, true}, 0, 0, {}},
      {"RemoveWithNoArrowIsHarmless", {"a1-"}, {true}, 0, 0, {}},
      {"BadArrowRefused", {"-e4", "e2-e9", "e2e4"}, {false, false, false}, 0, 0, {}},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class AdornCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(AdornCommandTest, CommandsChangeMarksAndArrows) {
  const CommandCase& c = GetParam();
  CAdornEdit edit = StandardEdit();
  for (size_t i = 0; i < c.commands.size(); ++i) EXPECT_EQ(edit.Command(c.commands[i]), c.accepted[i]) << c.commands[i];
  EXPECT_EQ(edit.Crosses(), c.crosses);
  EXPECT_EQ(edit.Discs(), c.discs);
  ASSERT_EQ(edit.Arrows().size(), c.arrows.size());
  for (size_t i = 0; i < c.arrows.size(); ++i) {
    EXPECT_EQ(edit.Arrows()[i].m_from, Sq(c.arrows[i].first.c_str()));
    // The name holds both squares in four characters, so "e2e4" read from its third character on
    // gives e4.
    EXPECT_EQ(edit.Arrows()[i].m_to, Sq(c.arrows[i].first.c_str() + 2));
    EXPECT_EQ(edit.Arrows()[i].m_startPiece, c.arrows[i].second);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, AdornCommandTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(AdornEdit, ClearResetAndApply) {
  CPosition position;
  position.SetStandardStart();
  position.m_highlightSet1 = Bit("d4");
  position.m_arrows.push_back(CArrow(Sq("a1"), Sq("a8")));
  CAdornEdit edit;
  edit.Load(position);
  edit.ToggleMark(Sq("e5"), CAdornEdit::kToolDisc);
  edit.ArrowGesture(Sq("b1"), Sq("c3"));
  edit.Reset();  // the sets go back, the arrows stay
  EXPECT_EQ(edit.Crosses(), Bit("d4"));
  EXPECT_EQ(edit.Discs(), 0u);
  EXPECT_EQ(edit.Arrows().size(), 2u);
  edit.Clear();
  // The target starts with the cross on d4 and the arrow a1-a8, so empty results show that ApplyTo
  // replaces the old marks and does not add to them.
  CPosition target = position;
  edit.ApplyTo(target);
  EXPECT_EQ(target.m_highlightSet1, 0u);
  EXPECT_TRUE(target.m_arrows.empty());
}

struct GeometryCase {
  const char* name;
  const char* from;
  const char* to;
  // Index 4 stands for squares of 50 pixels and index 1 for 32: there the centre of e2 lies at 4.5
  // * 32 = 144 and 6.5 * 32 = 208.
  int sizeIndex;
  bool reversed;
  int startPiece;
  // The order counts in the comparison: the tip, a head corner, four shaft points, then the other
  // head corner.
  CArrowGeometry::Outline points;
};

// Points worked out by hand from the size table and the stepping rule.
std::vector<GeometryCase> GeometryCases() {
  // In the diagonal row the tip is (375, 25), and 11 steps back along the axis is (364, 36). Four
  // steps to either side give the shaft points (368, 40) and (360, 32), nine steps the head
  // corners (373, 45) and (355, 27).
  return {
      // a1 (25, 375) to c1 (125, 375) on 50-pixel squares: a head 15 long
      // reaching 10 to each side of the axis, a shaft 10 wide.
      {"RankArrowOnFiftyPixels",
       "a1",
       "c1",
       4,
       false,
       0,
       {{{125, 375}, {110, 385}, {110, 380}, {25, 380}, {25, 370}, {110, 370}, {110, 365}}}},
      // Reversed, e2 is drawn at (175, 75) and e4 at (175, 175): down the screen.
      {"ReversedBoardPointsDown",
       "e2",
       "e4",
       4,
       true,
       0,
       {{{175, 175}, {165, 160}, {170, 160}, {170, 75}, {180, 75}, {180, 160}, {185, 160}}}},
      // With a piece on e2 (144, 208) the start moves 16 - 2 pixels toward e4.
      {"PieceMovesStartToItsSquaresEdge",
       "e2",
       "e4",
       1,
       false,
       PieceCode(EPiece::kWhitePawn),
       {{{144, 144}, {150, 153}, {147, 153}, {147, 194}, {141, 194}, {141, 153}, {138, 153}}}},
      // Diagonal: head 10 + 1 steps back, sides 3 + 1 and 3 + 5 + 1 steps.
      {"DiagonalOnFiftyPixels",
       "a1",
       "h8",
       4,
       false,
       0,
       {{{375, 25}, {373, 45}, {368, 40}, {29, 379}, {21, 371}, {360, 32}, {355, 27}}}},
  };
}

TEST(ArrowGeometry, OutlinesFollowTheSizeTableAndStepRule) {
  for (const GeometryCase& c : GeometryCases()) {
    SCOPED_TRACE(c.name);
    CArrow arrow(Sq(c.from), Sq(c.to));
    // Set by hand, as an arrow made from two squares has no board to take the piece from.
    arrow.m_startPiece = c.startPiece;
    EXPECT_EQ(CArrowGeometry::Compute(arrow, c.sizeIndex, c.reversed), c.points);
  }
}

}  // namespace
}  // namespace tarvolen
