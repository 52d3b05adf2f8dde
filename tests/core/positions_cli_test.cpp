/*
 * Runs the positions and tree commands through RunCli on a copied library and on files that cannot
 * be searched, and compares exit status and printed text. Status 0 is an answer, even an empty
 * one, 1 a file that cannot be used and 2 a bad or absent FEN. The cases share one folder and run
 * in table order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commandrun.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

using test::RunCli;
using test::ShellQuote;

TEST(PositionsCli, AnswersAndRefusals) {
  test::CTempFolder folder;
  const std::string library = folder.Path("transpositions.pgn");
  std::filesystem::copy(test::FixturePath("positions/transpositions.pgn"), library);
  const std::string original = test::ReadFile(library);
  // The length is given because the text holds null bytes: from the bare pointer the string would
  // stop after the third byte.
  test::WriteFile(folder.Path("utf16.pgn"), std::string("\xFF\xFE[\0E\0", 6));
  test::WriteFile(folder.Path("prose.pgn"), "No games in here.\n");
  const std::string start = ShellQuote("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const std::string afterE4 = ShellQuote("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    std::string output;
  };
  // A tree line is move, games, White wins, draws, Black wins. The three moves after 1. e4 add up
  // to 4 + 1 + 1 = 6, the six games the first case lists; Nf6 has no result to count.
  const std::vector<Case> cases = {
      {"games reaching a position", "positions " + library + " --fen " + afterE4, 0, "2\n3\n5\n6\n7\n8\n"},
      {"the moves played there", "tree " + library + " --fen " + afterE4, 0,
       "e5\t4\t2\t1\t1\nNf6\t1\t0\t0\t0\nd5\t1\t0\t1\t0\n"},
      {"again, from the move file", "tree " + library + " --fen " + start, 0,
       "e4\t6\t2\t2\t1\nc4\t1\t0\t0\t1\nd4\t1\t1\t0\t0\n"},
      {"a position no game reaches", "positions " + library + " --fen " + ShellQuote("8/8/8/8/8/8/8/K6k w - - 0 1"), 0, ""},
      {"a bad FEN", "positions " + library + " --fen " + ShellQuote("rnbqkbnr/pppppppp/8 w KQkq - 0 1"), 2,
       "tarvolen-cli positions: bad FEN"},
      {"a FEN without a king", "tree " + library + " --fen " + ShellQuote("8/8/8/8/8/8/8/K7 w - - 0 1"), 2,
       "tarvolen-cli tree: bad FEN \"8/8/8/8/8/8/8/K7 w - - 0 1\": each side needs exactly one king\n"},
      {"no FEN", "positions " + library, 2, "usage: tarvolen-cli positions FILE --fen FEN\n"},
      {"a missing file", "positions " + folder.Path("none.pgn") + " --fen " + start, 1,
       "tarvolen-cli positions: cannot open " + folder.Path("none.pgn") + ": File not found.\n"},
      {"a folder", "tree " + folder.Path() + " --fen " + start, 1,
       "tarvolen-cli tree: cannot open " + folder.Path() + ": It is a folder.\n"},
      {"UTF-16 text", "positions " + folder.Path("utf16.pgn") + " --fen " + start, 1,
       "tarvolen-cli positions: " + folder.Path("utf16.pgn") + ": No PGN games were recognized.\n"},
      {"text without games", "tree " + folder.Path("prose.pgn") + " --fen " + start, 1,
       "tarvolen-cli tree: " + folder.Path("prose.pgn") + ": No PGN games were recognized.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::CCommandRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status);
    // A refusal expected without a closing line feed is compared as a prefix. The status test must
    // come first, as calling back on the empty output of a status 0 case would be undefined.
    if (c.status == 2 && c.output.back() != '\n') {
      EXPECT_EQ(run.out.substr(0, c.output.size()), c.output) << run.out;
    } else {
      EXPECT_EQ(run.out, c.output);
    }
  }
  // Searching must leave the library byte for byte as it was.
  EXPECT_EQ(test::ReadFile(library), original);
}

}  // namespace
}  // namespace tarvolen
