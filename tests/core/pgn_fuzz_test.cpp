/*
 * Feeds random and damaged PGN to the tokenizer and the reader and checks rules that must hold
 * whatever the input, since no expected game is known. SeedText and Mutator make the input, and
 * CheckTokens and CheckGame judge what comes out. Their fatal assertions leave only the helper, so
 * the in-memory test asks HasFatalFailure after each call. The second test reads a file longer
 * than the tokenizer's buffer game by game through one shared tokenizer.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "testfiles.h"

// Bounded random input for the tokenizer and the reader: random bytes and
// mutations of real PGN, from a fixed seed. Run under AddressSanitizer and
// UndefinedBehaviorSanitizer by the project's test script.

namespace tarvolen {
namespace {

std::string SeedText() {
  std::string text;
  for (const char* name : {"compare_games.pgn", "three_games.pgn", "cr_only.pgn", "bom_crlf.pgn"}) {
    text += test::ReadFile(test::FixturePath(std::string("pgn/") + name));
  }
  // Adds what the mutations should also reach: the own tag that turns escape lines on, the % lines
  // themselves, a variation with no move to replace, and both spellings of castling.
  text += "\n[Tarvolen \"TARVOLEN 1.0\"]\n1. e4\n%D\n%Sx\n%C5\n%A1,2;3,4;\n(1. d4 {c} $14 ((1. c4)) ) !? 0-0 O-O-O\n";
  return text;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : m_rng(seed) {}

  std::string RandomText() {
    static const std::string kAlphabet =
        "abcdefghKQRBNOPx=+#!?$%;{}()[]\".-/*0123456789 \n\r\t\\";
    std::string text(Below(700), ' ');
    for (char& c : text) {
      // About one character in eight is any byte value, NUL and those above 127 included; the rest
      // come from the alphabet.
      c = Below(8) == 0 ? static_cast<char>(Below(256)) : kAlphabet[Below(kAlphabet.size())];
    }
    return text;
  }

  std::string Mutate(std::string text) {
    const size_t edits = 1 + Below(12);
    // An erase or a resize can leave nothing, and the edits must stop then because no index into
    // the text is left.
    for (size_t i = 0; i < edits && !text.empty(); ++i) {
      const size_t at = Below(text.size());
      switch (Below(6)) {
        case 0: text[at] = static_cast<char>(Below(256)); break;
        // The literal has 15 characters, so index 15 picks its terminating NUL and a zero byte can
        // be inserted too.
        case 1: text.insert(at, 1, "(){}[]\"%;\n\r$!0O"[Below(16)]); break;
        case 2: text.erase(at, Below(40)); break;
        case 3: text.insert(at, text.substr(Below(text.size()), Below(200))); break;
        case 4: text.resize(at); break;
        // Three picks in four are opening parentheses, up to 29 in a row, which leans the input
        // towards deep, unclosed nesting.
        case 5: text.insert(at, std::string(Below(30), "((()"[Below(4)])); break;
      }
    }
    return text;
  }

  // Gives 0 to n - 1. Without the test for zero, n - 1 would wrap round to the largest size_t.
  size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }

 private:
  std::mt19937 m_rng;
};

// Tokens lie inside the source, in order, and all but brace comments are
// the source's own bytes.
void CheckTokens(const std::string& input) {
  CPgnTokenizer tokenizer;
  tokenizer.SetText(input);
  // The tokenizer takes no more of a text than its buffer holds, so offsets are measured against
  // the same cut.
  const std::string source = input.substr(0, CPgnTokenizer::kBufferSize);
  std::uint32_t previousEnd = 0;
  size_t count = 0;
  for (PgnTokenKind kind = tokenizer.Next(); kind != PgnTokenKind::kEnd; kind = tokenizer.Next()) {
    // The bound turns a tokenizer that stops advancing into a failure instead of an endless loop.
    ASSERT_LE(++count, source.size()) << "more tokens than characters";
    ASSERT_GE(tokenizer.Start(), previousEnd);
    ASSERT_LT(tokenizer.Start(), source.size());
    if (kind == PgnTokenKind::kBraceComment) {
      ASSERT_EQ(source[tokenizer.Start()], '{');
      ASSERT_LE(tokenizer.Length(), CPgnTokenizer::kMaxComment);
    } else {
      ASSERT_LE(tokenizer.Start() + tokenizer.Length(), source.size());
      ASSERT_EQ(source.compare(tokenizer.Start(), tokenizer.Length(), tokenizer.Text()), 0) << "kind " << static_cast<int>(kind);
      ASSERT_LE(tokenizer.Length(), CPgnTokenizer::kMaxToken);
    }
    // One past the last start, not the last token's end: starts must rise strictly, but tokens are
    // not required to be disjoint.
    previousEnd = tokenizer.Start() + 1;
  }
  ASSERT_LE(tokenizer.Offset(), source.size());
}

// The record read is a well-formed tree, and stepping through it ends.
void CheckGame(const CGameRecord& constRecord) {
  // Stepping moves the record's current node and so needs a non-const record; the callers in the
  // tests pass records that are not const.
  CGameRecord& record = const_cast<CGameRecord&>(constRecord);
  ASSERT_NE(record.Current(), nullptr);
  ASSERT_EQ(record.VariationDepth(), 0);
  size_t nodes = 0, errorNodes = 0;
  std::set<std::int32_t> numbers;
  for (const CGameNode& node : constRecord.TextOrder()) {
    ++nodes;
    numbers.insert(node.Number());
    if (node.IsError()) {
      ++errorNodes;
      EXPECT_NE(node.m_error, nullptr);
    }
    if (node.m_type == GameNodeType::kVariationStart) {
      const CGameNode* last = &node;
      while (last->m_next) last = last->m_next;
      EXPECT_EQ(last->m_type, GameNodeType::kVariationEnd) << "every variation line ends with its end node";
    }
    if (node.m_next) {
      EXPECT_EQ(node.m_next->m_prev, &node);
    }
  }
  EXPECT_EQ(errorNodes, record.Errors().size());
  // Reading links every node it makes into the tree, and the walk meets
  // each of them once.
  EXPECT_EQ(numbers.size(), nodes);
  // With the numbers distinct as well, this means that none was given to a node the walk cannot
  // reach.
  EXPECT_EQ(static_cast<std::int64_t>(nodes), record.NextNumber());
  record.GoToStart();
  for (size_t steps = 0; record.NextMove(); ++steps) ASSERT_LT(steps, 4 * nodes + 4) << "next move runs in a circle";
  for (size_t steps = 0; record.PriorMove(); ++steps) ASSERT_LT(steps, 4 * nodes + 4) << "prior move runs in a circle";
}

TEST(PgnFuzz, RandomAndMutatedText) {
  Mutator mutator(20261215);
  const std::string seed = SeedText();
  for (int i = 0; i < 3000; ++i) {
    const std::string input = i % 3 == 0 ? mutator.RandomText() : mutator.Mutate(seed);
    CheckTokens(input);
    if (HasFatalFailure()) return;
    CGameHeader header;
    CGameRecord record;
    CPgnReader(header, record).LoadGameFromText(input);
    CheckGame(record);
    if (HasFatalFailure()) return;
  }
}

TEST(PgnFuzz, MutatedLibraryReadGameByGame) {
  Mutator mutator(7);
  const std::string seed = SeedText();
  const test::CTempFolder folder;
  const std::string path = folder.Path("fuzz.pgn");
  for (int round = 0; round < 8; ++round) {
    std::string library;
    while (library.size() < 3 * CPgnTokenizer::kBufferSize) library += mutator.Mutate(seed);
    test::WriteFile(path, library);
    CPgnTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(path));
    std::uint32_t lastEnd = 0;
    for (int games = 0;; ++games) {
      // Stops a reader that reports tokens for ever without moving on through the file.
      ASSERT_LT(games, 100000);
      CGameHeader header;
      CGameRecord record;
      CPgnReader reader(header, record);
      reader.ReadGame(tokenizer);
      if (!reader.SawTokens()) break;
      CheckGame(record);
      ASSERT_GE(record.EndOffset(), lastEnd);
      lastEnd = record.EndOffset();
    }
    EXPECT_EQ(tokenizer.Offset(), library.size());
  }
}

}  // namespace
}  // namespace tarvolen
