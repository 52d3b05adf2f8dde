/*
 * Tests how the drawing commands in a PGN comment are split from its text. Parse turns the items
 * of [%csl ...] into coloured squares and those of [%cal ...] into coloured arrows, while
 * DisplayText returns what is left for the reader. Both get the same comment in each case, so what
 * one takes as a mark the other must leave out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "pgn/commentmarks.h"
#include "squarename.h"

namespace tarvolen {
namespace {

using test::Sq;

struct MarksCase {
  const char* name;
  std::string comment;
  std::vector<CMarkedSquare> squares;
  std::vector<std::pair<std::string, char>> arrows;  // "e2e4", colour letter
  std::string shown;
};

std::vector<MarksCase> Cases() {
  // In the malformed row X is no colour, z9 no square and d44 too long, but Ga1 counts despite the
  // blanks round it. Among the arrows Ge2 lacks a target and Ge2e2 goes nowhere, so e2e4 alone
  // remains. Bad items vanish from the shown text too, whereas an unclosed command stays in it.
  return {
      {"NoCommand", "Just a comment", {}, {}, "Just a comment"},
      {"SquaresOnly", "[%csl Gd4,Re5]", {{Sq("d4"), 'G'}, {Sq("e5"), 'R'}}, {}, ""},
      {"ArrowsOnly", "[%cal Ge2e4,Rd7d5]", {}, {{"e2e4", 'G'}, {"d7d5", 'R'}}, ""},
      {"TextAroundBoth", "Central. [%csl Yd4][%cal Bg1f3] Then Nf3",
       {{Sq("d4"), 'Y'}},
       {{"g1f3", 'B'}},
       "Central. Then Nf3"},
      {"OtherCommandsStay", "[%clk 0:05:00] [%csl Gd4] ok", {{Sq("d4"), 'G'}}, {}, "[%clk 0:05:00] ok"},
      {"MalformedItemsSkipped", "[%csl Xd4,Gz9,Gd44, Ga1 ] [%cal Ge2,Ge2e2,Ge2e4]",
       {{Sq("a1"), 'G'}},
       {{"e2e4", 'G'}},
       ""},
      {"UnclosedCommandIsText", "see [%cal Ge2e4", {}, {}, "see [%cal Ge2e4"},
      {"LowerCaseColour", "[%cal re2e4]", {}, {{"e2e4", 'r'}}, ""},
  };
}

void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class CommentMarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(CommentMarksTest, ParsesMarksAndShowsTheRest) {
  const MarksCase& c = GetParam();
  const CCommentMarks marks = CCommentMarks::Parse(c.comment);
  EXPECT_EQ(marks.m_squares, c.squares);
  ASSERT_EQ(marks.m_arrows.size(), c.arrows.size());
  for (size_t i = 0; i < c.arrows.size(); ++i) {
    EXPECT_EQ(marks.m_arrows[i].m_from, Sq(c.arrows[i].first.c_str()));
    EXPECT_EQ(marks.m_arrows[i].m_to, Sq(c.arrows[i].first.c_str() + 2));
    EXPECT_EQ(marks.m_arrows[i].m_fillColour, CCommentMarks::ColourOf(c.arrows[i].second));
    // The parser sees text and no board, so the start piece remains 0.
    EXPECT_EQ(marks.m_arrows[i].m_startPiece, 0);
  }
  EXPECT_EQ(CCommentMarks::DisplayText(c.comment), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Comments, CommentMarksTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

TEST(CommentMarksColours, FourDistinctColoursAndNoneForOtherLetters) {
  const std::vector<std::uint32_t> colours = {CCommentMarks::ColourOf('G'), CCommentMarks::ColourOf('R'),
                                              CCommentMarks::ColourOf('Y'), CCommentMarks::ColourOf('B')};
  for (size_t i = 0; i < colours.size(); ++i) {
    // Zero is the answer for a letter without a colour, so no real colour may have that value.
    EXPECT_NE(colours[i], 0u);
    for (size_t j = i + 1; j < colours.size(); ++j) EXPECT_NE(colours[i], colours[j]);
  }
  EXPECT_EQ(CCommentMarks::ColourOf('X'), 0u);
}

}  // namespace
}  // namespace tarvolen
