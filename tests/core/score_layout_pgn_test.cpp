#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gameio/pgnreader.h"
#include "gameio/readeachgame.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "pgn/pgntokenizer.h"
#include "score/scorelayout.h"
#include "score_layout_support.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

using testing::CFixedMeasurer;
using testing::DescribeLines;

CNagTable ShippedGlyphTexts() {
  CNagTable table;
  table.LoadFromFile(test::DataPath("NAG.TXT"));
  return table;
}

// Reads every game of a tokenizer's text and hands each to a visitor.
int ForEachGame(CPgnTokenizer& tokenizer,
                const std::function<void(const CGameHeader&, const CGameRecord&)>& visit) {
  return ReadEachGame(tokenizer, [&visit](CGameHeader& header, CGameRecord& record) { visit(header, record); });
}

struct PgnCase {
  const char* name;
  const char* pgn;
  std::vector<std::string> lines;
};

// Games read by the PGN reader and laid out in the window (left margin 5,
// Black column open, right edge 400, heading gap always).
const std::vector<PgnCase> kPgnCases = {
    {"VariationAndComment",
     "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {good} Nc6 *",
     {"2@5''#-1", "21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5 14@95' '#5 "
      "13@101') '#6",
      "21@5'2.'#7 3@40'Nf3'#7|8", "4@5'good'#7", "21@5'2.'#8 22@40'...'#8|8 3@82'Nc6'#8|9",
      "6@5'*'#-1"}},

    {"ErrorsInAVariationAndOnTheMainLine",
     "[Result \"*\"]\n1. e4 e5 (1... c5 2. Nf3 Zz9 3. d4) 2. Nf3 Nc6 3. Bb5 Qx9 a6 *",
     // The error in the variation takes the rest of the variation's text;
     // the one on the main line ends it. Its mark shares the line of the
     // move before it (the window draws it below).
     {"2@5''#-1", "21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5 14@95' '#5 "
      "25@101''#6 4@118'd4'#6 13@130') '#7",
      "21@5'2.'#8 3@40'Nf3'#8|8 3@82'Nc6'#9|9", "21@5'3.'#10 3@40'Bb5'#10|8 25@5''#11",
      "4@5'Qx9 a6 '#11", "6@5'*'#-1"}},

    {"GlyphsFromTheShippedTable",
     "[Result \"1-0\"]\n1. e4 $3 e5 $20 2. Qh5 $7 1-0",
     {"2@5''#-1", "21@5'1.'#1 3@40'e4!!'#1|8 3@89'e5'#2|9",
      "7@5'$ White has a crushing advantage (Black should resign)'#2",
      "21@5'2.'#3 3@40'Qh5'#3|8", "7@5'$ forced move (all others lose quickly)'#3",
      "6@5'1-0'#-1"}},

    {"EvaluationAndClockCommandsShowTheirValues",
     "1. e4 { [%eval 0.35] [%clk 1:30:05] } e5 { [%eval #-3] [%emt 0:00:12] } *",
     // In the comment font, with the command names left out.
     {"2@5''#-1", "21@5'1.'#1 3@40'e4'#1|8", "4@5' +0.35 1:30:05 '#1", "21@5'1.'#2 22@40'...'#2|8 3@75'e5'#2|9",
      "4@5' #-3 (0:00:12) '#2", "6@5'*'#-1"}},
};

TEST(ScoreLayoutPgn, GamesReadFromPgnText) {
  const CNagTable glyphTexts = ShippedGlyphTexts();
  for (const PgnCase& row : kPgnCases) {
    SCOPED_TRACE(row.name);
    CGameHeader header;
    CGameRecord record;
    CPgnReader reader(header, record);
    reader.LoadGameFromText(row.pgn);
    CScoreSource source;
    source.m_record = &record;
    source.m_header = &header;
    source.m_nagTable = &glyphTexts;
    CFixedMeasurer measurer;
    CScoreLayout layout;
    layout.Layout(measurer, source, 5, -1, 400, false, true);
    EXPECT_EQ(DescribeLines(layout), row.lines);
  }
}

TEST(ScoreLayoutPgn, SampleLibraryGamesAreWellFormed) {
  const CNagTable glyphTexts = ShippedGlyphTexts();
  CPgnTokenizer tokenizer;
  ASSERT_TRUE(tokenizer.Open(test::DataPath("classics.pgn")));
  const CFixedMeasurer measurer;
  int number = 0;
  const int games = ForEachGame(tokenizer, [&](const CGameHeader& header, const CGameRecord& record) {
    ++number;
    SCOPED_TRACE("game " + std::to_string(number));
    CScoreSource source;
    source.m_record = &record;
    source.m_header = &header;
    source.m_nagTable = &glyphTexts;
    for (int rightEdge : {150, 400}) {
      CScoreLayout layout;
      layout.Layout(measurer, source, 5, -1, rightEdge, false, true);
      testing::ExpectWellFormed(layout, record, measurer, 5, rightEdge);
      if (number != 1 || rightEdge != 400) continue;
      // The first game: its opening comment, then the moves with the Black
      // column after the widest White move, "Qb8+!!" (42).
      const std::vector<std::string> lines = DescribeLines(layout);
      ASSERT_GE(lines.size(), 5u);
      EXPECT_EQ(lines[1], "20@5'Played in a box at the opera house during a performance.'#0");
      EXPECT_EQ(lines[2], "2@5''#-1");
      EXPECT_EQ(lines[3], "21@5'1.'#1 3@40'e4'#1|8 3@103'e5'#2|9");
      EXPECT_EQ(lines[5], "21@5'3.'#5 3@40'd4'#5|8 3@103'Bg4?'#6|9");
      EXPECT_EQ(lines.back(), "6@5'1-0'#-1");
    }
  });
  EXPECT_EQ(games, 10);
}

// Lichess studies shipped with pychess: real games with long comments, deep
// variations, set-up positions and a few faulty variations.
TEST(ScoreLayoutPgn, LichessStudiesAreWellFormed) {
  const std::filesystem::path folder = "/usr/share/pychess/learn";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "pychess is not installed";
  const CNagTable glyphTexts = ShippedGlyphTexts();
  const CFixedMeasurer measurer;
  int games = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".pgn") continue;
    CPgnTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(entry.path().string()));
    int number = 0;
    games += ForEachGame(tokenizer, [&](const CGameHeader& header, const CGameRecord& record) {
      SCOPED_TRACE(entry.path().string() + " game " + std::to_string(++number));
      CScoreSource source;
      source.m_record = &record;
      source.m_header = &header;
      source.m_nagTable = &glyphTexts;
      CScoreLayout layout;
      layout.Layout(measurer, source, 5, -1, 300, false, true);
      testing::ExpectWellFormed(layout, record, measurer, 5, 300);
    });
  }
  EXPECT_GT(games, 0);
}

}  // namespace
}  // namespace tarvolen
