/*
 * Checks how a chess position becomes a ten-line text diagram, and how the characters used for it
 * are named, decoded and stored. A board passed to Build is turned into a top line, eight rank
 * lines and a bottom line, each drawn through a table of 62 entries for squares, pieces, edges and
 * corners. The later tests follow that table to the settings and back: CDiagramTextStore loads a
 * mapping or a list of values from the "Diagram" section and writes such a list again. Entry order
 * matters throughout, since an index into the values is the same index that Key and KeyIndex use.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/position.h"
#include "diagram/diagramtext.h"
#include "settings/diagramtextstore.h"
#include "settings/settings.h"
#include "testfiles.h"

using tarvolen::CDiagramText;
using tarvolen::CDiagramTextStore;
using tarvolen::CSettings;
using tarvolen::EPiece;
using tarvolen::PieceFromCode;

namespace {

// Collects the diagram in drawing order: RankLine(0) is rank 8 and RankLine(7) is rank 1, so the
// ten strings read from top to bottom as White sees the board.
std::vector<std::string> Lines(const CDiagramText& diagram) {
  std::vector<std::string> lines = {diagram.TopLine()};
  for (int i = 0; i < 8; ++i) lines.push_back(diagram.RankLine(i));
  lines.push_back(diagram.BottomLine());
  return lines;
}

// Each piece has one character for a white square and another for a black one. In the start
// position the rook on a8 stands on white and draws 'r', the one on h8 stands on black and draws
// 't'. The second row swaps the square colours of kings and queens, so that their remaining
// characters are covered as well.
TEST(DiagramText, DefaultMappingDrawsPositions) {
  struct Row {
    const char* name;
    const char* fen;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      {"start position",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       {",--------.", "8rsbdklnt|", "7wpwpwpwp|", "6*+*+*+*+|", "5+*+*+*+*|", "4*+*+*+*+|", "3+*+*+*+*|",
        "2PWPWPWPW|", "1TNLQGBSR|", "{!\"#$%&'(}"}},
      {"kings and queens on the other square colours",
       "3kq3/8/8/8/8/8/8/3KQ3 w - - 0 1",
       {",--------.", "8*+*gq+*+|", "7+*+*+*+*|", "6*+*+*+*+|", "5+*+*+*+*|", "4*+*+*+*+|", "3+*+*+*+*|",
        "2*+*+*+*+|", "1+*+KD*+*|", "{!\"#$%&'(}"}},
  };
  for (const Row& row : rows) {
    tarvolen::CPosition position;
    position.ReadFen(row.fen);
    CDiagramText diagram;
    diagram.Build(position);
    EXPECT_EQ(Lines(diagram), row.expected) << row.name;
  }
}

// Board index 0 is a8 and 63 is h1, so the king at 63 ends the last rank line. Codes that name no
// piece are drawn as an empty square of the right colour instead of indexing outside the table,
// and a rank index outside 0 to 7 gives an empty string. Text puts a newline between lines but
// none after the last.
TEST(DiagramText, TextJoinsTheLinesAndBadIndexesAreEmpty) {
  EPiece board[64] = {};
  board[0] = PieceFromCode(7);    // not a piece
  board[1] = PieceFromCode(-3);   // not a piece
  board[2] = PieceFromCode(8);    // colour bit only
  board[3] = PieceFromCode(100);  // out of range
  board[63] = EPiece::kBlackKing;
  CDiagramText diagram;
  diagram.Build(board);
  EXPECT_EQ(diagram.RankLine(0), "8*+*+*+*+|");
  EXPECT_EQ(diagram.RankLine(7), "1+*+*+*+k|");
  EXPECT_EQ(diagram.RankLine(-1), "");
  EXPECT_EQ(diagram.RankLine(8), "");
  EXPECT_EQ(diagram.Text(),
            ",--------.\n8*+*+*+*+|\n7+*+*+*+*|\n6*+*+*+*+|\n5+*+*+*+*|\n4*+*+*+*+|\n3+*+*+*+*|\n"
            "2*+*+*+*+|\n1+*+*+*+k|\n{!\"#$%&'(}");
}

// Length decides the meaning: one character stands for itself, so "0" is the digit, while longer
// text is read as a decimal code from 1 to 255. "065" gives 'A', and "65abc" does too because
// reading stops at the first non-digit. Everything else, such as "00" or "256", yields the
// fallback passed in.
TEST(DiagramText, StoredValueIsACharacterOrADecimalCode) {
  struct Row {
    const char* value;
    char expected;
  };
  const std::vector<Row> rows = {
      {"A", 'A'},  {"065", 'A'}, {"032", ' '},      {"224", '\xe0'}, {"0", '0'},  {" ", ' '},
      {"", '?'},   {"00", '?'},  {"256", '?'},      {"-65", '?'},    {"xy", '?'}, {"65abc", 'A'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CDiagramText::DecodeValue(row.value, '?'), row.expected) << "[" << row.value << "]";
  }
}

TEST(DiagramText, EditedValueOfOnlySpacesBecomesASpaceCode) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"", "032"}, {"   ", "032"}, {"A", "A"}, {" A", " A"}, {"065", "065"},
  };
  for (const auto& [typed, stored] : rows) {
    EXPECT_EQ(CDiagramText::ValueFromEdit(typed), stored) << "[" << typed << "]";
  }
  // Without the conversion an emptied field would decode to the fallback, as the empty row of the
  // test above shows; stored as "032" it draws a space.
  EXPECT_EQ(CDiagramText::DecodeValue(CDiagramText::ValueFromEdit(""), '?'), ' ');
}

// Piece entries start at 2 and run by piece, then by piece colour, then by square colour. The
// white king is the sixth piece, so WKWS is 2 + 5 * 4 = 22 and WKBS is 23. Edges follow from 26 in
// four groups of eight, then the corners from 58.
TEST(DiagramText, KeysAreUniqueInTheirOrder) {
  std::set<std::string> keys;
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    keys.insert(CDiagramText::Key(i));
    EXPECT_EQ(CDiagramText::KeyIndex(CDiagramText::Key(i)), i);
    EXPECT_EQ(CDiagramText::DefaultValue(i).size(), 1u) << CDiagramText::Key(i);
  }
  EXPECT_EQ(keys.size(), 62u);
  const std::vector<std::pair<int, std::string>> rows = {
      {0, "WS"},    {1, "BS"},    {2, "WPWS"},  {3, "WPBS"}, {4, "BPWS"}, {25, "BKBS"}, {26, "TE1"},
      {34, "BE1"},  {42, "LE1"},  {50, "RE1"},  {57, "RE8"}, {58, "ULC"}, {61, "LRC"},  {62, ""},
  };
  for (const auto& [index, key] : rows) EXPECT_EQ(CDiagramText::Key(index), key) << index;
  // Key lookup ignores case, which lets a hand-written settings key still find its entry.
  EXPECT_EQ(CDiagramText::KeyIndex("wkbs"), 23);

  const std::vector<std::pair<int, std::string>> descriptions = {
      {0, "white square"},           {1, "black square"},
      {2, "white pawn, white square"}, {5, "black pawn, black square"},
      {6, "white knight, white square"}, {25, "black king, black square"},
      {26, "top edge, coordinate a"}, {41, "bottom edge, coordinate h"},
      {42, "left edge, coordinate 1"}, {57, "right edge, coordinate 8"},
      {58, "upper left corner"},     {61, "lower right corner"},
      {62, ""},
  };
  for (const auto& [index, text] : descriptions) EXPECT_EQ(CDiagramText::KeyDescription(index), text) << index;
  std::set<std::string> distinct;
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) distinct.insert(CDiagramText::KeyDescription(i));
  EXPECT_EQ(distinct.size(), 62u);
  EXPECT_EQ(CDiagramText::KeyIndex("XX"), -1);
}

TEST(DiagramText, MappingFromSettings) {
  tarvolen::test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  settings.WriteText("Diagram", "WS", "065");
  settings.WriteText("Diagram", "bkbs", "#");
  // An empty stored value keeps the default, so the top line below still begins with a comma.
  settings.WriteText("Diagram", "ULC", "");
  settings.WriteText("Diagram", "LE8", "032");
  CDiagramText diagram = CDiagramTextStore::Load(settings);
  EPiece board[64] = {};
  board[1] = EPiece::kBlackKing;
  diagram.Build(board);
  EXPECT_EQ(diagram.TopLine(), ",--------.");
  // Read from the left: LE8 gives the space, a8 is white and gives 'A', b8 is black and holds the
  // king, giving '#'. BS was not stored, so the other black squares keep '+'.
  EXPECT_EQ(diagram.RankLine(0), " A#A+A+A+|");
}

TEST(DiagramText, StoringWritesAllKeysOrEmptiesTheSection) {
  tarvolen::test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  std::vector<std::string> values = CDiagramTextStore::ReadValues(settings);
  ASSERT_EQ(values.size(), 62u);
  // One value that differs from its default is enough to have the whole set written, not just the
  // changed key.
  values[CDiagramText::KeyIndex("WS")] = "065";
  CDiagramTextStore::WriteValues(settings, values);
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    EXPECT_TRUE(settings.HasKey("Diagram", CDiagramText::Key(i))) << CDiagramText::Key(i);
  }
  EXPECT_EQ(CDiagramTextStore::ReadValues(settings), values);

  // '*' is the default for WS, so the list is now all defaults and writing it must remove the keys
  // stored above.
  values[CDiagramText::KeyIndex("WS")] = "*";
  CDiagramTextStore::WriteValues(settings, values);
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    EXPECT_FALSE(settings.HasKey("Diagram", CDiagramText::Key(i))) << CDiagramText::Key(i);
  }
}

}  // namespace
