/*
 * Checks the tokenizer that cuts PGN text into moves, numbers, results, comments, tag pairs and
 * other words. Text comes either from memory through SetText or from a file through Open; Next
 * then moves to a token and returns its kind, while Text, Start and Length describe that token
 * until the next call. File tests put tokens across the end of the read buffer and compare them
 * with the same text read from memory. Others cover seeking, paths that are refused, overlong
 * tokens and a full game load through CPgnReader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include <cerrno>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

// The defaulted comparison lets whole token lists be compared in one expectation.
struct Token {
  PgnTokenKind kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

// GoogleTest finds this function by the argument's type and uses it to show tokens in failure
// messages; without it they would appear as raw bytes.
void PrintTo(const Token& token, std::ostream* out) { *out << "{" << static_cast<int>(token.kind) << ", \"" << token.text << "\"}"; }

// Collects tokens from wherever the tokenizer stands, so it also works after a seek. The end
// marker is not put in the list.
std::vector<Token> Tokens(CPgnTokenizer& tokenizer) {
  std::vector<Token> tokens;
  for (PgnTokenKind kind = tokenizer.Next(); kind != PgnTokenKind::kEnd; kind = tokenizer.Next()) {
    tokens.push_back({kind, tokenizer.Text()});
    // Ends the loop if the end is never reported, so that such an error shows up as a failed
    // comparison and not as a hanging test.
    if (tokens.size() > 100000) break;
  }
  return tokens;
}

std::vector<Token> Tokens(const std::string& text) {
  CPgnTokenizer tokenizer;
  tokenizer.SetText(text);
  return Tokens(tokenizer);
}

struct KindCase {
  const char* name;
  std::string input;
  std::vector<Token> expected;
};

TEST(PgnTokenizer, SplitsTextIntoKinds) {
  using enum PgnTokenKind;
  // Some results are easy to take for mistakes. "e8Q" without the = is a plain pawn move, and a
  // lone "O" or "0" counts as short castling. "1-0" is a result but "0-1" an unknown word, because
  // a leading 0 is tried as castling only. In "e8=K" the token ends after the =, and K starts a
  // piece move. A tag pair ends at the first ], even inside quotes, so "[Site "a]b"]" leaves b and
  // "] behind as tokens of their own.
  const std::vector<KindCase> cases = {
      {"pawn moves", "e4 exd5 e8=Q exd8=Q e8Q",
       {{kPawnMove, "e4"}, {kPawnCapture, "exd5"}, {kPawnPromotion, "e8=Q"}, {kPawnCapturePromotion, "exd8=Q"}, {kPawnMove, "e8Q"}}},
      {"promotion letter must follow =", "e8=K", {{kPawnPromotion, "e8="}, {kPieceMove, "K"}}},
      {"malformed pawn moves", "e8=Q=R e8QQ abcd abc1 ab1",
       {{kMalformedMove, "e8=Q=R"}, {kMalformedMove, "e8QQ"}, {kMalformedMove, "abcd"}, {kMalformedMove, "abc1"}, {kPawnMove, "ab1"}}},
      {"piece moves", "Nf3 Nxf3 Nbd2 R1e2 Nbxd2 Qh4xe1",
       {{kPieceMove, "Nf3"}, {kPieceCapture, "Nxf3"}, {kPieceMoveDisambiguated, "Nbd2"}, {kPieceMoveDisambiguated, "R1e2"}, {kPieceCaptureDisambiguated, "Nbxd2"}, {kPieceCaptureDisambiguated, "Qh4xe1"}}},
      {"a digit 9 ends a piece move", "Nd9", {{kPieceMove, "Nd"}, {kMoveNumber, "9"}}},
      {"castling", "O-O O-O-O O O-O+ O-O-O#",
       {{kCastleShort, "O-O"}, {kCastleLong, "O-O-O"}, {kCastleShort, "O"}, {kCastleShort, "O-O"}, {kCheckMark, "+"}, {kCastleLong, "O-O-O"}, {kCheckMark, "#"}}},
      {"broken castling", "OO O--O O-O-O-O O-O-O-",
       {{kMalformedMove, "OO"}, {kMalformedMove, "O--O"}, {kMalformedMove, "O-O-O-O"}, {kMalformedMove, "O-O-O-"}}},
      {"castling with zeros", "0-0 0-0-0 0", {{kCastleShort, "0-0"}, {kCastleLong, "0-0-0"}, {kCastleShort, "0"}}},
      {"zeros that break the pattern are words", "0-1 0-0+ 00 0-0)",
       {{kUnknownWord, "0-1"}, {kUnknownWord, "0-0+"}, {kUnknownWord, "00"}, {kUnknownWord, "0-0"}, {kVariationEnd, ")"}}},
      {"numbers, dots and results", "12. 1... 1-0 1/2-1/2 * 0-1",
       {{kMoveNumber, "12"}, {kDot, "."}, {kMoveNumber, "1"}, {kDot, "."}, {kDot, "."}, {kDot, "."}, {kResult, "1-0"}, {kResult, "1/2-1/2"},
        {kResult, "*"}, {kUnknownWord, "0-1"}}},
      {"glyphs", "e4! d5?? $14 $ !?", {{kPawnMove, "e4"}, {kSuffixGlyph, "!"}, {kPawnMove, "d5"}, {kSuffixGlyph, "??"}, {kGlyphNumber, "$14"}, {kGlyphNumber, "$"},
                                        {kSuffixGlyph, "!?"}}},
      {"variations", "(e4)", {{kVariationStart, "("}, {kPawnMove, "e4"}, {kVariationEnd, ")"}}},
      {"check marks only directly after text", "Qh5+ +- Qh5++ Qxf7#",
       {{kPieceMove, "Qh5"}, {kCheckMark, "+"}, {kEvaluation, "+-"}, {kPieceMove, "Qh5"}, {kCheckMark, "++"}, {kPieceCapture, "Qxf7"}, {kCheckMark, "#"}}},
      {"evaluation symbols", "= +/= -/+ =x", {{kEvaluation, "="}, {kEvaluation, "+/="}, {kEvaluation, "-/+"}, {kUnknownWord, "=x"}}},
      {"unknown words stop at brackets", "Pe4 \"x\" Zf3{c}", {{kUnknownWord, "Pe4"}, {kUnknownWord, "\"x\""}, {kUnknownWord, "Zf3"}, {kBraceComment, "c"}}},
      {"brace comments", "{a\nb\r\nc}{}", {{kBraceComment, "a b c"}, {kBraceComment, ""}}},
      {"a brace comment hides parentheses", "{(1. d4)} e4", {{kBraceComment, "(1. d4)"}, {kPawnMove, "e4"}}},
      {"tag pairs", "[Event \"x\"][Site \"a]b\"]", {{kTagPair, "[Event \"x\"]"}, {kTagPair, "[Site \"a]"}, {kPawnMove, "b"}, {kUnknownWord, "\"]"}}},
      {"line comment and escape line", "e4 ; rest of line\n%D x\n e5 % not\n",
       {{kPawnMove, "e4"}, {kLineComment, "; rest of line"}, {kEscapeLine, "%D x"}, {kPawnMove, "e5"}, {kUnknownWord, "%"}, {kUnknownWord, "not"}}},
      {"CR ends a line comment", "; one\re4", {{kLineComment, "; one"}, {kPawnMove, "e4"}}},
      {"escape line at the very start", "%A 1,2;", {{kEscapeLine, "%A 1,2;"}}},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(Tokens(c.input), c.expected) << c.name;
  }
}

// Offsets count bytes from the start of the text.
TEST(PgnTokenizer, KeepsOffsetsOfTokens) {
  CPgnTokenizer tokenizer;
  tokenizer.SetText("[A \"b\"]\n1. e4 {x y} e5");
  // The comment is the special case: it starts at its opening brace, offset 14, but its length 3
  // covers only "x y". Start plus length is therefore not the end of a comment in the text.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {{0, 7}, {8, 1}, {9, 1}, {11, 2}, {14, 3}, {20, 2}};
  for (const auto& [start, length] : expected) {
    ASSERT_NE(tokenizer.Next(), PgnTokenKind::kEnd);
    EXPECT_EQ(tokenizer.Start(), start) << tokenizer.Text();
    EXPECT_EQ(tokenizer.Length(), length) << tokenizer.Text();
  }
  EXPECT_EQ(tokenizer.Next(), PgnTokenKind::kEnd);
  // Asking again after the end keeps giving the end.
  EXPECT_EQ(tokenizer.Next(), PgnTokenKind::kEnd);
}

// Text set from memory is read only as far as one buffer reaches; the rest is left out without an
// error.
TEST(PgnTokenizer, ReadsTextUpToItsBufferSize) {
  std::string text;
  while (text.size() < 20000) text += "e4 ";
  CPgnTokenizer tokenizer;
  tokenizer.SetText(text);
  std::uint32_t last = 0;
  while (tokenizer.Next() != PgnTokenKind::kEnd) last = tokenizer.Start() + tokenizer.Length();
  EXPECT_LE(last, CPgnTokenizer::kBufferSize);
  // With 16,384 bytes the buffer holds 5,461 groups of "e4 " and one more e. The last token ends
  // at 16,382 if that e is not counted and at 16,384 if it is, and the bounds allow both.
  EXPECT_GE(last, CPgnTokenizer::kBufferSize - 3);
}

// Comments are looked through sixteen bytes at a time for line ends: one at
// any place of a comment of any length up to three such blocks is mended.
TEST(PgnTokenizer, MendsALineEndAnywhereInAComment) {
  for (size_t length = 1; length <= 48; ++length) {
    const std::string plain(length, 'c');
    // The move after the comment shows that the closing brace was found at the right place for
    // each length.
    EXPECT_EQ(Tokens("{" + plain + "} e4"), (std::vector<Token>{{PgnTokenKind::kBraceComment, plain}, {PgnTokenKind::kPawnMove, "e4"}}))
        << "length " << length;
    for (size_t at = 0; at < length; ++at) {
      for (const char lineEnd : {'\n', '\r'}) {
        std::string text = plain;
        text[at] = lineEnd;
        std::string mended = plain;
        // A single line end becomes one blank, so the comment keeps its length.
        mended[at] = ' ';
        EXPECT_EQ(Tokens("{" + text + "}"), (std::vector<Token>{{PgnTokenKind::kBraceComment, mended}}))
            << "length " << length << ", line end at " << at;
      }
    }
  }
}

TEST(PgnTokenizer, SkipsByteOrderMarkAtSourceStart) {
  CPgnTokenizer tokenizer;
  tokenizer.SetText("\xEF\xBB\xBF[Event \"x\"]");
  ASSERT_EQ(tokenizer.Next(), PgnTokenKind::kTagPair);
  // The three bytes of the mark are skipped but still counted, so offsets stay true to the source.
  EXPECT_EQ(tokenizer.Start(), 3u);
  EXPECT_EQ(tokenizer.Text(), "[Event \"x\"]");
}

TEST(PgnTokenizer, KeepsBytesOutsideAscii) {
  // The literal is split after \xDF because the e that follows is a hex digit and would be read as
  // part of the escape.
  const std::string latin1 = "{Gr\xFC\xDF" "e} [White \"M\xC3\xBCller\"] \x01\x7F\xFF";
  const std::vector<Token> tokens = Tokens(latin1);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].text, "Gr\xFC\xDF" "e");
  EXPECT_EQ(tokens[1].text, "[White \"M\xC3\xBCller\"]");
  // Control characters and high bytes are not separators: the three form one word.
  EXPECT_EQ(tokens[2], (Token{PgnTokenKind::kUnknownWord, "\x01\x7F\xFF"}));

  // The zero byte is added on its own because appending a string literal stops at the first one.
  std::string withNul = "e4 ";
  withNul.push_back('\0');
  withNul += " e5";
  const std::vector<Token> nul = Tokens(withNul);
  ASSERT_EQ(nul.size(), 3u);
  EXPECT_EQ(nul[1], (Token{PgnTokenKind::kUnknownWord, std::string(1, '\0')}));
}

struct TagCase {
  const char* name;
  const char* token;
  const char* tagName;
  const char* value;
};

TEST(PgnTokenizer, SplitsTagPairs) {
  const std::vector<TagCase> cases = {
      {"plain", "[Event \"Galaxy Open\"]", "Event", "Galaxy Open"},
      {"spaces before the name", "[  Site \"x\"]", "Site", "x"},
      {"no quotes", "[Round 3]", "Round", ""},
      {"no value at all", "[Round]", "Round", ""},
      {"name run into the quote", "[Event\"x\"]", "Event\"x\"", "x"},
      {"escaped quote and backslash", "[Annotator \"a \\\"b\\\" \\\\c\"]", "Annotator", "a \"b\" \\c"},
      {"other backslashes stay", "[Site \"C:\\games\"]", "Site", "C:\\games"},
      {"unescaped quote ends the value", "[Event \"He said \"hi\" there\"]", "Event", "He said "},
      {"cut before the closing quote", "[Event \"abc", "Event", "abc"},
      {"closing quote missing", "[Event \"abc]", "Event", "abc"},
  };
  for (const TagCase& c : cases) {
    std::string name, value;
    CPgnTokenizer::SplitTagPair(c.token, &name, &value);
    EXPECT_EQ(name, c.tagName) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
}

class PgnTokenizerFile : public ::testing::Test {
 protected:
  // The path is the same on each call, so a test that needs a second file must choose another name
  // for it.
  std::string WriteFile(const std::string& bytes) {
    const std::string path = m_folder.Path("tok.pgn");
    // The namespace must be named here, since the member function hides the free function of the
    // same name.
    test::WriteFile(path, bytes);
    return path;
  }
  test::CTempFolder m_folder;
};

TEST_F(PgnTokenizerFile, ReadsAcrossBufferRefillsAndSeeks) {
  // Tokens straddle the 16,384-byte buffer boundary; the file is read and
  // sought without ever being held whole.
  std::string bytes(CPgnTokenizer::kBufferSize - 2, ' ');
  // Two bytes of the buffer are left after the blanks, so "Nb" ends it and "d2" comes with the
  // refill.
  bytes += "Nbd2 {a comment across the boundary}\n; line comment\n[Event \"x\"]";
  const std::string path = WriteFile(bytes);
  CPgnTokenizer tokenizer;
  ASSERT_TRUE(tokenizer.Open(path));
  EXPECT_EQ(tokenizer.FileSize(), bytes.size());
  EXPECT_EQ(Tokens(tokenizer), (std::vector<Token>{{PgnTokenKind::kPieceMoveDisambiguated, "Nbd2"},
                                                   {PgnTokenKind::kBraceComment, "a comment across the boundary"},
                                                   {PgnTokenKind::kLineComment, "; line comment"},
                                                   {PgnTokenKind::kTagPair, "[Event \"x\"]"}}));
  EXPECT_EQ(tokenizer.Percent(), 100);

  // "Nbd2" starts at buffer size - 2 and takes four bytes, then comes a blank, so the brace stands
  // at buffer size + 3.
  ASSERT_TRUE(tokenizer.Seek(CPgnTokenizer::kBufferSize + 3));
  ASSERT_EQ(tokenizer.Next(), PgnTokenKind::kBraceComment);
  EXPECT_EQ(tokenizer.Start(), CPgnTokenizer::kBufferSize + 3);
  EXPECT_EQ(tokenizer.Text(), "a comment across the boundary");
  // The second argument is the offset just past the span, not a length: from -2 to +39 around the
  // buffer size makes 41 characters. The line end after the comment comes back as a blank.
  EXPECT_EQ(tokenizer.ReadSpan(CPgnTokenizer::kBufferSize - 2, CPgnTokenizer::kBufferSize + 39),
            "Nbd2 {a comment across the boundary} ; li");
  // Back before the bytes held, with the file read to its end.
  ASSERT_TRUE(tokenizer.Seek(CPgnTokenizer::kBufferSize - 2));
  ASSERT_EQ(tokenizer.Next(), PgnTokenKind::kPieceMoveDisambiguated);
  EXPECT_EQ(tokenizer.Start(), CPgnTokenizer::kBufferSize - 2);
  EXPECT_EQ(tokenizer.Next(), PgnTokenKind::kBraceComment);
}

// Tokens are read straight from the buffer when they end inside it and
// across the refill otherwise: wherever the buffer ends, each token keeps its
// kind, its text and its place.
TEST_F(PgnTokenizerFile, ReadsEveryTokenAlikeWhereverTheBufferEnds) {
  const std::string movetext =
      "[Event \"x\"] 12. Nbd2 exd8=Q+ O-O-O {two\r\nlines\rand a CR} $14 !? ( Qh4xe1 ) e4 0-0 ; note\n"
      "1/2-1/2 ed 123";
  struct Placed {
    PgnTokenKind kind;
    std::string text;
    std::uint64_t start;
    bool operator==(const Placed&) const = default;
  };
  // The blanks put before the text are subtracted from each start, so that tokens from a file
  // compare equal to those read from memory.
  const auto placedTokens = [](CPgnTokenizer& tokenizer, std::uint64_t skipped) {
    std::vector<Placed> tokens;
    for (PgnTokenKind kind = tokenizer.Next(); kind != PgnTokenKind::kEnd; kind = tokenizer.Next()) {
      tokens.push_back({kind, tokenizer.Text(), tokenizer.Start() - skipped});
    }
    return tokens;
  };
  CPgnTokenizer inMemory;
  inMemory.SetText(movetext);
  const std::vector<Placed> expected = placedTokens(inMemory, 0);
  ASSERT_EQ(expected.size(), 19u);
  // The first round ends the buffer exactly behind the last byte of the text, the last round just
  // before its first byte, and those between put the end at each place inside.
  for (size_t lead = CPgnTokenizer::kBufferSize - movetext.size(); lead <= CPgnTokenizer::kBufferSize; ++lead) {
    const std::string path = WriteFile(std::string(lead, ' ') + movetext);
    CPgnTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(path));
    const std::vector<Placed> tokens = placedTokens(tokenizer, lead);
    // The counts must agree before the loop below indexes both lists.
    ASSERT_EQ(tokens.size(), expected.size()) << "buffer ends " << CPgnTokenizer::kBufferSize - lead << " bytes in";
    for (size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_TRUE(tokens[i] == expected[i]) << "buffer ends " << CPgnTokenizer::kBufferSize - lead
                                            << " bytes in; token " << i << " \"" << tokens[i].text << "\"";
    }
  }
}

// Passing over move numbers and dots leaves every other token as Next()
// reads it, wherever the buffer ends, and counts what it passed (those it
// cannot pass over in the buffer it returns as Next() would): results that
// begin with a digit are kept, and a check mark after a dot is one.
TEST_F(PgnTokenizerFile, PassesOverMoveNumbersAndDotsAlone) {
  // The odd pieces are deliberate: "10.Nc6" has no blank after the dot, and "3.+" puts a check
  // mark behind one. The closing 99 is followed by no other token, so its count belongs to the end
  // marker.
  const std::string movetext = "1. e4 e5 2... Nf3 10.Nc6 1-0 1/2-1/2 12 . .. 3.+ 0-0 4.{c} 5) 99";
  struct Placed {
    PgnTokenKind kind;
    std::string text;
    std::uint64_t start;
    int skipped;  // numbers and dots just before
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> expected;
  CPgnTokenizer inMemory;
  inMemory.SetText(movetext);
  int passed = 0;
  // The expected list is built with plain Next, counting numbers and dots by hand. The end marker
  // is stored as well, so that what was passed just before it is compared too; that makes ten
  // tokens and the end.
  for (PgnTokenKind kind = inMemory.Next();; kind = inMemory.Next()) {
    if (kind == PgnTokenKind::kMoveNumber || kind == PgnTokenKind::kDot) {
      ++passed;
      continue;
    }
    expected.push_back({kind, inMemory.Text(), inMemory.Start(), passed});
    passed = 0;
    if (kind == PgnTokenKind::kEnd) break;
  }
  ASSERT_EQ(expected.size(), 11u);
  for (size_t lead = CPgnTokenizer::kBufferSize - movetext.size(); lead <= CPgnTokenizer::kBufferSize; ++lead) {
    const std::string path = WriteFile(std::string(lead, ' ') + movetext);
    CPgnTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(path));
    std::vector<Placed> tokens;
    int skipped = 0;
    for (;;) {
      // The call adds what it passed over to skipped. A number or dot that it returns is not yet
      // in that count, so the loop adds one and asks again without resetting it. Before Nf3, for
      // instance, the total must be 4: the 2 and three dots, however they were split between the
      // two ways.
      const PgnTokenKind kind = tokenizer.NextPastMoveNumbers(skipped);
      if (kind == PgnTokenKind::kMoveNumber || kind == PgnTokenKind::kDot) {
        ++skipped;
        continue;
      }
      // Start is taken for the end marker as well, so the end must lie at the same distance behind
      // the blanks.
      tokens.push_back({kind, tokenizer.Text(), tokenizer.Start() - lead, skipped});
      skipped = 0;
      if (kind == PgnTokenKind::kEnd) break;
    }
    EXPECT_TRUE(tokens == expected) << "buffer ends " << CPgnTokenizer::kBufferSize - lead << " bytes in";
  }
}

TEST_F(PgnTokenizerFile, ReportsFilesThatCannotBeOpened) {
  CPgnTokenizer tokenizer;
  EXPECT_FALSE(tokenizer.Open("/nonexistent/tarvolen/none.pgn"));
  EXPECT_NE(tokenizer.LastError(), 0);
  // After a failed open the tokenizer can still be called: it reports the end at once and refuses
  // to seek.
  EXPECT_EQ(tokenizer.Next(), PgnTokenKind::kEnd);
  EXPECT_FALSE(tokenizer.Seek(10));

  // A folder, a pipe and a device are refused at once instead of read.
  const std::string fifo = WriteFile("") + ".fifo";
  // Opening a pipe for reading normally waits for a writer, and none exists here, so a plain open
  // would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = m_folder.Path();
  for (const std::string& path : {folder, fifo, std::string("/dev/zero")}) {
    EXPECT_FALSE(tokenizer.Open(path)) << path;
    // A folder has its own error code; the pipe and the device share the other.
    EXPECT_EQ(tokenizer.LastError(), path == folder ? EISDIR : ENOTSUP) << path;
  }
}

// Tokens longer than what is kept of them are still read to their end, so
// that their tails are never taken for moves.
TEST_F(PgnTokenizerFile, ReadsLongTokensWhole) {
  // Each of the three long tokens exceeds the limit for its kind, and each except the last is
  // followed by a short move that must come out unharmed.
  const std::string path = WriteFile(std::string(20000, 'z') + " e4 {" + std::string(16500, 'c') + "} e5 [Event \"" +
                                     std::string(17000, 'v') + "\"] Nf3");
  CPgnTokenizer tokenizer;
  ASSERT_TRUE(tokenizer.Open(path));
  const std::vector<Token> tokens = Tokens(tokenizer);
  // A tail read as a token of its own would raise this count.
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[0].kind, PgnTokenKind::kUnknownWord);
  // The kept text is cut to exactly the limit, while reading goes on to the real end of the token.
  EXPECT_EQ(tokens[0].text.size(), CPgnTokenizer::kMaxToken);
  EXPECT_EQ(tokens[1], (Token{PgnTokenKind::kPawnMove, "e4"}));
  EXPECT_EQ(tokens[2].kind, PgnTokenKind::kBraceComment);
  EXPECT_EQ(tokens[2].text.size(), CPgnTokenizer::kMaxComment);
  EXPECT_EQ(tokens[3], (Token{PgnTokenKind::kPawnMove, "e5"}));
  EXPECT_EQ(tokens[4].kind, PgnTokenKind::kTagPair);
  EXPECT_EQ(tokens[4].text.size(), CPgnTokenizer::kMaxToken);
  EXPECT_EQ(tokens[5], (Token{PgnTokenKind::kPieceMove, "Nf3"}));
}

// A game is never changed by the length of its comments.
TEST_F(PgnTokenizerFile, ALongCommentKeepsItsGame) {
  std::string prose;
  while (prose.size() < 16400) prose += "a long note on the position ";
  // The prose alone is longer than what is kept of a comment, so "Nf6" and "e5" in its tail lie
  // past the cut. If reading stopped there, they would be played as moves.
  const std::string path = WriteFile("1. e4 {" + prose + "... Nf6 is met by e5} e5 2. Nf3 *\n");
  CGameHeader header;
  CGameRecord record;
  EXPECT_EQ(CPgnReader(header, record).LoadGameFromFile(path).m_outcome, EGameLoad::kRead);
  EXPECT_FALSE(record.HasErrors());
  // Three half-moves: e4, e5 and Nf3.
  EXPECT_EQ(record.MainLinePlyCount(), 3);
  // The root stands before the first move, so e4 is its successor, and the comment after e4 is
  // stored with that node.
  const CGameNode* e4 = record.Root()->m_next;
  ASSERT_NE(e4, nullptr);
  EXPECT_EQ(e4->m_position.m_comment.size(), CPgnTokenizer::kMaxComment);
  ASSERT_NE(e4->m_next, nullptr);
  EXPECT_EQ(e4->m_next->m_position.m_to, 28) << "1... e5, not Nf6";
}

TEST(PgnTokenizer, ReadSpanOfTextDropsCarriageReturns) {
  CPgnTokenizer tokenizer;
  tokenizer.SetText("1. e4\r\n e5 Nf3");
  // The span covers seven bytes, "e4", CR, LF, blank and "e5". CR is dropped and LF becomes a
  // blank, which gives two blanks in a row.
  EXPECT_EQ(tokenizer.ReadSpan(3, 10), "e4  e5");
  // An end before the start gives an empty text, and an end beyond the text, as in the next call,
  // is cut to what is there.
  EXPECT_EQ(tokenizer.ReadSpan(11, 3), "");
  EXPECT_EQ(tokenizer.ReadSpan(11, 400), "Nf3");
}

}  // namespace
}  // namespace tarvolen
