/*
 * Loads games from files on disk and checks what only a file can show: seeking to a game's offset,
 * error offsets counted from the start of the file, system errors, and the bytes and line ends of
 * other systems. GameOffsets finds where games start, a test puts one offset into the header, and
 * LoadGameFromFile reads from there. Describe and ErrorCodes turn the record into text and codes
 * to compare. The last test runs the replay command on the same kind of fixture.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "commandrun.h"
#include "pgn_reader_support.h"

namespace tarvolen {
namespace {

std::string Fixture(const char* name) { return test::FixturePath(std::string("pgn/") + name); }

// Offsets of the first tag of every game, as a game list holds them.
std::vector<std::uint64_t> GameOffsets(const std::string& path) {
  std::vector<std::uint64_t> offsets;
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(path)) return offsets;
  // True while the next tag pair would open a game. The first tag clears it, so the rest of that
  // tag section adds no offset, and a later token such as a move sets it again. Unknown words and
  // malformed moves leave it as it is, so stray text between two tags does not split a section.
  bool pending = true;
  for (PgnTokenKind kind = tokenizer.Next(); kind != PgnTokenKind::kEnd; kind = tokenizer.Next()) {
    if (kind == PgnTokenKind::kTagPair) {
      if (pending) offsets.push_back(tokenizer.Start());
      pending = false;
    } else if (kind != PgnTokenKind::kUnknownWord && kind != PgnTokenKind::kMalformedMove) {
      pending = true;
    }
  }
  return offsets;
}

// An empty error list also stands for the outcome kRead; any code means kReadWithErrors.
struct FileGameCase {
  int index;
  std::string event;
  std::string game;
  std::vector<int> errors;
};

TEST(PgnReaderFile, LoadsEachGameAtItsOffset) {
  const std::string path = Fixture("three_games.pgn");
  const std::vector<std::uint64_t> offsets = GameOffsets(path);
  ASSERT_EQ(offsets.size(), 3u);
  // The last game comes first and the others follow out of order, so a load that simply went on
  // from the one before would fail.
  const std::vector<FileGameCase> cases = {
      {2, "Third", "d4 d5 c4 e6 Nc3 Nf6 Bg5 Be7 <36:Ke3 Nbd7 6. e3 >", {36}},
      {0, "First", "e4 e5 Nf3 Nc6 Bb5 {Spanish} a6 ( Nf6 O-O ) Ba4 Nf6 O-O", {}},
      {1, "Second", "f3 e5 g4 Qh4", {}},
  };
  for (const FileGameCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    // The offset goes in before the load, which takes its starting place from the header.
    header.SetStartOffset(offsets[static_cast<size_t>(c.index)]);
    const CGameLoadResult result = CPgnReader(header, record).LoadGameFromFile(path);
    EXPECT_EQ(result.m_outcome, c.errors.empty() ? EGameLoad::kRead : EGameLoad::kReadWithErrors) << c.event;
    EXPECT_EQ(header.Field(EHeaderField::Event), c.event);
    EXPECT_EQ(Describe(record), c.game) << c.event;
    EXPECT_EQ(ErrorCodes(record), c.errors) << c.event;
  }
}

TEST(PgnReaderFile, ErrorOffsetsAreThoseOfTheFile) {
  const std::string path = Fixture("three_games.pgn");
  const std::string bytes = test::ReadFile(path);
  const std::vector<std::uint64_t> offsets = GameOffsets(path);
  ASSERT_EQ(offsets.size(), 3u);
  CGameHeader header;
  CGameRecord record;
  header.SetStartOffset(offsets[2]);
  ASSERT_TRUE(CPgnReader(header, record).LoadGameFromFile(path).HasErrors());
  const CPgnError& error = *record.Errors().at(0);
  EXPECT_EQ(error.m_gameStart, offsets[2]);
  // The search runs over the whole file, so an offset counted from the start of the third game
  // would not match.
  EXPECT_EQ(error.m_tokenStart, bytes.find("Ke3"));
  EXPECT_EQ(error.m_tokenLength, 3u);
  EXPECT_EQ(error.m_gameEnd, bytes.rfind('*') + 1) << "the result that ended the skipped text";
  EXPECT_EQ(error.m_sourcePath, path);
  EXPECT_FALSE(error.m_fromText);
  // This is the number of the last move made, 4... Be7, and not of the failing one, which would
  // have been White's fifth.
  EXPECT_EQ(error.m_moveNumber, "4...");
  EXPECT_EQ(error.m_playerToMove, "White");
}

TEST(PgnReaderFile, ReportsAFileThatCannotBeOpened) {
  struct Row {
    const char* path;
    int error;
  };
  // A missing file, a directory, and a device that opens but is no regular file each have their
  // own error number.
  for (const Row& row : {Row{"/nonexistent/none.pgn", ENOENT}, Row{"/tmp", EISDIR}, Row{"/dev/null", ENOTSUP}}) {
    CGameHeader header;
    CGameRecord record;
    const CGameLoadResult result = CPgnReader(header, record).LoadGameFromFile(row.path);
    EXPECT_EQ(result.m_outcome, EGameLoad::kCannotRead) << row.path;
    EXPECT_EQ(result.m_systemError, row.error) << row.path;
    EXPECT_FALSE(result.Reason().empty()) << row.path;
    EXPECT_FALSE(record.HasMoves());
  }
}

// Games past 4 GiB: the offset travels whole from the header to the seek.
// The library is a sparse file, so no 4 GiB are written.
TEST(PgnReaderFile, LoadsAGamePastFourGibibytes) {
  const test::CTempFolder folder;
  const std::string path = folder.Path("sparse.pgn");
  // 4294971392. Cut to 32 bits it would be 4096, which lies in the file's hole of zero bytes,
  // where there is no game to find.
  const std::uint64_t offset = (std::uint64_t(1) << 32) + 4096;
  {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string game = "[Event \"Far\"]\n\n1. d4 d5 2. c4 *\n";
    const bool written = ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
                         std::fwrite(game.data(), 1, game.size(), file) == game.size();
    // Closing writes out what the stream still buffers, so it has to come before the load opens
    // the same path.
    std::fclose(file);
    if (!written) GTEST_SKIP() << "no room for a sparse file past 4 GiB";
  }
  CGameHeader header;
  CGameRecord record;
  header.SetStartOffset(offset);
  const CGameLoadResult result = CPgnReader(header, record).LoadGameFromFile(path);
  EXPECT_EQ(result.m_outcome, EGameLoad::kRead);
  EXPECT_EQ(header.Field(EHeaderField::Event), "Far");
  EXPECT_EQ(Describe(record), "d4 d5 c4");
}

struct EncodingCase {
  const char* file;
  std::string event;
  std::string game;
};

TEST(PgnReaderFile, ReadsLineEndsMarksAndBytesOfOtherSystems) {
  // The expected values keep Latin-1 and UTF-8 bytes just as the file has them, with no
  // conversion. The literal is split before "e," because a hex escape takes every hex digit that
  // follows, and \xDFe would be read as one number.
  const std::vector<EncodingCase> cases = {
      {"bom_crlf.pgn", "BOM and CRLF", "e4 {first line} e5 Nf3"},
      {"cr_only.pgn", "CR only", "e4 e5 {one two} Nf3"},
      {"latin1_and_utf8.pgn", "Turnier M\xFCnchen", "e4 {Gr\xFC\xDF" "e, \xC3\xA9t\xC3\xA9} e5"},
  };
  for (const EncodingCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    EXPECT_EQ(CPgnReader(header, record).LoadGameFromFile(Fixture(c.file)).m_outcome, EGameLoad::kRead) << c.file;
    EXPECT_EQ(header.Field(EHeaderField::Event), c.event) << c.file;
    EXPECT_EQ(Describe(record), c.game) << c.file;
  }
}

// An escape line counts only at the start of a line, so the mark on the first move shows that a
// lone carriage return ends a line.
TEST(PgnReaderFile, EscapeLineAfterCarriageReturnOnly) {
  CGameHeader header;
  CGameRecord record;
  CPgnReader(header, record).LoadGameFromFile(Fixture("cr_only.pgn"));
  ASSERT_NE(record.NodeOfNumber(1), nullptr);
  EXPECT_EQ(record.NodeOfNumber(1)->m_position.m_diagramMark, 1);
}

TEST(PgnReaderFile, KeepsNonAsciiTagValues) {
  CGameHeader header;
  CGameRecord record;
  CPgnReader(header, record).LoadGameFromFile(Fixture("latin1_and_utf8.pgn"));
  EXPECT_EQ(header.Field(EHeaderField::White), "J\xF6rg");
  EXPECT_EQ(header.Field(EHeaderField::Black), "\xC3\x96zt\xC3\xBCrk");
}

// Final positions as pgn-extract gives them for the two valid games, and
// the position before the failing move of the third.
TEST(PgnReaderFile, ReplayCommandPrintsOneLinePerGame) {
  // Each line holds the game's index, its main-line plies, the final FEN and the number of errors,
  // parted by tabs. The first game has 9 plies because its variation is not counted. The third
  // stops after 8 with one error, and the command still ends with status 0.
  const test::CCommandRun run =
      test::RunCommand(test::ShellQuote(TARVOLEN_CLI) + " replay " + test::ShellQuote(Fixture("three_games.pgn")));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "0\t9\tr1bqkb1r/1ppp1ppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 3 5\t0\n"
            "1\t4\trnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3\t0\n"
            "2\t8\trnbqk2r/ppp1bppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR w KQkq - 4 5\t1\n");
  EXPECT_NE(test::RunCommand(test::ShellQuote(TARVOLEN_CLI) + " replay /nonexistent/none.pgn 2>/dev/null").status, 0);
}

}  // namespace
}  // namespace tarvolen
