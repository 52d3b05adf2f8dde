/*
 * Checks the lines that the layout makes of short games in the window, using a table whose rows
 * pair a move script with the expected lines. The test replays each script on a fresh builder,
 * hands record, header and glyph table to the layout through a source, and compares the described
 * lines as strings. The first and last must be the heading gap and the result; the row gives what
 * lies between. Expected positions rest on fixed character widths, so changing a width, margin or
 * column rule shifts numbers in many rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/scorelayout.h"
#include "score_layout_support.h"

namespace tarvolen {
namespace {

using testing::CFixedMeasurer;
using testing::CGameBuilder;
using testing::DescribeLines;

// Positions follow from the fixed measurer: left margin 5, "999. " is 35
// wide so the White column starts at 40, one space is 7 (MoveFont), and the
// Black column starts 3 spaces after the widest White move and stamp.
constexpr int kLeft = 5;
// Strings read kind@x'text'#node: here an empty item of kind 2 at the left margin, with -1 because
// it belongs to no move. Main-line moves add |8 in the White column or |9 in the Black one. A
// further +21, as in 96+21, is the offset inside the Black column: 96 = 75 + 21.
constexpr const char* kGap = "2@5''#-1";
constexpr const char* kResult = "6@5'*'#-1";

// Glyphs 0 to 30 get a text, so 140 can serve as a glyph without one. Glyphs 3 and 6 have texts
// here too, yet their rows expect only the marks !! and ?! behind the move.
CNagTable GlyphTexts() {
  std::string text;
  for (int glyph = 0; glyph <= 30; ++glyph) {
    text += std::to_string(glyph) + (glyph == 20 ? " attack\n" : " glyph text\n");
  }
  CNagTable table;
  table.LoadFromText(text);
  return table;
}

struct WindowCase {
  const char* name;
  std::function<void(CGameBuilder&)> build;
  // The lines between the heading gap and the result.
  std::vector<std::string> moveLines;
  // The wrapping rows lower this to 100. Comments take 6 a character, so "aaaa bbbb cccc " ends at
  // 5 + 15 x 6 = 95 and stays, while "dddd" would reach 119 and moves down.
  int rightEdge = 400;
};

// Node numbers count the start and end of a variation as well as moves. In VariationAndComment e4
// and e5 are 1 and 2, the opening bracket 3, c5 and Nf3 4 and 5, the closing bracket 6, and the
// main line goes on with 7. A step inserted into a script therefore renumbers the nodes after it.
const std::vector<WindowCase> kWindowCases = {
    {"TwoLineGame",
     [](CGameBuilder& g) { g.Move("e2e4").Move("e7e5").Move("g1f3"); },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9", "21@5'2.'#3 3@40'Nf3'#3|8"}},

    {"VariationAndComment",
     [](CGameBuilder& g) {
       g.Move("e2e4").Move("e7e5").Open().Move("c7c5").Move("g1f3").Close();
       g.Move("g1f3").Comment("good").Move("b8c6");
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5 14@95' '#5 "
      "13@101') '#6",
      "21@5'2.'#7 3@40'Nf3'#7|8", "4@5'good'#7", "21@5'2.'#8 22@40'...'#8|8 3@82'Nc6'#8|9"}},

    {"GameStartingWithBlack",
     [](CGameBuilder& g) {
       // Black moves first, so "..." fills the White column and e5 lands in the Black one although
       // it is node 1.
       g.Fen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
       g.Move("e7e5").Move("g1f3");
     },
     {"21@5'1.'#1 22@40'...'#1|8 3@82'e5'#1|9", "21@5'2.'#2 3@40'Nf3'#2|8"}},

    {"CommentEndsTheWhiteMovesLine",
     [](CGameBuilder& g) { g.Move("e2e4").Comment("best").Move("e7e5").Move("g1f3"); },
     {"21@5'1.'#1 3@40'e4'#1|8", "4@5'best'#1", "21@5'1.'#2 22@40'...'#2|8 3@82'e5'#2|9",
      "21@5'2.'#3 3@40'Nf3'#3|8"}},

    {"GameStartCommentAndItsEmptyLine",
     [](CGameBuilder& g) { g.Comment("A classic").Move("e2e4"); },
     {"20@5'A classic'#0", "2@5''#-1", "21@5'1.'#1 3@40'e4'#1|8"}},

    {"NestedVariationRunsOnSecondVariationStartsALine",
     [](CGameBuilder& g) {
       // The inner variation replaces Nf3 with c3 and runs on in the same line, while the second
       // variation on e5 opens a new one. Once the inner bracket closes, d6 needs its number
       // again, hence "2...".
       g.Move("e2e4").Move("e7e5").Open().Move("c7c5").Move("g1f3");
       g.Open().Move("c2c3").Move("d7d5").Close().Move("d7d6").Close();
       g.Open().Move("e7e6").Close().Move("g1f3");
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5 14@95' '#5 "
      "12@101'( '#6 11@113'2. '#7 5@131'c3'#7 14@143' '#7 5@149'd5'#8 14@161' '#8 "
      "13@167') '#9 11@179'2...'#10 5@203'd6'#10 14@215' '#10 13@221') '#11",
      "12@5'( '#12 11@17'1...'#13 5@41'e6'#13 14@53' '#13 13@59') '#14",
      "21@5'2.'#15 3@40'Nf3'#15|8"}},

    {"NestedVariationStartingWithBlackIsNumbered",
     [](CGameBuilder& g) {
       g.Move("e2e4").Open().Move("d2d4").Move("d7d5");
       g.Open().Move("g8f6").Move("c2c4").Close().Move("c2c4").Close().Move("e7e5");
     },
     {"21@5'1.'#1 3@40'e4'#1|8",
      "12@5'( '#2 11@17'1. '#3 5@35'd4'#3 14@47' '#3 5@53'd5'#4 14@65' '#4 12@71'( '#5 "
      "11@83'1...'#6 5@107'Nf6'#6 14@125' '#6 11@131'2. '#7 5@149'c4'#7 14@161' '#7 "
      "13@167') '#8 11@179'2. '#9 5@197'c4'#9 14@209' '#9 13@215') '#10",
      "21@5'1.'#11 22@40'...'#11|8 3@75'e5'#11|9"}},

    {"BlackMovesInVariationsNumberedAfterCommentsAndGlyphTexts",
     [](CGameBuilder& g) {
       // Compare d6 and cxd4 with d5 in the nested case above, which follows White's move directly
       // and has no number. Here the comment "ok" comes before d6 and a glyph text before cxd4, so
       // they get "2..." and "3...".
       g.Move("e2e4").Move("e7e5").Open().Move("c7c5").Move("g1f3").Comment("ok");
       g.Move("d7d6").Move("d2d4").Glyph(20).Move("c5d4").Close().Move("g1f3");
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5 14@95' '#5 "
      "4@101'ok'#5 11@113'2...'#6 5@137'd6'#6 14@149' '#6 11@155'3. '#7 5@173'd4'#7 "
      "14@185' '#7 7@191'$ attack'#7 11@239'3...'#8 5@263'cxd4'#8 14@287' '#8 13@293') '#9",
      "21@5'2.'#10 3@40'Nf3'#10|8"}},

    {"ErrorsInAVariationAndOnTheMainLine",
     [](CGameBuilder& g) {
       g.Move("e2e4").Move("e7e5").Open().Move("c7c5").Move("g1f3").Error("zz").Close();
       g.Move("g1f3").Error("qq");
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5 14@95' '#5 "
      "25@101''#6 4@118'zz'#6 13@130') '#7",
      "21@5'2.'#8 3@40'Nf3'#8|8 25@5''#9", "4@5'qq'#9"}},

    {"ErrorBeforeTheFirstMove",
     [](CGameBuilder& g) { g.Error("bad token"); },
     {"25@5''#1", "4@5'bad token'#1"}},

    {"VariationWrapsAtTheRightEdge",
     [](CGameBuilder& g) {
       // Variation text takes 6 a character: Nf3 ends at 77 + 18 = 95, and the space behind it
       // would end at 101, past the edge. The space itself moves down, so the next line starts
       // with it at 5 and d6 follows at 11.
       g.Move("e2e4").Move("e7e5").Open().Move("c7c5").Move("g1f3").Move("d7d6").Move("d2d4");
       g.Close().Move("g1f3");
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 11@59'2. '#5 5@77'Nf3'#5",
      "14@5' '#5 5@11'd6'#6 14@23' '#6 11@29'3. '#7 5@47'd4'#7 14@59' '#7 13@65') '#8",
      "21@5'2.'#9 3@40'Nf3'#9|8"},
     100},

    {"LongCommentWrapsAtWords",
     [](CGameBuilder& g) { g.Move("e2e4").Comment("aaaa bbbb cccc dddd").Move("e7e5"); },
     {"21@5'1.'#1 3@40'e4'#1|8", "4@5'aaaa bbbb cccc '#1", "4@5'dddd'#1",
      "21@5'1.'#2 22@40'...'#2|8 3@75'e5'#2|9"},
     100},

    {"WordLongerThanTheLineStaysWhole",
     [](CGameBuilder& g) { g.Move("e2e4").Comment("xxxxxxxxxxxxxxxxxxxx yy"); },
     {"21@5'1.'#1 3@40'e4'#1|8", "4@5''#1", "4@5'xxxxxxxxxxxxxxxxxxxx '#1", "4@5'yy'#1"},
     100},

    {"GlyphMarkAfterTheMoveGlyphTextOnItsOwnLine",
     [](CGameBuilder& g) { g.Move("e2e4").Glyph(3).Move("e7e5").Glyph(20).Move("g1f3"); },
     {"21@5'1.'#1 3@40'e4!!'#1|8 3@89'e5'#2|9", "7@5'$ attack'#2", "21@5'2.'#3 3@40'Nf3'#3|8"}},

    {"GlyphTextAfterWhiteStartsBlacksLine",
     [](CGameBuilder& g) { g.Move("e2e4").Glyph(20).Comment("c").Move("e7e5"); },
     {"21@5'1.'#1 3@40'e4'#1|8", "7@5'$ attack'#1", "4@5'c'#1",
      "21@5'1.'#2 22@40'...'#2|8 3@75'e5'#2|9"}},

    {"GlyphWithoutATextShowsNothing",
     [](CGameBuilder& g) { g.Move("e2e4").Glyph(140).Move("e7e5").Glyph(6); },
     {"21@5'1.'#1 3@40'e4'#1|8 3@75'e5?!'#2|9"}},

    {"DiagramMarksInBothColumnsAndInAVariation",
     [](CGameBuilder& g) {
       // The mark after e4 stands at 40 + 14 + 7 = 61 but does not widen the White column, so e5
       // stays at 75.
       g.Move("e2e4").Diagram().Move("e7e5").Diagram();
       g.Open().Move("c7c5").Diagram().Move("g1f3").Close();
     },
     {"21@5'1.'#1 3@40'e4'#1|8 15@61''#1 3@75'e5'#2|9 15@96+21''#2",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 15@59''#4 14@71' '#4 11@77'2. '#5 "
      "5@95'Nf3'#5 14@113' '#5 13@119') '#6"}},

    {"DiagramMarksFollowStamps",
     [](CGameBuilder& g) {
       g.Move("e2e4").Stamp("ab").Diagram().Move("e7e5").Stamp("xyz").Diagram();
     },
     {"21@5'1.'#1 3@40'e4'#1|8 10@61'ab'#1 15@78''#1 3@92'e5'#2|9 10@113+21'xyz'#2 "
      "15@135+43''#2"}},

    {"VariationCommentsBeforeAndAfter",
     [](CGameBuilder& g) {
       g.Move("e2e4").Move("e7e5").Open().Comment("or").Move("c7c5").Close("then").Move("g1f3");
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@82'e5'#2|9",
      "12@5'( '#3 23@17'or'#3 11@29'1...'#4 5@53'c5'#4 14@65' '#4 13@71') '#5 24@83'then'#5",
      "21@5'2.'#6 3@40'Nf3'#6|8"}},

    {"CommentInsideAVariationWraps",
     [](CGameBuilder& g) {
       // Only main-line moves set the Black column: the Nf3 in this variation leaves it at 75
       // instead of 82.
       g.Move("e2e4").Move("e7e5").Open().Move("c7c5").Comment("aaaa bbbb cccc").Move("g1f3");
       g.Close();
     },
     {"21@5'1.'#1 3@40'e4'#1|8 3@75'e5'#2|9",
      "12@5'( '#3 11@17'1...'#4 5@41'c5'#4 14@53' '#4 4@59'aaaa '#4",
      "4@5'bbbb cccc'#4 11@59'2. '#5 5@77'Nf3'#5", "14@5' '#5 13@11') '#6"},
     100},

    {"StampsWidenTheBlackColumn",
     [](CGameBuilder& g) {
       // Stamps line up behind the widest White move, not their own: "ab" starts at 40 + 21 + 7 =
       // 68 because of Nf3, although e4 ends at 54.
       g.Move("e2e4").Stamp("ab").Move("e7e5").Stamp("xyz").Move("g1f3").Move("b8c6");
       g.Open().Move("g8f6").Stamp("st").Close();
     },
     {"21@5'1.'#1 3@40'e4'#1|8 10@68'ab'#1 3@106'e5'#2|9 10@134+28'xyz'#2",
      "21@5'2.'#3 3@40'Nf3'#3|8 3@106'Nc6'#4|9",
      "12@5'( '#5 11@17'2...'#6 5@41'Nf6'#6 14@59' '#6 10@65'st '#6 13@80') '#7"}},
};

TEST(ScoreLayoutGame, WindowLinesItemByItem) {
  const CNagTable glyphTexts = GlyphTexts();
  for (const WindowCase& row : kWindowCases) {
    SCOPED_TRACE(row.name);
    CGameBuilder game;
    row.build(game);
    CGameHeader header;
    header.SetField(EHeaderField::Result, "*");
    CScoreSource source;
    source.m_record = &game.m_record;
    source.m_header = &header;
    source.m_nagTable = &glyphTexts;
    CFixedMeasurer measurer;
    CScoreLayout layout;
    // The -1 leaves the Black column to be placed from the game's own widths. With false a diagram
    // stays a mark, and true asks for the heading gap even though the source has no heading lines.
    layout.Layout(measurer, source, kLeft, -1, row.rightEdge, false, true);

    std::vector<std::string> lines = DescribeLines(layout);
    // Fewer than two lines would make the range begin() + 1 to end() - 1 below invalid. A failure
    // here ends the whole test, so later rows do not run.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), kGap);
    EXPECT_EQ(lines.back(), kResult);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1), row.moveLines);
    for (size_t i = 0; i < layout.Lines().size(); ++i) {
      EXPECT_EQ(layout.Lines()[i].m_lineNumber, static_cast<int>(i) + 1);
    }
  }
}

}  // namespace
}  // namespace tarvolen
