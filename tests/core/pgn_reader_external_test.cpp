#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commandrun.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/readeachgame.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "testfiles.h"

// Reading PGN written by other programs, and comparing final positions with
// an independent reader, pgn-extract, when it is installed.

namespace tarvolen {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Placement, side and en-passant fields of a FEN or EPD line. Castling is
// left out: pgn-extract writes the rights of a rook that left its corner in
// the X-FEN manner ("Kb"), where the program keeps "Kq".
std::string BoardFields(const std::string& line) {
  std::istringstream in(line);
  std::string placement, side, castling, enPassant;
  in >> placement >> side >> castling >> enPassant;
  return placement + " " + side + " " + enPassant;
}

TEST(PgnReaderExternal, ReplayMatchesPgnExtractOnFixture) {
  const std::string extract = test::PgnExtractPath();
  if (extract.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  const std::string fixture = test::FixturePath("pgn/compare_games.pgn");

  std::vector<std::string> ours;
  const std::string replayed =
      test::RunCommand(test::ShellQuote(TARVOLEN_CLI) + " replay " + test::ShellQuote(fixture)).out;
  for (const std::string& line : Lines(replayed)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u) << line;
    EXPECT_EQ(fields[0], std::to_string(ours.size()));
    EXPECT_EQ(fields[3], "0") << "no reading errors in game " << fields[0];
    ours.push_back(fields[2]);
  }
  std::vector<std::string> theirs;
  const std::string output =
      test::RunCommand(test::ShellQuote(extract) + " -F --notags -V -C -N " + test::ShellQuote(fixture) + " 2>/dev/null")
          .out;
  for (size_t at = output.find("{ \""); at != std::string::npos; at = output.find("{ \"", at + 1)) {
    const size_t end = output.find('"', at + 3);
    theirs.push_back(output.substr(at + 3, end - at - 3));
  }
  ASSERT_EQ(theirs.size(), 4u);
  EXPECT_EQ(ours, theirs);
}

struct FileResult {
  int games = 0;
  int plies = 0;
  int mainLineErrors = 0;
  std::vector<std::string> finals;  // of games read without a main-line error
};

FileResult ReadAll(const std::string& path) {
  FileResult result;
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(path)) return result;
  result.games = ReadEachGame(tokenizer, [&result](CGameHeader&, CGameRecord& record) {
    result.plies += record.MainLinePlyCount();
    if (record.FirstMainError()) {
      ++result.mainLineErrors;
    } else if (record.HasMoves()) {
      result.finals.push_back(BoardFields(record.PositionOfNumber(record.LastMainNumber())->WriteFen()));
    }
  });
  return result;
}

// Lichess studies shipped with pychess: games with comments, variations,
// set-up positions and a few faulty variations and tags.
TEST(PgnReaderExternal, ReadsLichessStudiesAsPgnExtractDoes) {
  const std::filesystem::path folder = "/usr/share/pychess/learn";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "pychess is not installed";
  const std::string extract = test::PgnExtractPath();
  int files = 0, games = 0, plies = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".pgn") continue;
    const std::string path = entry.path().string();
    const FileResult ours = ReadAll(path);
    ++files;
    games += ours.games;
    plies += ours.plies;
    EXPECT_GT(ours.games, 0) << path;
    if (extract.empty()) continue;
    // pgn-extract prints the positions of every game it accepts; the last
    // line of each block is the final one.
    std::set<std::string> theirs;
    const std::string epd =
        test::RunCommand(test::ShellQuote(extract) + " -V -Wepd " + test::ShellQuote(path) + " 2>/dev/null").out;
    std::string last;
    for (const std::string& line : Lines(epd)) {
      if (line.empty()) {
        if (!last.empty()) theirs.insert(BoardFields(last));
        last.clear();
      } else {
        last = line;
      }
    }
    if (!last.empty()) theirs.insert(BoardFields(last));
    for (const std::string& final : ours.finals) {
      EXPECT_TRUE(theirs.count(final)) << path << ": " << final;
    }
    const std::string log =
        test::RunCommand(test::ShellQuote(extract) + " -V -s -o /dev/null " + test::ShellQuote(path) + " 2>&1").out;
    int rejected = 0;
    for (size_t at = log.find("Failed to make move"); at != std::string::npos; at = log.find("Failed to make", at + 1)) {
      ++rejected;
    }
    EXPECT_LE(ours.mainLineErrors, rejected) << path;
  }
  EXPECT_GT(files, 20);
  EXPECT_GT(games, 1000);
  EXPECT_GT(plies, 5000);
}

}  // namespace
}  // namespace tarvolen
