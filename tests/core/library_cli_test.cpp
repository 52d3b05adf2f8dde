/*
 * Runs the command-line program as its users do and checks its exit status and its text output.
 * Each test fills a temporary folder with copied fixtures or files written on the spot, then goes
 * through a table of commands. The table of the first test must run in order, because commands
 * leave index and query files behind that later rows read. The other two tests cover input that is
 * refused, the escaping of control characters, and agreement between the commands on error reasons
 * and on the number of games.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commandrun.h"
#include "library_testutil.h"

namespace tarvolen {
namespace {

using test::CTempFolder;
using test::WriteFile;

using CliRun = test::CCommandRun;
using test::RunCli;

TEST(LibraryCli, ListIndexAndFindOnSmallLibraries) {
  CTempFolder folder;
  const std::string dir = folder.Folder();
  // Commands write an index beside the library they read, so the tests work on copies and leave
  // the fixture folder unchanged.
  std::filesystem::copy(test::FixturePath("library/three.pgn"), dir + "three.pgn");
  std::filesystem::copy(test::FixturePath("library/single.pgn"), dir + "single.pgn");
  const std::string three = dir + "three.pgn";
  const std::string single = dir + "single.pgn";
  // Columns are separated by tabs and an empty column keeps its tab, so the path is always in the
  // same place. List and find must print this same row for the first game.
  const std::string firstLine = "1\t0\tClub Championship\tRiverton\t2019.03.02\t1\tKasparek, Jan\tKarpinski, Olaf\t1-0\tC50\t7\t\t" + three + "\n";
  // outputStart must match from the first character, while outputHas may stand anywhere in the
  // output.
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    std::string outputStart;
    std::string outputHas;
  };
  // The order matters: the first row creates three.pxh, the second reads it, and a later row lists
  // that file itself and is told that it holds no games. The query saved by find is read back by
  // the last row. There the game at 427 is row 2, though it is row 3 in three.pgn, so the first
  // column is the place in the listing. Searching both libraries gives 3 + 1 = 4 games. A search
  // without a match exits with 1, like an error.
  const std::vector<Case> cases = {
      {"list scans and writes the index", "list " + three, 0, firstLine, "\n3\t427\tSummer Open\t"},
      {"list reads the index back", "list " + three, 0, firstLine, "\n2\t243\t"},
      {"one game, no index", "list " + single, 0, "1\t0\tCasual\t\t\t\tSmith, John\tGoldsmith, Ann\t*\t\t\t\t" + single, ""},
      {"missing file", "list " + dir + "none.pgn", 1, "Cannot open file' " + dir + "none.pgn'\nFile not found.\n", ""},
      {"a file without games", "list " + dir + "three.pxh", 1, "Cannot open file' " + dir + "three.pxh'\nNo PGN games were recognized.", ""},
      {"index counts the games", "index " + three, 0, "3\n", ""},
      {"find a player who won", "find " + dir + " --player1 kas --result won", 0, firstLine,
       "PGN Files Found: 2\tGames Searched: 4\tGames Found: 2\tElapsed Time: "},
      {"find with case on", "find " + dir + " --player1 KAS --match-case", 1, "PGN Files Found: 2",
       "No games matching your selection criteria were found."},
      {"find refuses player 2 alone", "find " + dir + " --player2 x", 1, "Player 1 is required if Player 2 is entered.", ""},
      {"find refuses a mask with a dot", "find " + dir + " --mask t.pgn", 1, "A file extension is not allowed in the file mask.", ""},
      {"find saves a query", "find " + dir + " --player1 smith --rule occurs --save " + dir + "q.pxq", 0, "1\t0\tCasual\t", ""},
      {"list reads the saved query", "list " + dir + "q.pxq", 0, "1\t0\tCasual\t", "\n2\t427\tSummer Open\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status);
    // For output shorter than expected, substr returns what there is, and the comparison fails
    // without an exception.
    EXPECT_EQ(run.out.substr(0, c.outputStart.size()), c.outputStart) << run.out;
    EXPECT_NE(run.out.find(c.outputHas), std::string::npos) << run.out;
  }
  // A library with a single game gets no index, although both list and find have read it by now.
  EXPECT_FALSE(std::filesystem::exists(dir + "single.pxh"));
}

// What is not a library is refused by name, every command answers --help,
// tag values of any bytes are indexed, and texts with control characters
// keep each entry on one line.
TEST(LibraryCli, RefusesWhatIsNoLibraryAndKeepsLinesWhole) {
  CTempFolder folder;
  const std::string dir = folder.Folder();
  std::filesystem::copy(test::FixturePath("library/three.pgn"), dir + "three.pgn");
  // Tag values here hold bytes above 0x7F, and one holds 0xFF next to the control character 0x10;
  // both games must still be counted.
  WriteFile(dir + "cyrillic.pgn", "[Event \"\xCF\xE5\xF0\xEC\xFC\"][White \"\xC8\xE3\xEE\xF0\xFC\"][Black \"\xFF\x10\"] *\n"
                                  "[Event \"B\"] *\n");
  // Byte order mark of little-endian UTF-16; the loop then writes each ASCII character as itself
  // and a zero byte. The text would be a valid game in a one-byte encoding, so the refusal comes
  // from the encoding.
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("[Event \"A\"]\n\n1. e4 *\n")) utf16 += std::string{c, '\0'};
  WriteFile(dir + "utf16.pgn", utf16);
  // Puts a line break into the file name and a tab into a tag, the two characters that separate
  // rows and columns in the listing.
  WriteFile(dir + "line\nbreak.pgn", "[Event \"tab\there\"] *\n[Event \"B\"] *\n");
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    std::string outputStart;
  };
  // The tab in the tag comes out as a backslash and the letter t, so a real tab still separates
  // columns. The option --game counts from 0: 2 selects the third game, Summer Open, and 3 is
  // already past the end of three.pgn. The path with the line break stands in single quotes,
  // because the arguments go through a shell.
  const std::vector<Case> cases = {
      {"index --help", "index --help", 0, "usage: tarvolen-cli index FILE\n"},
      {"list --help", "list --help", 0, "usage: tarvolen-cli list FILE\n"},
      {"replay --help", "replay --help", 0, "usage: tarvolen-cli replay FILE\n"},
      {"export --help", "export x.pgn --help", 0, "usage: tarvolen-cli export FILE"},
      {"perft --help", "perft --help", 0, "usage: tarvolen-cli perft FEN DEPTH\n"},
      {"find --help", "find --help", 0, "usage: tarvolen-cli find FOLDER"},
      {"index of a device", "index /dev/null", 1, "Cannot open file' /dev/null'\n"},
      {"index of a folder", "index " + dir, 1, "Cannot open file' " + dir + "'\nIt is a folder."},
      {"replay of a folder", "replay " + dir, 1, "tarvolen-cli replay: cannot open " + dir + ": It is a folder."},
      {"index of a UTF-16 file", "index " + dir + "utf16.pgn", 1,
       "Cannot open file' " + dir + "utf16.pgn'\nNo PGN games were recognized."},
      {"replay of a UTF-16 file", "replay " + dir + "utf16.pgn", 1,
       "tarvolen-cli replay: " + dir + "utf16.pgn: No PGN games were recognized."},
      {"bytes 0xFF and 0x10 in tags", "index " + dir + "cyrillic.pgn", 0, "2\n"},
      {"control characters escaped", "list '" + dir + "line\nbreak.pgn'", 0, "1\t0\ttab\\there\t"},
      {"export goes to the game by its offset", "export " + dir + "three.pgn --game 2 --mode reduced", 0,
       "[Event \"Summer Open\"]"},
      {"export past the last game", "export " + dir + "three.pgn --game 3", 1, "tarvolen-cli export: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out;
    EXPECT_EQ(run.out.substr(0, c.outputStart.size()), c.outputStart) << run.out;
  }
  // A refused file must leave no index behind, while the library with unusual bytes was accepted
  // and has one.
  EXPECT_FALSE(std::filesystem::exists("/dev/null.pxh"));
  EXPECT_TRUE(std::filesystem::exists(dir + "cyrillic.pxh"));
  EXPECT_FALSE(std::filesystem::exists(dir + "utf16.pxh"));
  const CliRun listed = RunCli("list '" + dir + "line\nbreak.pgn'");
  // Two games make two lines. The path is printed in each row, so an unescaped line break in it
  // would raise the count.
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 2) << listed.out;
}

// Every command gives one reason for one file: missing, a folder, a pipe, a
// device, a file that may not be read, a file without games. And they agree
// on the games a file holds, NUL bytes and stray brackets among them.
TEST(LibraryCli, EveryCommandGivesTheSameReasonAndFindsTheSameGames) {
  CTempFolder folder;
  const std::string dir = folder.Folder();
  ::chmod(folder.Path().c_str(), 0755);
  // Opening a pipe for reading normally waits for a writer, and none comes here. A command that
  // did not look at the kind of file first would hang the test.
  ASSERT_EQ(::mkfifo((dir + "pipe.pgn").c_str(), 0644), 0);
  // The content is a proper game, so when the file is refused the missing read permission is the
  // reason.
  WriteFile(dir + "shut.pgn", "[Event \"A\"]\n\n1. e4 *\n");
  ::chmod((dir + "shut.pgn").c_str(), 0);
  WriteFile(dir + "words.pgn", "no games here, only words\n");
  // The superuser reads any file: the commands then run as nobody.
  const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // The reason must appear in the output of each command, whatever that command prints around it.
  struct Row {
    std::string path;
    std::string reason;
  };
  const std::vector<Row> rows = {
      {dir + "none.pgn", "File not found."},
      {folder.Path(), "It is a folder."},
      {dir + "pipe.pgn", "It is not a regular file but a device, a pipe or a socket."},
      {"/dev/null", "It is not a regular file but a device, a pipe or a socket."},
      {dir + "shut.pgn", "Permission denied."},
      {dir + "words.pgn", "No PGN games were recognized."},
  };
  for (const Row& row : rows) {
    // The four commands read files for different purposes, but must agree on the wording; the
    // trace names the command and path of a failing pair.
    for (const char* command : {"list", "index", "replay", "export"}) {
      SCOPED_TRACE(std::string(command) + " " + row.path);
      // Error text may go to standard error, so 2>&1 joins it to the captured output. The prefix
      // changes the user when the test runs as superuser and is empty otherwise; the folder was
      // opened with mode 0755 so that this other user can reach the files.
      const CliRun run = test::RunCommand(as + test::ShellQuote(TARVOLEN_CLI) + " " + command + " " +
                                          test::ShellQuote(row.path) + " 2>&1");
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.out.find(row.reason), std::string::npos) << run.out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "words.pxh"));

  // Replay reads the games the list shows, each from its tag section.
  WriteFile(dir + "odd.pgn", std::string("[Event \"A\"]\n\n1. e4 e5 *\n\x01\0\0[x\n[Event \"B\"]\n\n1. d4 \0 d5 *\n") +
                                 "]]garbage [[ \"\n[Event \"C\"]\n1. c4 *\n");
  const CliRun listed = RunCli("list " + dir + "odd.pgn");
  const CliRun replayed = RunCli("replay " + dir + "odd.pgn");
  EXPECT_EQ(listed.status, 0) << listed.out;
  EXPECT_EQ(replayed.status, 0) << replayed.out;
  // Both commands print one line per game, so equal line counts mean that they found the same
  // number of games. Comparing them with each other tests agreement without fixing a count here.
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), std::count(replayed.out.begin(), replayed.out.end(), '\n'))
      << listed.out << replayed.out;
  EXPECT_EQ(replayed.out.substr(0, 4), "0\t2\t") << replayed.out;
}

}  // namespace
}  // namespace tarvolen
