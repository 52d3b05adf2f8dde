/*
 * Checks how PGN text becomes list entries, each with the offset of its game and the tag values
 * found there. One table of small texts with their expected entries drives both the in-memory scan
 * and the file scan. Larger random texts are compared with a second scan built here on the general
 * tokenizer, over several read block sizes. A scan in two halves is held against a whole one, down
 * to the index bytes. The rest covers probing, progress, cancelling, the text limit and missing
 * files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libscanner.h"
#include "library/progressbar.h"
#include "library/tagsectionscan.h"
#include "library_testutil.h"
#include "pgn/pgntokenizer.h"

namespace tarvolen {
namespace {

using test::CTempFolder;
using testing::DescribeAll;
using test::WriteFile;

struct ScanCase {
  const char* name;
  std::string text;
  std::vector<std::string> expected;  // "offset:Field=value;..."
};

// The cases turn on when a tag section ends. A move, a comment or 1-0 closes it, so the next tag
// starts a new entry at its bracket; an unknown word or a malformed move leaves it open, and
// further tags go into the same entry, replacing earlier values of the same field.
std::vector<ScanCase> ScanCases() {
  // Offsets count bytes from the start of the text, a byte-order mark included. In the first case
  // two tag lines of 12 bytes, an empty line, 13 bytes of moves and another empty line put the
  // second game at 24 + 1 + 13 + 1 = 39. The last two cases differ by one letter: 8 + 22 + 2 = 32
  // bytes, then 33.
  return {
      {"two games each start at their Event tag",
       "[Event \"A\"]\n[White \"X\"]\n\n1. e4 e5 1-0\n\n[Event \"B\"]\n1. d4 *\n",
       {"0:Event=A;White=X;", "39:Event=B;"}},
      {"an unknown word between sections merges them and later values win",
       "[Event \"A\"]\n[Site \"S\"]\nzzz\n[Event \"B\"]\n1. e4 *",
       {"0:Event=B;Site=S;"}},
      {"a malformed move leaves the section open", "[Event \"A\"] exdd5 [Round \"2\"] 1. e4",
       {"0:Event=A;Round=2;"}},
      {"the result 0-1 is an unknown word and does not end a game",
       "[Event \"A\"] 0-1 [Event \"B\"]", {"0:Event=B;"}},
      {"the result 1-0 ends a game", "[Event \"A\"] 1-0 [Event \"B\"]", {"0:Event=A;", "16:Event=B;"}},
      {"tag names match without regard to case", "[event \"a\"][WHITE \"w\"][eco \"B20\"][plycount \"12\"]",
       {"0:Event=a;White=w;ECO=B20;PlyCount=12;"}},
      {"escapes stay in the value", "[White \"Ann \\\"Lee\\\" Bo\"]", {"0:White=Ann \\\"Lee\\\" Bo;"}},
      {"other tags are ignored", "[Annotator \"N\"][Opening \"Sicilian\"]", {"0:Opening=Sicilian;"}},
      {"a tag without quotes has an empty value", "[Event x]", {"0:"}},
      {"a value without its closing quote runs to the bracket", "[Event \"abc]", {"0:Event=abc;"}},
      {"a name run into its quote fills no field", "[Event\"x\"]", {"0:"}},
      {"a bracket in a comment is not a tag", "[Event \"A\"] 1. e4 {see [Event \"X\"]} e5 [Event \"B\"]",
       {"0:Event=A;", "39:Event=B;"}},
      {"a bracket in a line comment is not a tag", "[Event \"A\"] 1. e4 ; [Event \"X\"]\n[Event \"B\"]",
       {"0:Event=A;", "32:Event=B;"}},
      {"a line comment ends at a lone carriage return", "[Event \"A\"] 1. e4 ; x\r[Event \"B\"]",
       {"0:Event=A;", "22:Event=B;"}},
      {"an escape line hides its bracket", "[Event \"A\"] 1. e4\n%[Event \"X\"]\n[Event \"B\"]",
       {"0:Event=A;", "31:Event=B;"}},
      {"a percent sign inside a line is a word", "[Event \"A\"] 1. e4 %[Event \"X\"] [Event \"B\"]",
       {"0:Event=A;", "31:Event=B;"}},
      {"a bracket inside a word is not a tag", "[Event \"A\"] 1. e4 zz[Event \"X\"] [Event \"B\"]",
       {"0:Event=A;", "32:Event=B;"}},
      {"a move ends at a bracket", "[Event \"A\"] 1. e4[Event \"B\"]", {"0:Event=A;", "17:Event=B;"}},
      {"an evaluation run into a bracket is a word", "[Event \"A\"] 1. e4 +=[Event \"X\"] [Event \"B\"]",
       {"0:Event=A;", "32:Event=B;"}},
      {"moves before any tag belong to the first game", "1. e4 e5 [Event \"A\"]", {"9:Event=A;"}},
      {"a byte-order mark does not hide the first tag", "\xEF\xBB\xBF[Event \"A\"]", {"3:Event=A;"}},
      {"a comment with carriage returns", "[Event \"A\"]\r\n1. e4 {a\rb\r\n[c]}\r\n[Event \"B\"]",
       {"0:Event=A;", "31:Event=B;"}},
      {"no games in an empty text", "", {}},
      {"only moves give no game", "1. e4 e5 2. Nf3 *", {}},
      {"a game without PlyCount keeps it empty", "[Event \"A\"][Result \"1-0\"]", {"0:Event=A;Result=1-0;"}},
      {"8-bit bytes are kept", "[White \"M\xFCller\"]", {"0:White=M\xFCller;"}},
      {"spaces between name and value", "[White   \"W\"] [ Black \"B\"]", {"0:White=W;Black=B;"}},
      {"a backslash before the closing quote escapes it", "[Event \"a\\\\\"]", {"0:Event=a\\\\\";"}},
      {"a tag closing at its 32nd byte", "[White \"" + std::string(22, 'w') + "\"]",
       {"0:White=" + std::string(22, 'w') + ";"}},
      {"a tag closing at its 33rd byte", "[White \"" + std::string(23, 'w') + "\"]",
       {"0:White=" + std::string(23, 'w') + ";"}},
  };
}

TEST(LibraryScanner, TextCasesGiveTheirEntries) {
  for (const ScanCase& c : ScanCases()) {
    SCOPED_TRACE(c.name);
    CGameList list;
    CLibScanner scanner;
    EXPECT_EQ(scanner.ScanText(list, c.text), 0);
    EXPECT_EQ(DescribeAll(list), c.expected);
  }
}

std::vector<uint64_t> OffsetsOf(const CGameList& list) {
  std::vector<uint64_t> offsets;
  for (int i = 0; i < list.Count(); ++i) offsets.push_back(static_cast<uint64_t>(list.Entry(i).Offset()));
  return offsets;
}

// The offsets-only scan finds the games the full scan lists.
std::vector<uint64_t> ScanOffsets(const std::string& path, size_t readBlock = 0) {
  CLibScanner scanner;
  scanner.SetPath(path);
  scanner.SetReadBlock(readBlock);
  std::vector<uint64_t> offsets;
  const std::atomic<bool> cancel(false);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
  // function that returns one.
  EXPECT_EQ(scanner.ScanOffsets(offsets, cancel), CLibScanner::kOk);
  return offsets;
}

// Also with white space after the text, so that every tag has the bytes
// after it that the tags of a large library have.
TEST(LibraryScanner, FileScanAgreesWithTextScan) {
  CTempFolder folder;
  for (const ScanCase& c : ScanCases()) {
    for (const std::string& after : {std::string(), std::string(64, ' ')}) {
      SCOPED_TRACE(std::string(c.name) + (after.empty() ? "" : ", followed by spaces"));
      const std::string path = folder.Path("case.pgn");
      WriteFile(path, c.text + after);
      CGameList list;
      list.SetPath(path);
      CLibScanner scanner;
      scanner.SetPath(path);
      std::atomic<bool> cancel(false);
      EXPECT_EQ(scanner.Scan(list, cancel), 0);
      EXPECT_EQ(DescribeAll(list), c.expected);
      // Scanner and list have the same path here, so no entry needs to name its file.
      for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Entry(i).TextIndex(kFieldFile), 0u);
      EXPECT_EQ(ScanOffsets(path), OffsetsOf(list));
    }
  }
}

TEST(LibraryScanner, EntriesOfAnotherPathNameTheirFile) {
  CGameList list;
  list.SetPath("query.pxq");
  CLibScanner scanner;
  scanner.SetPath("games.pgn");
  // The text is passed in directly, so games.pgn need not exist; its path serves as the name. Both
  // entries share one pool text for it.
  scanner.ScanText(list, "[Event \"A\"] * [Event \"B\"]");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.EntryFile(1), "games.pgn");
  EXPECT_EQ(list.Entry(0).TextIndex(kFieldFile), list.Entry(1).TextIndex(kFieldFile));
}

TEST(LibraryScanner, TextIsReadUpToItsLimit) {
  // 19 bytes up to the brace, 16,364 letters and the closing brace make 16,384 bytes, so the
  // second tag lies just past the limit and gives no entry.
  std::string text = "[Event \"A\"] 1. e4 {" + std::string(16384 - 20, 'x') + "} [Event \"B\"]";
  CGameList list;
  CLibScanner scanner;
  scanner.ScanText(list, text);
  EXPECT_EQ(list.Count(), 1);
}

struct ProbeCase {
  const char* name;
  std::string text;
  int result;
  int entries;
};

// The result is 1 when a second game turns up and 0 when the text ends first. With three games the
// list stops at two entries, so after a 1 it does not hold the whole library.
TEST(LibraryScanner, ProbeStopsAtTheSecondGame) {
  const std::vector<ProbeCase> cases = {
      {"three games", "[Event \"A\"] * [Event \"B\"] * [Event \"C\"] *", 1, 2},
      {"one game", "[Event \"A\"] 1. e4 *", 0, 1},
      {"no game", "just words", 0, 0},
  };
  CTempFolder folder;
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path("probe.pgn");
    WriteFile(path, c.text);
    CGameList list;
    CLibScanner scanner;
    scanner.SetPath(path);
    EXPECT_EQ(scanner.Probe(list), c.result);
    EXPECT_EQ(list.Count(), c.entries);
  }
  CGameList list;
  CLibScanner scanner;
  scanner.SetPath(folder.Path("missing.pgn"));
  // A file that cannot be opened gives 2, with the system's error number kept in the scanner. The
  // list stays empty.
  EXPECT_EQ(scanner.Probe(list), 2);
  EXPECT_EQ(scanner.ErrorNumber(), ENOENT);
  std::atomic<bool> cancel(false);
  EXPECT_EQ(scanner.Scan(list, cancel), 2);
  EXPECT_EQ(list.Count(), 0);
}

class CRecordingBar : public CProgressBar {
 public:
  void SetPosition(int position) override { positions.push_back(position); }
  std::vector<int> positions;
};

TEST(LibraryScanner, ProgressMovesOnlyWhenTheWholePercentGrows) {
  CTempFolder folder;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "[Event \"E" + std::to_string(i) + "\"]\n1. e4 e5 *\n\n";
  const std::string path = folder.Path("progress.pgn");
  WriteFile(path, text);
  CGameList list;
  CLibScanner scanner;
  scanner.SetPath(path);
  CRecordingBar bar;
  std::atomic<bool> cancel(false);
  scanner.Scan(list, cancel, &bar);
  ASSERT_GE(bar.positions.size(), 3u);
  EXPECT_EQ(bar.positions.front(), 0);
  EXPECT_EQ(bar.positions.back(), 0);
  // The first position is the opening 0 and the last is the reset to 0, so both are left out of
  // the check for growth. The position before the last is the peak, which the next check holds to
  // 100.
  for (size_t i = 2; i + 1 < bar.positions.size(); ++i) EXPECT_GT(bar.positions[i], bar.positions[i - 1]);
  EXPECT_LE(bar.positions[bar.positions.size() - 2], 100);

  const std::string empty = folder.Path("empty.pgn");
  // An empty file has no size to take a percentage of, so this scan must end without one.
  WriteFile(empty, "");
  CRecordingBar quiet;
  scanner.SetPath(empty);
  CGameList none;
  EXPECT_EQ(scanner.Scan(none, cancel, &quiet), 0);
  EXPECT_EQ(none.Count(), 0);
}

TEST(LibraryScanner, CancelStopsTheScan) {
  CTempFolder folder;
  const std::string path = folder.Path("cancel.pgn");
  WriteFile(path, "[Event \"A\"] * [Event \"B\"] *");
  CGameList list;
  CLibScanner scanner;
  scanner.SetPath(path);
  // Set before the scan starts. A cancelled scan still returns 0, so the caller has to look at its
  // own flag to tell it from a finished one.
  std::atomic<bool> cancel(true);
  EXPECT_EQ(scanner.Scan(list, cancel), 0);
  EXPECT_EQ(list.Count(), 0);
}

// The scan rules applied to the tokens of the general PGN tokenizer.
std::vector<std::string> ReferenceScan(const std::string& path) {
  CGameList list;
  CPgnTokenizer tokenizer;
  EXPECT_TRUE(tokenizer.Open(path));
  // Starts true, so the first tag opens an entry even with no moves before it.
  bool pending = true;
  static const char* const kTags[] = {"Event", "Site", "Date", "Round", "White", "Black",
                                      "Result", "ECO", "PlyCount", "Opening"};
  static const int kFields[] = {kFieldEvent, kFieldSite,   kFieldDate, kFieldRound,    kFieldWhite,
                                kFieldBlack, kFieldResult, kFieldEco,  kFieldPlyCount, kFieldOpening};
  for (PgnTokenKind kind = tokenizer.Next(); kind != PgnTokenKind::kEnd; kind = tokenizer.Next()) {
    // These two kinds leave pending as it is, so tags on both sides of them join in one entry; the
    // other kinds apart from tags set it.
    if (kind == PgnTokenKind::kUnknownWord || kind == PgnTokenKind::kMalformedMove) continue;
    if (kind != PgnTokenKind::kTagPair) {
      pending = true;
      continue;
    }
    if (pending) {
      pending = false;
      const int added = list.AddEntry();
      list.Entry(added).SetOffset(tokenizer.Start());
    }
    const std::string& token = tokenizer.Text();
    size_t k = 1;
    while (k < token.size() && token[k] == ' ') ++k;
    const size_t nameEnd = token.find(' ', k);
    // The name runs to the next space, or to the token's end if there is none. For [Event"x"] that
    // gives Event"x"], which matches no tag, so no field is filled.
    const std::string name = token.substr(k, nameEnd == std::string::npos ? std::string::npos : nameEnd - k);
    std::string value;
    const size_t quote = token.find('"');
    if (quote != std::string::npos) {
      // The value ends at the first quote that has no backslash directly before it. Just that one
      // byte is looked at, so two backslashes before a quote still escape it.
      size_t e = quote + 1;
      while (e < token.size() && !(token[e] == '"' && token[e - 1] != '\\')) ++e;
      // Without a closing quote the search runs to the token's end, and the bracket is taken off.
      // In [Event "abc] the quote is at 7 and e goes from 12 back to 11, leaving the three bytes
      // abc.
      if (e == token.size() && e > quote + 1 && token[e - 1] == ']') --e;
      value = token.substr(quote + 1, e - quote - 1);
    }
    for (int t = 0; t < 10; ++t) {
      if (strcasecmp(name.c_str(), kTags[t]) == 0) list.SetTag(list.Count() - 1, kFields[t], value);
    }
  }
  return DescribeAll(list);
}

// Random PGN-like text rich in the places where the tag scan can go wrong:
// brackets in words, comments, lines and escapes, comments and words longer
// than a token, "%" at the tokenizer's buffer edges, lone carriage returns.
std::string TrickyLibrary(size_t size, unsigned seed) {
  // A fixed seed gives the same numbers on each run, so a text that fails can be made again.
  std::mt19937 random(seed);
  static const std::vector<std::string> kPieces = {
      "[Event \"E\"]", "[White \"W x\"]", "[Site \"a]b\"]", "[Round \"\\\"\"]", "\n[Black \"B\"]\n",
      "1.", "e4", "exd5", "exdd5", "Nf3", "O-O", "O-O-O", "OO", "0-0", "0-1", "1-0", "1/2-1/2", "*",
      "{c [Event \"X\"] }", "{", "}", ";[Event \"Y\"]", "\n%[Event \"Z\"]", "%", "zz[Event \"Q\"]",
      "e4[Event \"R\"]", "+[x]", "+", "#", "=", "!?", "$12", "(", ")", "\r", "\n", "\r\n", "\t", " ", " ",
      " ", "[", "]", "\"", "\\", "abc", "-", "=[Opening \"O\"]", "\xEF\xBB\xBF", "0", "O-O[Event \"C\"]",
  };
  std::string text;
  while (text.size() < size) {
    // Three picks in a thousand make long pieces; the rest append a short one from the list.
    const unsigned pick = random() % 1000;
    if (pick == 0) {
      // The comment is longer than 16,384 bytes and ends in a tag, which shows up as a game if the
      // scan loses track of the comment.
      text += "{" + std::string(16384 + random() % 40, random() % 2 ? 'x' : '\r') + "[Event \"L\"]}";
    } else if (pick == 1) {
      text += std::string(16383 + random() % 3, 'w') + "[Event \"M\"] ";
    } else if (pick == 2) {
      // Put a "%" exactly where the tokenizer refills its buffer.
      const size_t edge = (text.size() / 16384 + 1) * 16384;
      // With 20,000 bytes so far the edge is 32,768: 12,767 spaces and one more character fill up
      // to it, and the percent sign is byte 32,768. The edge is always beyond the current size, so
      // the count of spaces cannot go below zero.
      text += std::string(edge - text.size() - 1, ' ') + (random() % 2 ? "x%[Event \"P\"]" : " %[Event \"P\"]");
    } else {
      text += kPieces[random() % kPieces.size()];
      // One time in three no space follows, so pieces run into each other.
      if (random() % 3) text += ' ';
    }
  }
  return text;
}

// Whatever the size of the read block: with the smallest, refills are many
// and fall inside words, comments and tokens longer than the tokenizer keeps.
TEST(LibraryScanner, AgreesWithTheTokenizerOnTrickyText) {
  CTempFolder folder;
  const std::string path = folder.Path("tricky.pgn");
  for (unsigned seed : {1u, 2u, 3u}) {
    // Larger than the scanner's read blocks, so tokens cross refills.
    WriteFile(path, TrickyLibrary(seed == 1 ? 9u << 20 : 300000, seed));
    const std::vector<std::string> expected = ReferenceScan(path);
    // Guards against two nearly empty lists that agree without testing anything.
    ASSERT_GT(expected.size(), 10u);
    // The text of seed 1 has 9 MiB, so it needs refills even with blocks of 4 MiB; the shorter
    // texts fit into one such block.
    for (size_t block : {size_t(0), CTagSectionScan::kMinReadBlock, size_t(4) << 20}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", read block " + std::to_string(block));
      CGameList list;
      list.SetPath(path);
      CLibScanner scanner;
      scanner.SetPath(path);
      scanner.SetReadBlock(block);
      std::atomic<bool> cancel(false);
      ASSERT_EQ(scanner.Scan(list, cancel), 0);
      ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
      const std::vector<std::string> actual = DescribeAll(list);
      for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "entry " << i;
      EXPECT_TRUE(ScanOffsets(path, block) == OffsetsOf(list));
    }
  }
}


std::string FileBytes(const std::string& path) {
  // Binary mode keeps line ends as they are, and these iterators, unlike formatted reading, do not
  // skip white space.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Games of a generated library, with the given line end.
std::string RegularLibrary(int games, const std::string& end) {
  std::string text;
  for (int i = 0; i < games; ++i) {
    // Event and White values repeat every 7 and 13 games while Black values are new each time, so
    // both halves of a split scan meet shared texts as well as new ones.
    text += "[Event \"E" + std::to_string(i % 7) + "\"]" + end + "[White \"W" + std::to_string(i % 13) + "\"]" + end +
            "[Black \"B" + std::to_string(i) + "\"]" + end + end + "1. e4 {c} e5 (1... c5) 2. Nf3 1-0" + end + end;
  }
  return text;
}

// A large library is scanned in two halves on two threads. Whatever lies at
// the middle (a game's first tag, a comment across it, a tag section that
// goes on past an empty line), the list, its pool and its index are those
// of one scan; where the middle is no game's start the halves are not
// joined.
TEST(LibraryScanner, SplitScanGivesTheOneScansListAndIndex) {
  CTempFolder folder;
  const std::string path = folder.Path("split.pgn");
  const std::string lf = RegularLibrary(3000, "\n");
  struct Case {
    std::string name;
    std::string text;
    int parts;  // 0: either
  };
  // The same games stand on both sides of the inserted pieces, so the middle of the file falls
  // inside the piece. In the comment case the next tag after an empty line is hidden text; in the
  // section case it is the Site tag of the game begun before the middle. Taking either for a
  // game's start would add a false entry, so one part is expected.
  std::vector<Case> cases = {
      {"games with line feeds", lf, 2},
      {"games with carriage returns and line feeds", RegularLibrary(3000, "\r\n"), 2},
      {"games with carriage returns alone", RegularLibrary(3000, "\r"), 1},
      {"a comment across the middle hides the tags in it",
       lf + "{" + std::string(200, 'x') + "\n\n[Event \"Q\"]\n\n}" + lf, 1},
      {"a tag section with empty lines across the middle",
       lf + "[Event \"T\"]" + std::string(4000, '\n') + "[Site \"S\"]\n\n1. d4 *\n" + lf, 1},
  };
  for (unsigned seed = 1; seed <= 6; ++seed) {
    // Each seed also changes the length by 7,919 bytes, so the middle falls at different places.
    cases.push_back({"tricky text " + std::to_string(seed), TrickyLibrary(200000 + seed * 7919, seed), 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.text);
    std::vector<std::string> texts[2];
    std::vector<std::string> entries[2];
    std::string index[2];
    for (int split = 0; split < 2; ++split) {
      CGameList list;
      list.SetPath(path);
      list.SetIndexPath(folder.Path(split ? "split.pxh" : "whole.pxh"));
      CLibScanner scanner;
      scanner.SetPath(path);
      // Round 0 is the whole scan to compare with. Round 1 sets a split size of 1, below the
      // length of these texts.
      scanner.SetSplitSize(split ? 1 : 0);
      std::atomic<bool> cancel(false);
      ASSERT_EQ(scanner.Scan(list, cancel), 0);
      if (split && c.parts > 0) {
        EXPECT_EQ(scanner.LastScanParts(), c.parts);
      }
      entries[split] = DescribeAll(list);
      // Pool texts are numbered from 1. Comparing them in order shows that texts found in the
      // second half get the numbers one scan would give them.
      for (uint32_t i = 1; i < list.NextPoolIndex(); ++i) texts[split].emplace_back(list.PoolText(i));
      ASSERT_EQ(CIndexFile::WriteIndex(list, cancel), 0);
      index[split] = FileBytes(list.IndexPath());
    }
    ASSERT_GT(entries[0].size(), 10u);
    EXPECT_EQ(entries[1], entries[0]);
    EXPECT_EQ(texts[1], texts[0]);
    // Compared within EXPECT_TRUE, so a failure does not print two binary files.
    EXPECT_TRUE(index[1] == index[0]);
  }
}

}  // namespace
}  // namespace tarvolen
