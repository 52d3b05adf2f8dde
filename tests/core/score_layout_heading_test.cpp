/*
 * Checks what surrounds the moves: heading lines expanded from templates, the gap below them, the
 * result line, and the lookup from node to line used for scrolling. Most tests fill a source by
 * hand. The last one starts from a settings file and a document instead, so that heading
 * templates, tags, glyph texts and piece letters have to reach the layout through the document's
 * own source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/libdoc.h"
#include "chess/notation.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/scorelayout.h"
#include "score_layout_support.h"
#include "settings/settings.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

using testing::CFixedMeasurer;
using testing::CGameBuilder;
using testing::DescribeLines;

struct HeadingCase {
  const char* name;
  // A part in braces vanishes when its tag has no value, and a template that vanishes completely
  // makes no line, unlike an empty template, which makes a blank one. Text outside braces stays:
  // "Site: <Site>" still gives "Site: " when the "?" is suppressed.
  std::vector<std::string> templateLines;
  bool suppressQ;
  bool gapAlways;
  std::vector<std::string> lines;  // heading lines and the gap, before the result
};

// The header has Event "Galaxy Open", Site "?" and no Round.
const std::vector<HeadingCase> kHeadingCases = {
    {"NoTemplateLinesWindowKeepsTheGap", {}, true, true, {"2@0''#-1"}},
    {"NoTemplateLinesPrintingHasNoGap", {}, true, false, {}},
    {"MissingTagsMakeNoLine", {"{<Round>}", "{Site: <Site>}"}, true, false, {}},
    {"EmptyTemplateLineStaysEmpty", {"{<Round>}", ""}, true, false, {"1@0''#-1", "2@0''#-1"}},
    {"ExpandedLinesInOrder",
     {"{<Event>}", "", "{<Round>}", "Site: <Site>"},
     true,
     false,
     {"1@0'Galaxy Open'#-1", "1@0''#-1", "1@0'Site: '#-1", "2@0''#-1"}},
    {"QuestionMarksKeptWithoutSuppress", {"{<Site>}"}, false, true, {"1@0'?'#-1", "2@0''#-1"}},
};

TEST(ScoreLayoutHeading, TemplateLinesAndTheGap) {
  for (const HeadingCase& row : kHeadingCases) {
    SCOPED_TRACE(row.name);
    CGameHeader header;
    header.SetField(EHeaderField::Event, "Galaxy Open");
    header.SetField(EHeaderField::Site, "?");
    // An empty Result leaves out the result line, so the expected lists end with the gap or the
    // heading.
    header.SetField(EHeaderField::Result, "");
    CGameBuilder game;
    CScoreSource source;
    source.m_record = &game.m_record;
    source.m_header = &header;
    source.m_headingLines = row.templateLines;
    source.m_suppressQ = row.suppressQ;
    CFixedMeasurer measurer;
    CScoreLayout layout;
    layout.Layout(measurer, source, 0, 100, 300, true, row.gapAlways);
    EXPECT_EQ(DescribeLines(layout), row.lines);
    for (const CScoreLine& line : layout.Lines()) {
      // Blank lines hold an item with empty text, as in 1@0'', so front() is valid for them too.
      const CScoreItem& item = line.m_items.front();
      // Heading lines are set in HeaderFont, the gap in MoveFont.
      EXPECT_EQ(item.m_height, item.m_kind == ScoreItemKind::kHeading ? 18 : 16);
    }
  }
}

TEST(ScoreLayoutHeading, EmptyGameKeepsHeadingGapAndResult) {
  CGameHeader header;
  header.SetField(EHeaderField::Event, "Galaxy Open");
  header.SetField(EHeaderField::Result, "1-0");
  CGameBuilder game;
  CScoreSource source;
  source.m_record = &game.m_record;
  source.m_header = &header;
  source.m_headingLines = {"<Event>"};
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Layout(measurer, source, 5, -1, 300, false, true);
  const std::vector<std::string> expected = {"1@5'Galaxy Open'#-1", "2@5''#-1", "6@5'1-0'#-1"};
  EXPECT_EQ(DescribeLines(layout), expected);
  // Line numbers start at 1, so 0 means that no line was found. The start position, node 0, has no
  // comment here and so no line.
  EXPECT_EQ(layout.LastMoveLine(), 0);
  EXPECT_EQ(layout.LineOfNode(0), 0);
}

TEST(ScoreLayoutHeading, LinesOfNodesForScrolling) {
  // 1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {good} Nc6 *
  CGameBuilder game;
  game.Move("e2e4").Move("e7e5").Open().Move("c7c5").Move("g1f3").Close();
  game.Move("g1f3").Comment("good").Move("b8c6");
  CGameHeader header;
  CScoreSource source;
  source.m_record = &game.m_record;
  source.m_header = &header;
  source.m_headingLines = {"Heading"};
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Layout(measurer, source, 5, -1, 400, false, true);
  // The loop below indexes eight lines, so it must not run on a shorter layout.
  ASSERT_EQ(layout.LineCount(), 8);  // heading, gap, 1., variation, 2., comment, 2. ..., result

  struct NodeLine {
    int node;
    int line;
  };
  const NodeLine kNodeLines[] = {
      {1, 3}, {2, 3}, {3, 4}, {4, 4}, {6, 4}, {7, 5}, {8, 7}, {0, 0}, {-1, 1}, {99, 0},
  };
  for (const NodeLine& row : kNodeLines) {
    EXPECT_EQ(layout.LineOfNode(row.node), row.line) << "node " << row.node;
  }
  EXPECT_EQ(layout.LastMoveLine(), 7);

  // Only main-line move lines carry a number; heading, variation, comment and result have 0. Move
  // 2 appears twice because the comment splits it.
  const int moveNumbers[] = {0, 0, 1, 0, 2, 0, 2, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(layout.Lines()[i].m_moveNumber, moveNumbers[i]) << "line " << i + 1;
  }
}

TEST(ScoreLayoutHeading, DocumentGivesGameTagsGlyphTextsAndHeadingSettings) {
  const test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  // Both settings have to be written before the preferences load from them.
  settings.WriteHeadingLines({"{<Site>}", "<Event>"});
  settings.WriteBool("ScoreSheet", "SuppressQ", false);
  CPreferences preferences;
  preferences.Load(settings);

  CLibDoc document(preferences);
  CNagTable glyphTexts;
  glyphTexts.LoadFromText("0 none\n1 a\n2 b\n3 c\n4 d\n5 e\n6 f\n7 g\n8 only move\n");
  document.SetNagTable(&glyphTexts);
  document.Header().SetField(EHeaderField::Event, "Galaxy Open");
  document.Header().SetField(EHeaderField::Site, "?");
  CGameRecord& record = document.Game();
  // Squares are file and rank counted from 0, so (4, 1) to (4, 3) is e2 to e4; the third argument
  // is the ply.
  record.AddMove(SquareAt(4, 1), SquareAt(4, 3), 1, EPiece::kEmpty);
  // The glyph goes to the move added last, so this has to stand between the two moves to end up on
  // e4.
  record.SetGlyph(8);
  CNotation german;
  // The changed letter shows that the notation passed in is used: g8 to f6 prints as "Sf6".
  german.m_knight = 'S';
  record.AddMove(SquareAt(6, 7), SquareAt(5, 5), 2, EPiece::kEmpty);

  CScoreSource source = document.ScoreSource(settings, german);
  CFixedMeasurer measurer;
  CScoreLayout layout;
  layout.Layout(measurer, source, 5, -1, 400, false, true);
  const std::vector<std::string> expected = {
      "1@5'?'#-1",  // SuppressQ off keeps the "?"
      "1@5'Galaxy Open'#-1",
      "2@5''#-1",
      "21@5'1.'#1 3@40'e4'#1|8",
      "7@5'$ only move'#1",
      "21@5'1.'#2 22@40'...'#2|8 3@75'Sf6'#2|9",
      "6@5'*'#-1",
  };
  EXPECT_EQ(DescribeLines(layout), expected);
}

}  // namespace
}  // namespace tarvolen
