/*
 * Checks how CPgnWriter turns pieces of text into lines, below the level of tags and games.
 * WriteLines feeds a list of pieces to a writer in memory and returns the text after Close, so a
 * case can state exactly where the line ends must fall. The basic rule is that words are moved to
 * the next line so that a line holds at most 79 characters, and that only a word too long for a
 * line is cut, at 80. Whole lines and tag pairs, which must not be wrapped, have tests of their
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameio/pgnwriter.h"

namespace tarvolen {
namespace {

// Pieces are handed to Write in order; the piece "<EOL>" calls EndLine and
// "<MOVETEXT>" calls StartMovetext. The writer is closed at the end.
struct LineCase {
  const char* name;
  std::vector<std::string> pieces;
  std::string expected;
};

const std::string kNewLine = "\n";

std::string Repeat(char c, size_t count) { return std::string(count, c); }

// Eight words of nine letters and their spaces fill 79 columns.
std::string NineLetterWords(int count) {
  std::string text;
  // The letter changes from word to word, so a lost or swapped word would be noticed. Each word is
  // followed by a space, the last one too.
  for (int i = 0; i < count; ++i) text += std::string(9, static_cast<char>('a' + i % 26)) + " ";
  return text;
}

std::string WriteLines(const std::vector<std::string>& pieces, bool lfOnly) {
  CPgnWriter writer;
  writer.OpenMemory();
  writer.SetLfOnly(lfOnly);
  for (const std::string& piece : pieces) {
    if (piece == "<EOL>") {
      writer.EndLine();
    } else if (piece == "<MOVETEXT>") {
      writer.StartMovetext();
    } else {
      writer.Write(piece);
    }
  }
  // Close ends a last line that has text in it, so the pieces need no final "<EOL>".
  EXPECT_EQ(writer.Close(), 0);
  return writer.Text();
}

TEST(PgnWriterLines, BreaksTextIntoLines) {
  const std::string words8 =
      "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh";
  // At the edge, 70 + 1 + 9 = 80 columns send the second word to a new line, while 69 + 1 + 9 = 79
  // let it stay. The word "{", 170 letters and "}" has 172 characters and is cut into 80, 80 and
  // 12. Write adds no space between pieces, so one word may arrive in several.
  const std::vector<LineCase> cases = {
      {"words on one line", {"1. e4 e5 2. Nf3"}, "1. e4 e5 2. Nf3\n"},
      {"pieces join without a space of their own", {"e4", "!", " ", "e5"}, "e4! e5\n"},
      {"a space at the start of a line is dropped", {"   e4"}, "e4\n"},
      {"several spaces inside a line are kept", {"a   b"}, "a   b\n"},
      {"trailing spaces are removed", {"a   ", "<EOL>", "b"}, "a\nb\n"},
      {"ending an empty line writes an empty line", {"<EOL>", "<EOL>", "a"}, "\n\na\n"},
      {"close does not end an empty line", {"a", "<EOL>"}, "a\n"},
      {"a line holds 79 characters", {NineLetterWords(9)}, words8 + "\niiiiiiiii\n"},
      {"a word reaching column 80 moves to the next line",
       {Repeat('x', 70), " ", Repeat('y', 9)},
       Repeat('x', 70) + kNewLine + Repeat('y', 9) + "\n"},
      {"a word ending in column 79 stays",
       {Repeat('x', 69), " ", Repeat('y', 9)},
       Repeat('x', 69) + " " + Repeat('y', 9) + "\n"},
      {"a long word on an empty line writes an empty line first and is cut at 80",
       {Repeat('c', 85)},
       kNewLine + Repeat('c', 80) + kNewLine + Repeat('c', 5) + "\n"},
      {"a long word after text starts its own line",
       {"ab {" + Repeat('c', 170) + "}"},
       "ab\n{" + Repeat('c', 79) + kNewLine + Repeat('c', 80) + kNewLine + Repeat('c', 11) + "}\n"},
      {"a space after a full line ends it",
       {Repeat('d', 80), " x"},
       kNewLine + Repeat('d', 80) + "\nx\n"},
      {"movetext after tags gets one empty line",
       {"[Event \"?\"]", "<MOVETEXT>", "1. e4"},
       "[Event \"?\"]\n\n1. e4\n"},
      {"movetext on an empty line writes only the empty line",
       {"<MOVETEXT>", "1. e4"},
       "\n1. e4\n"},
      {"8-bit bytes pass unchanged",
       {"{Caf\xe9 \xc3\xa9t\xc3\xa9}"},
       "{Caf\xe9 \xc3\xa9t\xc3\xa9}\n"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(WriteLines(c.pieces, true), c.expected) << c.name;
  }
}

TEST(PgnWriterLines, OpeningAgainStartsACleanLine) {
  CPgnWriter writer;
  writer.OpenMemory();
  writer.Write("abcdefgh");
  // Opening again must drop the unfinished text as well as the column and any pending word of the
  // first use.
  writer.OpenMemory();
  writer.Write("a  b");
  ASSERT_EQ(writer.Close(), 0);
  EXPECT_EQ(writer.Text(), "a  b\n");
}

TEST(PgnWriterLines, CrLfLineEnds) {
  EXPECT_EQ(WriteLines({"a", "<EOL>", "<EOL>", "b"}, false), "a\r\n\r\nb\r\n");
}

TEST(PgnWriterLines, NoLineIsLongerThan79UnlessOneWordIs) {
  std::string text;
  // The lengths run from 1 to 13 letters, and every fifth word is followed by two spaces, so line
  // breaks fall at many different places.
  for (int i = 0; i < 500; ++i)
    text += std::string(1 + (i * 7) % 13, 'a' + i % 26) + (i % 5 == 0 ? "  " : " ");
  std::string out = WriteLines({text}, true);
  size_t start = 0;
  std::string rejoined;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    ASSERT_NE(end, std::string::npos);
    // The length is counted without the line end.
    EXPECT_LE(end - start, 79u);
    if (!rejoined.empty()) rejoined += ' ';
    rejoined += out.substr(start, end - start);
    start = end + 1;
  }
  // Only line breaks replace spaces: the words come back in order.
  std::string squeezed;
  // A break can swallow a double space, which comes back as a single one when the lines are
  // joined. Both texts are therefore reduced to single spaces before they are compared.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
    squeezed += text[i];
  }
  std::string rejoinedSqueezed;
  for (char c : rejoined) {
    if (c == ' ' && (rejoinedSqueezed.empty() || rejoinedSqueezed.back() == ' ')) continue;
    rejoinedSqueezed += c;
  }
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  EXPECT_EQ(rejoinedSqueezed, squeezed);
}

TEST(PgnWriterLines, WholeLinesAreNotBroken) {
  CPgnWriter writer;
  writer.OpenMemory();
  writer.Write("e4");
  // The stamp has 2 + 40 + 1 + 60 = 103 characters with a space inside, where Write would have
  // broken it.
  const std::string stamp = "%S" + Repeat('s', 40) + " " + Repeat('t', 60);
  // The line begun with "e4" has to be ended first, and "e5" must start on a new one.
  writer.WriteWholeLine(stamp);
  writer.Write("e5");
  ASSERT_EQ(writer.Close(), 0);
  EXPECT_EQ(writer.Text(), "e4\n" + stamp + "\ne5\n");
}

struct TagCase {
  const char* name;
  std::string tagName;
  std::string value;
  std::string expected;
};

TEST(PgnWriterLines, TagPairText) {
  const std::vector<TagCase> cases = {
      {"plain", "Event", "Galaxy Open", "[Event \"Galaxy Open\"]"},
      {"empty value", "Annotator", "", "[Annotator \"\"]"},
      {"quote escaped", "Event", "The \"Big\" One", "[Event \"The \\\"Big\\\" One\"]"},
      {"backslash escaped", "Site", "C:\\games", "[Site \"C:\\\\games\"]"},
      {"trailing backslash escaped", "Site", "dir\\", "[Site \"dir\\\\\"]"},
      {"backslash before a quote", "Event", "a\\\"b", "[Event \"a\\\\\\\"b\"]"},
      {"8-bit bytes kept", "White", "M\xfcller, J\xc3\xb6rg", "[White \"M\xfcller, J\xc3\xb6rg\"]"},
  };
  for (const TagCase& c : cases) {
    EXPECT_EQ(TagPairText(c.tagName, c.value), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tarvolen
