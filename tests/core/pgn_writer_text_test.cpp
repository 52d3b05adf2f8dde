/*
 * Checks the plain text that WriteGameAsText makes of a game, as opposed to the PGN form of
 * WriteGame. Tables of cases mostly give a move string for BuildGame and the exact text expected,
 * and each case gets a new header, record and writer. Expected texts in the tables use bare line
 * feeds, so WithoutCr is applied before comparing, and the CR LF pairs are checked separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/notation.h"
#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "pgn_writer_games.h"
#include "score/templateexpander.h"

namespace tarvolen {
namespace {

using writertest::BuildGame;

// Entries 0 to 20, so glyphs 7 to 20 have texts.
CNagTable SmallNagTable() {
  std::string text = "* glyph texts\n";
  for (int i = 0; i <= 20; ++i)
    text += std::to_string(i) + " glyph text " + std::to_string(i) + "\n";
  // The 16 characters of the old entry go, number included, so the new text repeats the 14. A find
  // without a match would make replace throw.
  text.replace(text.find("14 glyph text 14"), 16, "14 White is slightly better");
  CNagTable table;
  table.LoadFromText(text);
  return table;
}

struct TextCase {
  const char* name;
  // BuildGame's notation: coordinate moves, parentheses for variations, braces for comments, $ for
  // glyphs and % for marks.
  std::string moves;
  std::string expected;  // with LF; the writer's CR LF are turned into LF
};

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

TEST(PgnWriterText, Movetext) {
  // A comment or a variation after a White move makes the Black move repeat its number, as in 1...
  // e5. A glyph text does not: "White is slightly better" is followed by a plain e5. Glyph 21 lies
  // past the table's last entry, 20, and leaves an empty line.
  const std::vector<TextCase> cases = {
      {"each White move starts a line", "e2e4 e7e5 g1f3", "\n1. e4 e5\n2. Nf3\n*\n"},
      {"comments stand on lines of their own", "e2e4 {best by test} e7e5",
       "\n1. e4\nbest by test\n1... e5\n*\n"},
      {"game start comment and an empty line", "{Notes} e2e4", "Notes\n\n\n1. e4\n*\n"},
      {"variations on their own line", "e2e4 e7e5 ( c7c5 g1f3 ( b1c3 ) d7d6 ) g1f3",
       "\n1. e4 e5\n( 1... c5 2. Nf3 ( 2. Nc3 ) 2... d6 )\n2. Nf3\n*\n"},
      {"variation comments in line", "e2e4 ( {or} d2d4 ) {either} e7e5",
       "\n1. e4\n( or 1. d4 ) either\n1... e5\n*\n"},
      {"suffix glyph and check mark", "e2e4 $1 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7 $3",
       "\n1. e4! e5\n2. Bc4 Nc6\n3. Qh5 Nf6\n4. Qxf7#!!\n*\n"},
      {"numeric glyph text on its own line", "e2e4 $14 e7e5",
       "\n1. e4\nWhite is slightly better e5\n*\n"},
      {"glyph without a text", "e2e4 $20 e7e5 $21 g1f3",
       "\n1. e4\nglyph text 20 e5\n\n2. Nf3\n*\n"},
      {"stamp after the move", "e2e4 %S01/02/1998 e7e5", "\n1. e4 01/02/1998 e5\n*\n"},
      {"arrows and highlights are not shown", "e2e4 %A52,36; %C5 e7e5", "\n1. e4 e5\n*\n"},
  };
  const CNagTable nags = SmallNagTable();
  for (const TextCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    BuildGame(record, c.moves);
    CPgnWriter writer;
    writer.SetNagTable(&nags);
    std::string text = writer.WriteGameAsText(header, record, {});
    EXPECT_EQ(WithoutCr(text), c.expected) << c.name;
    // Runs over the raw text, not the stripped copy. The i > 0 test keeps a line feed at the very
    // front from reading before the string.
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << c.name;
      }
    }
  }
}

TEST(PgnWriterText, TextDiagrams) {
  // The top rows serve all three cases. The bottom rows have rank 3 empty, so the case with a pawn
  // on e3 spells out its own.
  const std::string top = ",--------.\n8rsbdklnt|\n";
  const std::string bottom = "3+*+*+*+*|\n2PWPW*WPW|\n1TNLQGBSR|\n{!\"#$%&'(}\n";
  const std::vector<TextCase> cases = {
      {"after a White move", "e2e4 %D e7e5",
       "\n1. e4\n" + top + "7wpwpwpwp|\n6*+*+*+*+|\n5+*+*+*+*|\n4*+*+P+*+|\n" + bottom +
           "[1. e4]\n\ne5\n*\n"},
      {"after a Black move", "e2e4 e7e5 %D $1 g1f3",
       "\n1. e4 e5!\n" + top + "7wpwp+pwp|\n6*+*+*+*+|\n5+*+*w*+*|\n4*+*+P+*+|\n" + bottom +
           "[1...e5!]\n\n\n2. Nf3\n*\n"},
      {"inside a variation", "e2e4 ( e2e3 %D ) e7e5",
       "\n1. e4\n( 1. e3\n" + top + "7wpwpwpwp|\n6*+*+*+*+|\n5+*+*+*+*|\n4*+*+*+*+|\n" +
           "3+*+*W*+*|\n2PWPW*WPW|\n1TNLQGBSR|\n{!\"#$%&'(}\n" + "[1. e3]\n\n)\n1... e5\n*\n"},
  };
  for (const TextCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    BuildGame(record, c.moves);
    // No glyph table is set, yet $1 shows as ! in the second case: suffix signs do not depend on
    // one.
    CPgnWriter writer;
    EXPECT_EQ(WithoutCr(writer.WriteGameAsText(header, record, {})), c.expected) << c.name;
  }
}

TEST(PgnWriterText, LinesEndWithCrLf) {
  CGameHeader header;
  CGameRecord record;
  BuildGame(record, "e2e4 e7e5");
  CPgnWriter writer;
  // Compared without WithoutCr, so the exact bytes count. The same text must stay available from
  // Text afterwards.
  EXPECT_EQ(writer.WriteGameAsText(header, record, {"Heading"}),
            "Heading\r\n\r\n1. e4 e5\r\n*\r\n");
  EXPECT_EQ(writer.Text(), "Heading\r\n\r\n1. e4 e5\r\n*\r\n");
}

TEST(PgnWriterText, ConfiguredPieceLetters) {
  CNotation german;
  german.m_king = 'K';
  german.m_queen = 'D';
  german.m_rook = 'T';
  german.m_bishop = 'L';
  german.m_knight = 'S';
  CGameHeader header;
  CGameRecord record;
  BuildGame(record, "g1f3 d7d5 b1c3 c8f5");
  CPgnWriter writer;
  writer.SetNotation(&german);
  EXPECT_EQ(WithoutCr(writer.WriteGameAsText(header, record, {})),
            "\n1. Sf3 d5\n2. Sc3 Lf5\n*\n");
  // The PGN form keeps the English letters whatever the notation.
  ASSERT_EQ(writer.WriteGame(header, record, "", kPgnModeStandard), 0);
  // The writer still has the German letters set, which would give Sf3 and Lf5.
  EXPECT_NE(writer.Text().find("1. Nf3 d5 2. Nc3 Bf5 *"), std::string::npos);
}

TEST(PgnWriterText, HeadingLines) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool suppress;
    std::string expected;
  };
  // The Round field is not set, so the braced group around it vanishes with its label, and the
  // line with it. With question marks suppressed, the Black name ? expands to nothing and the
  // space before it goes too.
  const std::vector<Case> cases = {
      {"an empty template line gives an empty line",
       {"<Event>", "", "<White>"},
       true,
       "Galaxy Open\n\nVarnek\n"},
      {"a line that expands to nothing gives no line",
       {"<Event>", "{Round: <Round>}", "<White>"},
       true,
       "Galaxy Open\nVarnek\n"},
      {"question marks suppressed", {"<White> - <Black>"}, true, "Varnek -\n"},
      {"question marks kept", {"<White> - <Black>"}, false, "Varnek - ?\n"},
  };
  for (const Case& c : cases) {
    CGameHeader header;
    header.SetField(EHeaderField::Event, "Galaxy Open");
    header.SetField(EHeaderField::White, "Varnek");
    header.SetField(EHeaderField::Black, "?");
    CGameRecord record;
    CPgnWriter writer;
    const std::vector<std::string> heading = CTemplateExpander::ExpandLines(header, c.lines, c.suppress);
    // The record has no moves, so after the heading come the separating empty line and the bare
    // result *.
    EXPECT_EQ(WithoutCr(writer.WriteGameAsText(header, record, heading)), c.expected + "\n*\n") << c.name;
  }
}

}  // namespace
}  // namespace tarvolen
