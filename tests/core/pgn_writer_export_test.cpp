/*
 * Runs the built command-line program's export command through a shell and compares its exit
 * status, standard output and standard error with what the arguments must give. Each test goes
 * through RunExport, which keeps the two output streams apart. The games come from fixture files,
 * apart from one long game that a test generates in a temporary folder and also feeds to the
 * replay command. Status 0 is expected for success, 1 when the file or game cannot be used as
 * asked, and 2 for bad arguments.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "commandrun.h"
#include "testfiles.h"

namespace {

namespace test = tarvolen::test;

// The cases put this path between single quotes themselves, so it must not contain a single quote.
const std::string kAnnotated = test::FixturePath("pgn/writer/annotated.pgn");

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the export command with its settings in a file that does not exist,
// so that every setting has its default.
CliResult RunExport(const std::string& arguments) {
  // The folder has to exist until ReadFile in the return statement has fetched the error text from
  // it.
  const test::CTempFolder folder;
  const std::string errPath = folder.Path("stderr.txt");
  // The assignment before the command applies to that command alone, and 2> sends the messages to
  // a file, so they cannot mix with the exported text in run.out.
  const test::CCommandRun run = test::RunCommand("TARVOLEN_INI=/nonexistent-tarvolen/TARVOLEN.INI " +
                                                 test::ShellQuote(TARVOLEN_CLI) + " export " + arguments + " 2>" +
                                                 test::ShellQuote(errPath));
  return CliResult{run.status, run.out, test::ReadFile(errPath)};
}

TEST(PgnWriterExport, WritesTheChosenGame) {
  struct Case {
    const char* name;
    std::string arguments;
    std::string expected;
  };
  const std::string tags =
      "[Event \"Black starts\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White "
      "\"?\"]\n[Black \"?\"]\n"
      "[Result \"0-1\"]\n";
  // Games are counted from 0, so --game 2 is the third one. It starts with Black to move at move
  // 30, hence "30...", and PlyCount is 4 because Kd7, Rh7+, Ke6 and Rh1 count while the variation
  // does not. Reduced mode drops the FEN tag but still numbers from 30.
  const std::vector<Case> cases = {
      {"standard mode", "'" + kAnnotated + "' --game 2 --mode standard",
       tags + "[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 30\"]\n[PlyCount \"4\"]\n[Setup \"1\"]\n\n"
              "30... Kd7 {a comment} 31. Rh7+ Ke6 ( 31... Kc6 {or} 32. Rh6+?? ) 32. Rh1 0-1\n"},
      {"own mode is the default", "--game 2 '" + kAnnotated + "'",
       tags + "[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 30\"]\n[PlyCount \"4\"]\n[Setup \"1\"]\n"
              "[Tarvolen \"TARVOLEN 1.0\"]\n\n"
              "30... Kd7 {a comment} 31. Rh7+ Ke6 ( 31... Kc6 {or} 32. Rh6+?? ) 32. Rh1 0-1\n"},
      {"reduced mode", "'" + kAnnotated + "' --game 2 --mode reduced",
       tags + "\n30... Kd7 31. Rh7+ Ke6 32. Rh1 0-1\n"},
      {"text form with the default heading", "'" + kAnnotated + "' --game 2 --text",
       "Black starts\r\n\r\n30... Kd7\r\na comment\r\n31. Rh7+ Ke6\r\n( 31... Kc6\r\nor 32. Rh6+?? "
       ")\r\n32. Rh1\r\n"
       "0-1\r\n"},
  };
  for (const Case& c : cases) {
    CliResult result = RunExport(c.arguments);
    EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
    EXPECT_EQ(result.out, c.expected) << c.name;
  }
}

TEST(PgnWriterExport, FirstGameByDefaultKeepsItsBytes) {
  CliResult result = RunExport("'" + kAnnotated + "'");
  EXPECT_EQ(result.status, 0) << result.err;
  // A backward search from position 0 can match only at the start, so this tests a prefix. E9
  // before a space is not valid UTF-8 while C3 BC is; both must come out unchanged.
  EXPECT_EQ(result.out.rfind(
                "[Event \"Caf\xe9 Championship \\\"Rapid\\\"\"]\n[Site \"Z\xc3\xbcrich\"]\n", 0),
            0u);
  EXPECT_NE(result.out.find("\n%S01/02/1998\n"), std::string::npos);
  // The smallest signed 64-bit number, which has no positive counterpart, must survive both
  // reading and writing.
  EXPECT_NE(result.out.find("\n%B-9223372036854775808\n"), std::string::npos);
}

TEST(PgnWriterExport, GameWithReadingErrorsIsWrittenUpToTheError) {
  CliResult result = RunExport("'" + std::string(TARVOLEN_FIXTURES) +
                               "/pgn/writer/illegal-move.pgn' --mode standard");
  // The moves before the illegal one are still exported, but the status tells the caller that the
  // game is incomplete.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("\n\n1. e4 e5 *\n"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("reading errors"), std::string::npos) << result.err;
}

// A game longer than 32,767 plies keeps its move numbers and clocks: the
// export numbers every move in turn and the replay's last FEN is right.
TEST(PgnWriterExport, LongGamesKeepTheirMoveNumbers) {
  const int rounds = 8300;  // four plies each: 33,200 plies
  std::string text = "[Event \"Long\"]\n\n";
  // Each round moves the knights out and back, so the starting position returns after four plies
  // and the next round is legal again.
  for (int i = 0; i < rounds; ++i) {
    text += std::to_string(2 * i + 1) + ". Nf3 Nf6 " + std::to_string(2 * i + 2) + ". Ng1 Ng8\n";
  }
  text += "*\n";
  const test::CTempFolder folder;
  const std::string path = folder.Path("long.pgn");
  test::WriteFile(path, text);

  const CliResult exported = RunExport(test::ShellQuote(path) + " --mode standard");
  ASSERT_EQ(exported.status, 0) << exported.err;
  int expected = 1;
  bool inOrder = true;
  // Visits the words after the tag section. Without an empty line in the output the loop does not
  // run, and the check of expected below fails.
  for (std::size_t at = exported.out.find("\n\n"); at < exported.out.size();) {
    const std::size_t end = exported.out.find_first_of(" \n", at);
    const std::string word = exported.out.substr(at, end - at);
    if (!word.empty() && word.back() == '.' && std::isdigit(static_cast<unsigned char>(word.front()))) {
      // The && counts on only while the order holds; after a wrong number expected stays where it
      // is.
      inOrder = inOrder && word == std::to_string(expected++) + ".";
    }
    // npos is kept as it is, because adding 1 would wrap it to 0 and start the walk again.
    at = end == std::string::npos ? end : end + 1;
  }
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(expected, 2 * rounds + 1);

  const test::CCommandRun replay = test::RunCli("replay " + test::ShellQuote(path));
  // No pawn moves and nothing is captured, so the half-move clock reaches 33200; the move number
  // is 1 + 33200 / 2 = 16601.
  EXPECT_EQ(replay.out, "0\t33200\trnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 33200 16601\t0\n");
}

TEST(PgnWriterExport, Errors) {
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    std::string message;
  };
  // With games counted from 0, 3 is the first number past the end of a file with 3 games.
  const std::vector<Case> cases = {
      {"no file", "", 2, "usage:"},
      {"file missing", "/nonexistent-tarvolen/none.pgn", 1,
       "cannot open /nonexistent-tarvolen/none.pgn"},
      {"game past the end", "'" + kAnnotated + "' --game 3", 1, "has 3 games; there is no game 3"},
      {"negative game", "'" + kAnnotated + "' --game -1", 2, "bad game number"},
      {"game not a number", "'" + kAnnotated + "' --game two", 2, "bad game number"},
      {"game number missing", "'" + kAnnotated + "' --game", 2, "unexpected argument"},
      {"unknown mode", "'" + kAnnotated + "' --mode fancy", 2, "unknown mode \"fancy\""},
      {"text in another mode", "'" + kAnnotated + "' --text --mode reduced", 2, "own mode"},
      {"two files", "'" + kAnnotated + "' other.pgn", 2, "unexpected argument"},
  };
  for (const Case& c : cases) {
    CliResult result = RunExport(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.name;
    // Unlike a game with reading errors, these failures must leave standard output empty.
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
  }
}

}  // namespace
