/*
 * Checks how CScoreLayout places items on lines, breaks them at the right edge and records closed
 * lines. Each test calls Begin with a fixed-width measurer, the left margin and the right edge
 * before it adds anything. Items gather on an open line until CloseLine, or a break at the edge,
 * moves them into Lines(). DescribeLines turns each closed line into one string, with every item
 * written as kind@x'text'#node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score/scorelayout.h"
#include "score_layout_support.h"

namespace tarvolen {
namespace {

using testing::CFixedMeasurer;
using testing::DescribeLines;

// Left margin given to Begin, where a line begun by a break starts. The expected strings spell out
// positions derived from it, so changing it means changing them as well.
constexpr int kLeft = 5;

struct WrapCase {
  const char* name;
  std::string text;
  int startX;
  int rightEdge;
  std::vector<std::string> closedLines;
  // The rest after the last break, which AddWrapped returns instead of closing a line for it.
  std::string lastPiece;
};

// Comment characters are 6 pixels wide; a word is measured with its space.
const std::vector<WrapCase> kWrapCases = {
    {"FitsOnTheLine", "ab cd", kLeft, 100, {}, "ab cd"},
    {"EmptyText", "", kLeft, 100, {}, ""},
    {"ExactFitStays", "abc def", kLeft, kLeft + 42, {}, "abc def"},
    {"BreaksBeforeTheWordPassingTheEdge", "aaa bbb ccc ddd", kLeft, 65,
     {"4@5'aaa bbb '#7"}, "ccc ddd"},
    {"FirstWordPassingTheEdgeLeavesAnEmptyPiece", "aaa bbb", 50, 65, {"4@50''#7"}, "aaa bbb"},
    {"LongWordStaysWholeOnItsOwnLine", "abcdefghijklmnop qr", kLeft, 65,
     {"4@5''#7", "4@5'abcdefghijklmnop '#7"}, "qr"},
    {"RunsOfSpacesAreKept", "a  b", kLeft, 100, {}, "a  b"},
    {"RunsOfSpacesAcrossABreak", "aaaa  bbbb", kLeft, 41, {"4@5'aaaa  '#7"}, "bbbb"},
    {"ManyBreaks", "aa bb cc dd ee", kLeft, 41, {"4@5'aa bb '#7", "4@5'cc dd '#7"}, "ee"},
};

// A word moves down when it would end past the edge, its trailing space included. In "aaa bbb ccc
// ddd" with the edge at 65, "aaa bbb " ends at 5 + 48 = 53 and "ccc " would end at 77, so the
// break falls before "ccc". A break before the first word closes a line with an empty piece, and a
// word too long for any line is kept whole.
TEST(ScoreLayoutBuilding, WrappedTextBreaksAtSpaces) {
  for (const WrapCase& row : kWrapCases) {
    SCOPED_TRACE(row.name);
    CFixedMeasurer measurer;
    CScoreLayout layout;
    layout.Begin(measurer, kLeft, row.rightEdge);
    const std::string last = layout.AddWrapped(ScoreItemKind::kComment, 7, row.text, row.startX);
    EXPECT_EQ(DescribeLines(layout), row.closedLines);
    EXPECT_EQ(last, row.lastPiece);
    // The pieces put together give back the text byte for byte.
    std::string joined;
    // The wrapped piece is the last item of each closed line. Empty pieces add nothing, and spaces
    // at a break stay with the earlier piece, so no character is lost.
    for (const CScoreLine& line : layout.Lines()) joined += line.m_items.back().m_text;
    EXPECT_EQ(joined + last, row.text);
  }
}

TEST(ScoreLayoutBuilding, FlowingTextMovesToANewLineAtTheEdge) {
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Begin(measurer, kLeft, 60);
  layout.AddFlowing(ScoreItemKind::kOpenParen, 1, "( ", ScoreFont::kVariation);
  layout.AddFlowing(ScoreItemKind::kVariationMove, 2, "e4", ScoreFont::kVariation);
  layout.AddFlowing(ScoreItemKind::kVariationSpace, 2, " ", ScoreFont::kVariation);
  layout.AddFlowing(ScoreItemKind::kVariationMove, 3, "Nf3", ScoreFont::kVariation);
  layout.AddFlowing(ScoreItemKind::kVariationSpace, 3, " ", ScoreFont::kVariation);
  // 5 + 12 + 12 + 6 + 18 + 6 = 59, still inside the edge at 60. The closing parenthesis needs 12
  // more, so it moves down and leaves the running x at 5 + 12 = 17.
  EXPECT_EQ(layout.RunningX(), 59);
  layout.AddFlowing(ScoreItemKind::kCloseParen, 4, ") ", ScoreFont::kVariation);
  EXPECT_EQ(layout.RunningX(), 17);
  layout.CloseLine();
  // Nothing is open, so text wider than the line still starts at the margin.
  layout.AddFlowing(ScoreItemKind::kVariationMove, 5, std::string(12, 'x'), ScoreFont::kVariation);
  layout.CloseLine();
  const std::vector<std::string> expected = {
      "12@5'( '#1 5@17'e4'#2 14@29' '#2 5@35'Nf3'#3 14@53' '#3",
      "13@5') '#4",
      "5@5'xxxxxxxxxxxx'#5",
  };
  EXPECT_EQ(DescribeLines(layout), expected);
}

// Only passing the edge causes a break: "e4" ends at 5 + 12 + 12 = 29 and stays, while the space
// after it would end at 35 and moves down, even though it is only a space.
TEST(ScoreLayoutBuilding, FlowingTextEndingExactlyAtTheEdgeStays) {
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Begin(measurer, kLeft, 29);
  layout.AddFlowing(ScoreItemKind::kOpenParen, 1, "( ", ScoreFont::kVariation);
  layout.AddFlowing(ScoreItemKind::kVariationMove, 2, "e4", ScoreFont::kVariation);
  layout.AddFlowing(ScoreItemKind::kVariationSpace, 2, " ", ScoreFont::kVariation);
  layout.CloseLine();
  const std::vector<std::string> expected = {"12@5'( '#1 5@17'e4'#2", "14@5' '#2"};
  EXPECT_EQ(DescribeLines(layout), expected);
}

struct MarkCase {
  const char* name;
  ScoreItemKind kind;
  bool wrapCheck;
  int textBefore;  // Variation characters flowed before the mark.
  int x;           // Where the mark is asked for; -1 for the running x.
  std::vector<std::string> lines;
  // A checked mark advances the running x by its width, 12 for a diagram mark and 17 for an error
  // mark. Thirteen characters end at 83, and 83 + 17 = 100 just fits; fourteen end at 89, so the
  // mark goes to the next line and ends at 5 + 17 = 22. The mark placed at 98 without the check
  // stays there past the edge and leaves the running x at 35.
  int runningXAfter;
  int height;
};

const std::vector<MarkCase> kMarkCases = {
    {"DiagramMarkFits", ScoreItemKind::kDiagramMark, true, 5, -1, {"5@5'xxxxx'#1 15@35''#9"}, 47, 12},
    {"DiagramMarkPassesTheEdge", ScoreItemKind::kDiagramMark, true, 15, -1,
     {"5@5'xxxxxxxxxxxxxxx'#1", "15@5''#9"}, 17, 12},
    {"ErrorMarkExactlyAtTheEdge", ScoreItemKind::kErrorMark, true, 13, -1,
     {"5@5'xxxxxxxxxxxxx'#1 25@83''#9"}, 100, 15},
    {"ErrorMarkPassesTheEdge", ScoreItemKind::kErrorMark, true, 14, -1,
     {"5@5'xxxxxxxxxxxxxx'#1", "25@5''#9"}, 22, 15},
    {"PlacedMarkIsNotChecked", ScoreItemKind::kDiagramMark, false, 5, 98, {"5@5'xxxxx'#1 15@98''#9"}, 35, 12},
};

TEST(ScoreLayoutBuilding, MarksWrapOnlyWithTheCheck) {
  for (const MarkCase& row : kMarkCases) {
    SCOPED_TRACE(row.name);
    CFixedMeasurer measurer;
    CScoreLayout layout;
    layout.Begin(measurer, kLeft, 100);
    layout.AddFlowing(ScoreItemKind::kVariationMove, 1, std::string(row.textBefore, 'x'),
                      ScoreFont::kVariation);
    const int x = row.x < 0 ? layout.RunningX() : row.x;
    const CScoreItem& mark = layout.AddMark(row.kind, 9, x, row.wrapCheck);
    // The returned mark is examined while its line is still open; CloseLine follows after these
    // checks.
    EXPECT_EQ(mark.m_height, row.height);
    EXPECT_TRUE(mark.m_text.empty());
    EXPECT_EQ(layout.RunningX(), row.runningXAfter);
    layout.CloseLine();
    EXPECT_EQ(DescribeLines(layout), row.lines);
  }
}

TEST(ScoreLayoutBuilding, ClosedLinesAreNumberedAndKeepTheirTallestItem) {
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Begin(measurer, kLeft, 200);
  layout.CloseLine();  // Nothing open: no line.
  EXPECT_EQ(layout.LineCount(), 0);
  EXPECT_FALSE(layout.HasOpenLine());

  layout.AddPlaced(ScoreItemKind::kMoveNumber, 1, "1.", kLeft, ScoreFont::kMove);
  layout.AddPlaced(ScoreItemKind::kStamp, 1, "st", 60, ScoreFont::kStamp);
  layout.AddMark(ScoreItemKind::kErrorMark, 2, 90, false);
  EXPECT_TRUE(layout.HasOpenLine());
  layout.CloseLine();
  layout.AddPlaced(ScoreItemKind::kHeading, -1, "Event", kLeft, ScoreFont::kHeader);
  layout.CloseLine();

  ASSERT_EQ(layout.Lines().size(), 2u);
  EXPECT_EQ(layout.LineCount(), 2);
  const CScoreLine& moves = layout.Lines()[0];
  EXPECT_EQ(moves.m_lineNumber, 1);
  // Adding an item of the move-number kind does not set the line's own move number.
  EXPECT_EQ(moves.m_moveNumber, 0);
  EXPECT_EQ(moves.m_maxHeight, 16);  // MoveFont; the 15-high mark is lower.
  EXPECT_EQ(moves.m_maxAscent, 13);
  const CScoreLine& heading = layout.Lines()[1];
  EXPECT_EQ(heading.m_lineNumber, 2);
  EXPECT_EQ(heading.m_maxHeight, 18);
  EXPECT_EQ(heading.m_maxAscent, 14);
  EXPECT_EQ(heading.m_items[0].m_height, 18);
  // Line numbers count from 1, so 0 is free to mean that no line holds the node. The heading was
  // added with node -1 and is found by it like any other.
  EXPECT_EQ(layout.LineOfNode(2), 1);
  EXPECT_EQ(layout.LineOfNode(-1), 2);
  EXPECT_EQ(layout.LineOfNode(3), 0);

  // Emptying also forgets which line held which node, and numbering falls back to 0.
  layout.Empty();
  EXPECT_TRUE(layout.Lines().empty());
  EXPECT_EQ(layout.LineCount(), 0);
  EXPECT_EQ(layout.LineOfNode(2), 0);
}

TEST(ScoreLayoutBuilding, PositionsBeyondSixteenBitsArePinnedNotWrapped) {
  // A wrapped position would turn a far-right item into a Black-column one.
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Begin(measurer, kLeft, 100000);
  // Positions are held to the range -32768 to 32767. Cut to sixteen bits instead, 40000 would
  // become -25536 and land left of everything else.
  EXPECT_EQ(layout.AddPlaced(ScoreItemKind::kComment, 1, "far", 40000, ScoreFont::kComment).m_x, 32767);
  EXPECT_EQ(layout.AddPlaced(ScoreItemKind::kComment, 1, "near", 32767, ScoreFont::kComment).m_x, 32767);
  EXPECT_EQ(layout.AddMark(ScoreItemKind::kErrorMark, 1, -40000, false).m_x, -32768);
}

TEST(ScoreLayoutBuilding, FontMetricsAreRecordedAndTheDiagramFontMayBeAbsent) {
  CFixedMeasurer measurer;
  // Set before Begin, so the layout never sees a diagram font. Its metrics can still be asked for:
  // present is false and the line height is 0.
  measurer.m_hasDiagramFont = false;
  CScoreLayout layout;
  layout.Begin(measurer, kLeft, 200);
  const ScoreFontMetrics& move = layout.Metrics(ScoreFont::kMove);
  EXPECT_TRUE(move.present);
  EXPECT_EQ(move.lineHeight, 16);
  EXPECT_EQ(move.ascent, 13);
  EXPECT_EQ(move.averageCharWidth, 7);
  EXPECT_TRUE(layout.Metrics(ScoreFont::kStamp).present);
  EXPECT_FALSE(layout.Metrics(ScoreFont::kDiagram).present);
  EXPECT_EQ(layout.Metrics(ScoreFont::kDiagram).lineHeight, 0);
}

}  // namespace
}  // namespace tarvolen
