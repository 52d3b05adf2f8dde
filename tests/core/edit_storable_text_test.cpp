/*
 * Checks that a comment, stamp or tag value which passes CStorableText survives being written to a
 * PGN file and read back. A typed text goes through Normalize first and Check second; when the
 * code is 0 it then takes a round trip through a temporary file. Refused texts must have a message
 * ready, and a few of them are written anyway to show what would be lost. The table built by Cases
 * drives the parameterised test, one row for each instance.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn/pgnstrings.h"
#include "pgn/pgntokenizer.h"
#include "pgn/storabletext.h"
#include "pgn_writer_games.h"

namespace tarvolen {
namespace {

using Kind = CStorableText::EKind;

struct TextCase {
  const char* name;
  std::string typed;
  Kind kind;
  std::string normalized;
  int code;
};

// Taking unsigned char lets values such as 0xE9 stand in a braced list; where char is signed they
// would be a narrowing error.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<TextCase> Cases() {
  // Each round adds five characters, so the loop stops at exactly 15990. Normalize then drops the
  // trailing space and leaves 15989, a long comment that must still be accepted.
  const std::string manyWords = [] {
    std::string text;
    while (text.size() < 15990) text += "word ";
    return CStorableText::Normalize(text, Kind::Comment);
  }();
  // The two words sit on either side of the limit: 77 characters pass and 78 are refused.
  const std::string longWord(78, 'w');
  const std::string fitWord(77, 'w');
  return {
      {"PlainComment", "Good move", Kind::Comment, "Good move", 0},
      {"CommentLineBreaksBecomeSpaces", "one\r\ntwo\nthree\rfour", Kind::Comment, "one two three four", 0},
      {"CommentSpaceRunsAndEdges", "  a   b\t\tc  ", Kind::Comment, "a b c", 0},
      {"CommentQuotesAndBackslashes", "say \"hi\" \\ {x", Kind::Comment, "say \"hi\" \\ {x", 0},
      {"CommentClosingBraceRefused", "a } b", Kind::Comment, "a } b", kStrCommentBrace},
      {"CommentLatin1Bytes", Bytes({'c', 0xE9, ' ', 0x81, 0xFF}), Kind::Comment, Bytes({'c', 0xE9, ' ', 0x81, 0xFF}), 0},
      {"CommentUtf8", "Caf\xC3\xA9 \xE2\x99\x94", Kind::Comment, "Caf\xC3\xA9 \xE2\x99\x94", 0},
      {"CommentPercentAndSemicolon", "%S not a stamp ; nor a line comment [%cal Ge2e4]", Kind::Comment,
       "%S not a stamp ; nor a line comment [%cal Ge2e4]", 0},
      {"CommentControlRefused", std::string("a\x01z"), Kind::Comment, std::string("a\x01z"), kStrTextControl},
      {"CommentWordAtLimit", fitWord, Kind::Comment, fitWord, 0},
      {"CommentWordTooLong", "x " + longWord, Kind::Comment, "x " + longWord, kStrCommentWordTooLong},
      {"CommentNearLimit", manyWords, Kind::Comment, manyWords, 0},
      {"CommentTooLong", std::string(100000, 'a'), Kind::Comment, std::string(100000, 'a'), kStrTextTooLong},
      {"StampLineBreaks", " 12:30\nw ", Kind::Stamp, "12:30 w", 0},
      {"StampBraces", "{}()", Kind::Stamp, "{}()", 0},
      {"StampTooLong", std::string(20000, 's'), Kind::Stamp, std::string(20000, 's'), kStrTextTooLong},
      {"TagValueQuotesBackslashes", "A \"B\" \\C\\ [", Kind::TagValue, "A \"B\" \\C\\ [", 0},
      {"TagValueBracketRefused", "A ] B", Kind::TagValue, "A ] B", kStrTagValueBracket},
      {"TagValueKeepsSpaces", "  two  spaces ", Kind::TagValue, "  two  spaces ", 0},
      {"TagValueLineBreak", "Hastings\r\n1895", Kind::TagValue, "Hastings 1895", 0},
      {"TagValueTooLong", std::string(9000, 'v'), Kind::TagValue, std::string(9000, 'v'), kStrTextTooLong},
  };
}

// GoogleTest finds this overload through the namespace of TextCase. Without it a failing case
// would be printed as a dump of the struct's bytes instead of its name.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class StorableTextTest : public ::testing::TestWithParam<TextCase> {};

// Writes one game holding the text where its kind goes, reads it back and
// returns what came back there.
std::string RoundTrip(const std::string& text, Kind kind, bool* readErrors = nullptr) {
  // mkstemp replaces the X characters in place, so the pattern has to be a writable array, and the
  // path may be copied from it only after the call.
  char pattern[] = "/tmp/tarvolen-storable-XXXXXX";
  const int fd = ::mkstemp(pattern);
  ::close(fd);
  const std::string path = pattern;

  CGameHeader header;
  CGameRecord record;
  writertest::BuildGame(record, "e2e4 e7e5");
  record.GoToNumber(1);
  if (kind == Kind::Comment) record.CurrentPosition()->m_comment = text;
  if (kind == Kind::Stamp) record.CurrentPosition()->m_stamp = text;
  // A tag value is stored twice, in a standard field and in a custom tag, because both must bring
  // back the same text. The check near the end compares the two.
  if (kind == Kind::TagValue) {
    header.SetField(EHeaderField::Site, text);
    header.SetCustomTag("Extra", text);
  }
  CPgnWriter writer;
  EXPECT_EQ(writer.WriteGame(header, record, path, kPgnModeOwn), 0);

  CGameHeader readHeader;
  CGameRecord readRecord;
  CPgnTokenizer tokenizer;
  EXPECT_TRUE(tokenizer.Open(path));
  CPgnReader reader(readHeader, readRecord);
  reader.ReadGame(tokenizer);
  ::unlink(path.c_str());
  // A caller that passes readErrors expects possible trouble and judges it alone. Without the
  // pointer, a read error fails the test here.
  if (readErrors) {
    *readErrors = readRecord.HasErrors();
  } else {
    EXPECT_FALSE(readRecord.HasErrors());
  }
  if (!readRecord.GoToNumber(1)) return "<no move>";
  if (kind == Kind::Comment) return readRecord.CurrentPosition()->m_comment;
  if (kind == Kind::Stamp) return readRecord.CurrentPosition()->m_stamp;
  const std::string* extra = readHeader.CustomTagValue("Extra");
  EXPECT_TRUE(extra != nullptr && *extra == readHeader.Field(EHeaderField::Site));
  return readHeader.Field(EHeaderField::Site);
}

TEST_P(StorableTextTest, AcceptedTextsComeBackFromAFileUnchanged) {
  const TextCase& c = GetParam();
  const std::string normalized = CStorableText::Normalize(c.typed, c.kind);
  EXPECT_EQ(normalized, c.normalized);
  EXPECT_EQ(CStorableText::Check(normalized, c.kind), c.code);
  if (c.code == 0) {
    EXPECT_EQ(RoundTrip(normalized, c.kind), normalized);
    // Normalising is idempotent, so a text read back passes as it is.
    EXPECT_EQ(CStorableText::Normalize(normalized, c.kind), normalized);
  } else {
    // A message may not be empty, and a limit quoted in it must already be filled in, so no %d is
    // left for the user to see.
    EXPECT_FALSE(CStorableText::Message(c.code, c.kind).empty());
    EXPECT_EQ(CStorableText::Message(c.code, c.kind).find("%d"), std::string::npos);
  }
}

// The name of a row becomes part of the test's name, so it must be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, StorableTextTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The refusals guard against real losses: written anyway, these texts come
// back different.
TEST(StorableTextRefusals, RefusedCommentsWouldNotComeBack) {
  // No readErrors is passed, so the comment has to be read without an error and still differ: the
  // loss would be silent.
  EXPECT_NE(RoundTrip("a } b", Kind::Comment), "a } b");
  const std::string longWord = "x " + std::string(100, 'w');
  EXPECT_NE(RoundTrip(longWord, Kind::Comment), longWord);
  bool readErrors = false;
  const std::string tag = RoundTrip("A ] B", Kind::TagValue, &readErrors);
  EXPECT_TRUE(readErrors || tag != "A ] B");
}

}  // namespace
}  // namespace tarvolen
