/*
 * Tests the clock and evaluation commands that PGN comments carry, such as [%clk 1:30:05] and
 * [%eval 0.35]. A table of comments is run through the parser and the display text, checking both
 * the values found and what the reader sees in place of the commands. A last test sends a game
 * through reader, writer and reader again and compares its comments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "game/gamerecord.h"
#include "pgn/clockevalmarks.h"
#include "pgn/gameheader.h"

namespace tarvolen {
namespace {

// eval is in hundredths of a pawn, or the number of moves to mate when mate is set, negative when
// it favours Black. clock and elapsed are in seconds, with -1 for none.
struct MarksCase {
  const char* name;
  std::string comment;
  bool hasEval;
  bool mate;
  long eval;
  long clock;
  long elapsed;
  std::string shown;
};

// Worked values: 1:30:05 is 3600 + 1800 + 5 = 5405 seconds, and 0.125 is 12.5 hundredths, rounded
// to 13. Tenths of a second are dropped from the value, 9.7 giving 9, but stay in the shown text.
// A malformed command gives no value and is shown as written.
std::vector<MarksCase> Cases() {
  return {
      {"NoCommand", "Just a comment", false, false, 0, -1, -1, "Just a comment"},
      {"LichessEvalAndClock", " [%eval 0.35] [%clk 1:30:05] ", true, false, 35, 5405, -1, " +0.35 1:30:05 "},
      {"NegativeEvalOneDecimal", "[%eval -1.2]", true, false, -120, -1, -1, "-1.20"},
      {"EvalRoundedToHundredths", "[%eval 0.125]", true, false, 13, -1, -1, "+0.13"},
      {"WholePawns", "[%eval +3]", true, false, 300, -1, -1, "+3.00"},
      {"DepthAfterComma", "[%eval 0.17,23]", true, false, 17, -1, -1, "+0.17"},
      {"BlackMates", "[%eval #-3]", true, true, -3, -1, -1, "#-3"},
      {"WhiteMates", "Crushing [%eval #5] indeed", true, true, 5, -1, -1, "Crushing #5 indeed"},
      {"ElapsedInParentheses", "[%emt 0:00:12]", false, false, 0, -1, 12, "(0:00:12)"},
      {"ClockWithTenths", "[%clk 0:00:09.7]", false, false, 0, 9, -1, "0:00:09.7"},
      {"MinutesAndSeconds", "[%clk 5:07]", false, false, 0, 307, -1, "5:07"},
      {"FirstOfEachKindCounts", "[%eval 1.00] [%eval 2.00]", true, false, 100, -1, -1, "+1.00 +2.00"},
      {"SquareMarksLeftAlone", "[%csl Gd4] [%clk 0:05:00]", false, false, 0, 300, -1, "[%csl Gd4] 0:05:00"},
      {"MalformedStayAsText", "[%eval abc] [%clk 1:75:00] [%clk 1::00] [%eval #1.5] [%eval]", false, false, 0, -1,
       -1, "[%eval abc] [%clk 1:75:00] [%clk 1::00] [%eval #1.5] [%eval]"},
      {"UnclosedStaysAsText", "see [%eval 0.35", false, false, 0, -1, -1, "see [%eval 0.35"},
      {"TooLongNumberRefused", "[%eval 12345678901234567890]", false, false, 0, -1, -1,
       "[%eval 12345678901234567890]"},
  };
}

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const MarksCase& c, std::ostream* os) { *os << c.name; }

class ClockEvalMarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(ClockEvalMarksTest, ParsesValuesAndShowsThemWithoutCommands) {
  const MarksCase& c = GetParam();
  const CClockEvalMarks marks = CClockEvalMarks::Parse(c.comment);
  EXPECT_EQ(marks.m_hasEval, c.hasEval);
  // Without an evaluation the other two fields are not compared, so the table's false and 0 are
  // just fillers there.
  if (c.hasEval) {
    EXPECT_EQ(marks.m_mate, c.mate);
    EXPECT_EQ(marks.m_eval, c.eval);
  }
  EXPECT_EQ(marks.m_clock, c.clock);
  EXPECT_EQ(marks.m_elapsed, c.elapsed);
  EXPECT_EQ(CClockEvalMarks::DisplayText(c.comment), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Comments, ClockEvalMarksTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

// Hours are written without padding, minutes and seconds with two digits, and a negative time is
// shown as zero.
TEST(ClockEvalMarks, ClockText) {
  EXPECT_EQ(CClockEvalMarks::ClockText(5405), "1:30:05");
  EXPECT_EQ(CClockEvalMarks::ClockText(59), "0:00:59");
  EXPECT_EQ(CClockEvalMarks::ClockText(-4), "0:00:00");
}

// Comments with these commands come back byte for byte through writing and
// reading, however the writer breaks its lines.
TEST(ClockEvalMarks, CommentsKeepTheirBytesThroughWriteAndRead) {
  const std::string pgn =
      "[Event \"Rated blitz game\"]\n[Result \"*\"]\n\n"
      "1. e4 { [%eval 0.18] [%clk 0:03:00] } 1... c5 { [%eval 0.25] [%clk 0:02:58.5] } "
      "2. Nf3 { A long note that runs past the end of a written line [%eval -1.2,19] [%emt 0:00:12] } "
      "2... d6 { [%eval #-3] } *\n";
  CGameHeader header;
  CGameRecord record;
  CPgnReader reader(header, record);
  reader.LoadGameFromText(pgn);
  std::vector<std::string> comments;
  // Following m_next from the node after the root visits the four moves in order, one comment
  // each.
  for (const CGameNode* node = record.Root()->m_next; node; node = node->m_next)
    comments.push_back(node->m_position.m_comment);
  ASSERT_EQ(comments.size(), 4u);
  // The spaces just inside the braces belong to the comment and must survive.
  EXPECT_EQ(comments[0], " [%eval 0.18] [%clk 0:03:00] ");
  EXPECT_EQ(comments[2], " A long note that runs past the end of a written line [%eval -1.2,19] [%emt 0:00:12] ");

  CPgnWriter writer;
  ASSERT_EQ(writer.WriteGame(header, record, "", kPgnModeOwn), 0);
  CGameHeader copyHeader;
  CGameRecord copy;
  CPgnReader copyReader(copyHeader, copy);
  copyReader.LoadGameFromText(writer.Text());
  size_t i = 0;
  for (const CGameNode* node = copy.Root()->m_next; node; node = node->m_next, ++i) {
    // Keeps comments[i] in range if the copy has more moves than the original; the check after the
    // loop catches a copy with fewer.
    ASSERT_LT(i, comments.size());
    EXPECT_EQ(node->m_position.m_comment, comments[i]) << "move " << i + 1;
  }
  EXPECT_EQ(i, comments.size());
}

}  // namespace
}  // namespace tarvolen
