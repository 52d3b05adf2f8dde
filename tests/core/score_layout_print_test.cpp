#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagram/diagramtext.h"
#include "pgn/gameheader.h"
#include "score/scorelayout.h"
#include "score_layout_support.h"

namespace tarvolen {
namespace {

using testing::CFixedMeasurer;
using testing::CGameBuilder;
using testing::DescribeLines;

// Printing: left margin 0 (White column at 35), Black column fixed at 100,
// right edge 200, full diagrams, heading gap only after a heading.
constexpr int kBlackOrigin = 100;
constexpr int kRightEdge = 200;

// The position after 1. e4 in the default diagram mapping, for a node.
std::vector<std::string> DiagramAfterE4(int node) {
  const std::vector<std::string> texts = {
      "16@0',--------.'", "17@0'8rsbdklnt|'", "17@0'7wpwpwpwp|'", "17@0'6*+*+*+*+|'",
      "17@0'5+*+*+*+*|'", "17@0'4*+*+P+*+|'", "17@0'3+*+*+*+*|'", "17@0'2PWPW*WPW|'",
      "17@0'1TNLQGBSR|'", "18@0'{!\"#$%&'(}'",
  };
  std::vector<std::string> lines;
  for (const std::string& text : texts) lines.push_back(text + "#" + std::to_string(node));
  return lines;
}

struct PrintCase {
  const char* name;
  std::function<void(CGameBuilder&)> build;
  std::vector<std::string> lines;  // before the result line
  bool hasDiagramFont = true;
};

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

const std::vector<PrintCase> kPrintCases = {
    {"TextDiagramWithCentredCaption",
     [](CGameBuilder& g) { g.Move("e2e4").Diagram().Move("e7e5").Move("g1f3"); },
     // The border is 10 x 20 = 200 wide and "1. e4" 5 x 6 = 30: the caption
     // stands (200 - 30) / 2 = 85 in.
     Join(Join({"21@0'1.'#1 3@35'e4'#1|8"}, DiagramAfterE4(1)),
          {"19@85'1. e4'#-1", "21@0'1.'#2 22@35'...'#2|8 3@100'e5'#2|9", "21@0'2.'#3 3@35'Nf3'#3|8"})},

    {"TextDiagramAfterAVariationMove",
     [](CGameBuilder& g) { g.Move("d2d4").Open().Move("e2e4").Diagram().Move("e7e5").Close(); },
     // The variation goes on below the diagram and its caption.
     Join(Join({"21@0'1.'#1 3@35'd4'#1|8", "12@0'( '#2 11@12'1. '#3 5@30'e4'#3 14@42' '#3"},
               DiagramAfterE4(3)),
          {"19@85'1. e4'#-1", "5@0'e5'#4 14@12' '#4 13@18') '#5"})},

    {"NoDiagramFontLeavesMarks",
     [](CGameBuilder& g) { g.Move("e2e4").Diagram().Move("e7e5").Diagram(); },
     {"21@0'1.'#1 3@35'e4'#1|8 15@56''#1 3@100'e5'#2|9 15@121+21''#2"},
     false},

    {"StampsAreCutAtTheRightEdge",
     [](CGameBuilder& g) {
       g.Move("e2e4").Stamp("abcdefghij").Move("e7e5").Stamp("abcdefghijklmnopqrst").Move("g1f3");
     },
     // White: the stamp at 63 keeps the prefix p with 63 + 100 + 5 |p| <= 200.
     // Black: offset 21 keeps the prefix with 21 + 100 + 5 |p| <= 200.
     {"21@0'1.'#1 3@35'e4'#1|8 10@63'abcdefg'#1 3@100'e5'#2|9 10@121+21'abcdefghijklmno'#2",
      "21@0'2.'#3 3@35'Nf3'#3|8"}},
};

TEST(ScoreLayoutPrint, PrintedLinesItemByItem) {
  for (const PrintCase& row : kPrintCases) {
    SCOPED_TRACE(row.name);
    CGameBuilder game;
    row.build(game);
    CGameHeader header;
    CDiagramText diagram;
    CScoreSource source;
    source.m_record = &game.m_record;
    source.m_header = &header;
    source.m_diagramText = &diagram;
    CFixedMeasurer measurer;
    measurer.m_hasDiagramFont = row.hasDiagramFont;
    CScoreLayout layout;
    layout.Layout(measurer, source, 0, kBlackOrigin, kRightEdge, true, false);
    std::vector<std::string> lines = DescribeLines(layout);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "6@0'*'#-1");
    lines.pop_back();
    EXPECT_EQ(lines, row.lines);
  }
}

TEST(ScoreLayoutPrint, DiagramLinesCarryDiagramFontHeight) {
  CGameBuilder game;
  game.Move("e2e4").Move("e7e5").Diagram();
  CGameHeader header;
  CDiagramText diagram;
  CScoreSource source;
  source.m_record = &game.m_record;
  source.m_header = &header;
  source.m_diagramText = &diagram;
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Layout(measurer, source, 0, kBlackOrigin, kRightEdge, true, false);
  const std::vector<std::string> lines = DescribeLines(layout);
  ASSERT_EQ(lines.size(), 13u);  // moves, 10 diagram lines, caption, result
  EXPECT_EQ(lines[0], "21@0'1.'#1 3@35'e4'#1|8 3@100'e5'#2|9");
  // "1...e5" is 6 x 6 = 36 wide: (200 - 36) / 2 = 82.
  EXPECT_EQ(lines[11], "19@82'1...e5'#-1");
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(layout.Lines()[i].m_maxHeight, 22);
    EXPECT_EQ(layout.Lines()[i].m_maxAscent, 18);
  }
}

TEST(ScoreLayoutPrint, BlackColumnOriginAndWidth) {
  // The same game in the window (origin open) and printed (origin fixed).
  CGameBuilder game;
  game.Move("e2e4").Stamp("ab").Move("e7e5").Stamp("xyz").Move("g1f3").Move("b8c6");
  CGameHeader header;
  CScoreSource source;
  source.m_record = &game.m_record;
  source.m_header = &header;
  CFixedMeasurer measurer;

  CScoreLayout window;
  window.Layout(measurer, source, 5, -1, 400, false, true);
  // 40 + 3 x 7 + widest White stamp extent (7 + 7 + 10) + widest White move (Nf3, 21).
  EXPECT_EQ(window.BlackColumnOrigin(), 106);
  // Widest Black move (Nc6, 21) + widest Black stamp extent (7 + 7 + 15).
  EXPECT_EQ(window.BlackColumnWidth(), 50);
  EXPECT_EQ(DescribeLines(window)[1],
            "21@5'1.'#1 3@40'e4'#1|8 10@68'ab'#1 3@106'e5'#2|9 10@134+28'xyz'#2");

  CScoreLayout printed;
  printed.Layout(measurer, source, 0, kBlackOrigin, kRightEdge, true, false);
  EXPECT_EQ(printed.BlackColumnOrigin(), 101);
  EXPECT_EQ(printed.BlackColumnWidth(), 50);
  EXPECT_EQ(DescribeLines(printed)[0],
            "21@0'1.'#1 3@35'e4'#1|8 10@63'ab'#1 3@100'e5'#2|9 10@128+28'xyz'#2");
}

}  // namespace
}  // namespace tarvolen
