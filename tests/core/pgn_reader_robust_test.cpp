/*
 * Checks that damaged or extreme PGN still leaves a usable record: what can be read is kept, open
 * variations are closed, and the current node is never null. Short samples are read from memory
 * through one table. The fixture class writes larger ones to a temporary file, to test tokens over
 * the length limits and nesting thousands deep. The last test reads many broken games in a row
 * through one tokenizer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "pgn_reader_support.h"

namespace tarvolen {
namespace {

struct BadInputCase {
  const char* name;
  std::string pgn;
  std::string game;
  std::vector<int> errors;
};

// Puts a zero byte wherever the text has '@'. A NUL written in the literal itself would end the
// string when std::string is built from a character pointer.
std::string WithNul(std::string text) {
  for (char& c : text) {
    if (c == '@') c = '\0';
  }
  return text;
}

// Input that other programs, truncated downloads or careless editing leave
// behind: each reads without harm, and what can be read is read.
TEST(PgnReaderRobust, ReadsDamagedText) {
  // Missing closers are supplied at the end of the input: "1. e4 (1. d4 d5 (1... Nf6 2. c4" gives
  // both variations their ends and no error. A tag without its bracket costs more, as the moves
  // before the next ']' are lost with it. A lone "2. N" is an error, but a move number with
  // nothing after it is not.
  const std::vector<BadInputCase> cases = {
      {"cut inside a tag", "[Event \"Cut", "", {}},
      {"cut inside a comment", "1. e4 {unfinished", "e4 {unfinished}", {}},
      {"cut inside a move", "1. e4 e5 2. N", "e4 e5 <32:N>", {32}},
      {"cut after a move number", "1. e4 e5 2.", "e4 e5", {}},
      {"NUL bytes between moves", WithNul("1. e4 @ e5@ 2. Nf3"), "e4 e5 Nf3", {}},
      {"NUL byte inside a comment", WithNul("1. e4 {a@b} e5"), WithNul("e4 {a@b} e5"), {}},
      {"closing brace without its opening one", "1. e4 } e5", "e4 e5", {}},
      {"opening brace never closed", "1. e4 {x e5", "e4 {x e5}", {}},
      {"variations never closed", "1. e4 (1. d4 d5 (1... Nf6 2. c4", "e4 ( d4 d5 ( Nf6 c4 ) )", {}},
      {"more closing than opening parentheses", "1. e4 )) e5 )", "e4 e5", {}},
      {"tag with unescaped quotes", "[White \"Al \"Bo\" Cy\"]\n1. e4", "e4", {}},
      {"tag without its closing bracket", "[Event \"x\"\n1. e4 e5 [Site \"y\"]", "", {}},
      {"byte-order mark before the first tag", "\xEF\xBB\xBF[Event \"B\"]\n1. e4", "e4", {}},
      {"byte-order mark in the middle", "1. e4 \xEF\xBB\xBF e5", "e4 e5", {}},
      {"CR-only line ends", "1. e4\re5\r2. Nf3 ; comment\rNc6", "e4 e5 Nf3 Nc6", {}},
      {"error inside a variation that is never closed", "1. e4 (1. Ke2 d5", "e4 ( <36:Ke2 d5> )", {36}},
      {"bytes above 127 as words", "1. e4 \x80\xFF e5", "e4 e5", {}},
  };
  for (const BadInputCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader(header, record).LoadGameFromText(c.pgn);
    EXPECT_EQ(Describe(record), c.game) << c.name;
    EXPECT_EQ(ErrorCodes(record), c.errors) << c.name;
    EXPECT_EQ(record.VariationDepth(), 0) << c.name;
    EXPECT_NE(record.Current(), nullptr) << c.name;
  }
}

class PgnReaderRobustFile : public ::testing::Test {
 protected:
  // Nothing is cleared before the load, so a test should call this once; the framework builds a
  // new fixture object for each test.
  EGameLoad Load(const std::string& bytes) {
    test::WriteFile(m_path, bytes);
    return CPgnReader(m_header, m_record).LoadGameFromFile(m_path).m_outcome;
  }
  test::CTempFolder m_folder;
  // Built from m_folder, which must therefore stay declared before it, as members are initialised
  // in order of declaration.
  std::string m_path = m_folder.Path("robust.pgn");
  CGameHeader m_header;
  CGameRecord m_record;
};

TEST_F(PgnReaderRobustFile, TokensLongerThanTheLimitAreKeptCutAndReadWhole) {
  std::string longComment(20000, 'w');
  const std::string bytes = "[Event \"" + std::string(17000, 'v') + "\"]\n1. e4 " + std::string(20000, 'z') + " {" +
                            longComment + "} e5";
  EXPECT_EQ(Load(bytes), EGameLoad::kRead);
  // The limit covers the whole tag token, and [Event " takes 8 characters of it, which leaves the
  // rest for the value.
  EXPECT_EQ(m_header.Field(EHeaderField::Event).size(), CPgnTokenizer::kMaxToken - 8);
  ASSERT_NE(m_record.NodeOfNumber(1), nullptr);
  EXPECT_EQ(m_record.NodeOfNumber(1)->m_position.m_comment.size(), CPgnTokenizer::kMaxComment);
  EXPECT_EQ(m_record.MainLinePlyCount(), 2) << "the comment is read to its end, then e5";
}

TEST_F(PgnReaderRobustFile, VariationsNestedThousandsDeep) {
  const int depth = 5000;
  std::string bytes = "[Event \"Deep\"]\n1. e4 ";
  for (int i = 0; i < depth; ++i) bytes += "(1. d4 ";
  for (int i = 0; i < depth; ++i) bytes += ") ";
  bytes += "e5 2. Nf3";
  EXPECT_EQ(Load(bytes), EGameLoad::kRead);
  EXPECT_EQ(m_record.MainLinePlyCount(), 3);
  EXPECT_EQ(m_record.VariationDepth(), 0);
  // The start node, e4, e5 and Nf3 make 4, and each variation adds 3: its start, d4 and its end.
  // That is 15004 nodes, numbered from 0.
  EXPECT_EQ(m_record.NextNumber(), 4 + 3 * depth);
  // Nodes are numbered as they are read. e4 is 1 and each level adds a start node and d4 before
  // any end node, so the innermost d4 is 10001.
  CGameNode* deepest = m_record.NodeOfNumber(1 + 2 * depth);
  ASSERT_NE(deepest, nullptr);
  EXPECT_EQ(deepest->m_depth, depth);
  m_record.GoToNumber(deepest->Number());
  EXPECT_TRUE(m_record.PriorVariation());
  EXPECT_TRUE(m_record.EndOfGame());
  EXPECT_EQ(m_record.CurrentNumber(), m_record.NextNumber() - 1);
}

TEST_F(PgnReaderRobustFile, VariationsOpenedThousandsDeepAndNeverClosed) {
  std::string bytes = "1. e4 ";
  for (int i = 0; i < 5000; ++i) bytes += "(1. d4 ";
  EXPECT_EQ(Load(bytes), EGameLoad::kRead);
  EXPECT_EQ(m_record.VariationDepth(), 0);
  // Once the open variations are closed, the current node is e4 on the main line again, not the
  // last d4 read.
  EXPECT_EQ(m_record.CurrentNumber(), 1);
}

TEST_F(PgnReaderRobustFile, ManyGamesOfGarbageAndTruncation) {
  std::string bytes;
  // Each game breaks off inside a variation, so the next tag has to close it and end the game. If
  // the nesting carried over, the count of games or the last game would come out wrong.
  for (int i = 0; i < 200; ++i) bytes += "[Event \"G\"] 1. e4 {x} (1. d4 ";
  bytes += "[Event \"Last\"] 1. e4 e5";
  CPgnTokenizer tokenizer;
  const test::CTempFolder folder;
  test::WriteFile(folder.Path("many.pgn"), bytes);
  ASSERT_TRUE(tokenizer.Open(folder.Path("many.pgn")));
  int games = 0;
  for (;;) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader reader(header, record);
    reader.ReadGame(tokenizer);
    if (!reader.SawTokens()) break;
    ++games;
    EXPECT_EQ(record.VariationDepth(), 0);
    if (header.Field(EHeaderField::Event) == "Last") {
      EXPECT_EQ(Describe(record), "e4 e5");
    }
  }
  EXPECT_EQ(games, 201);
}

}  // namespace
}  // namespace tarvolen
