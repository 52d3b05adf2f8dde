/*
 * Finds the command named by the first argument in one table and hands the remaining arguments to
 * its function, whose result becomes the exit status. The usage texts come from the same table, so
 * a new command needs a declaration and a row here. An unknown or absent command ends in 2.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "commands.h"

// Declared here, defined one per file.
int RunPerft(const CliArgs& args);
int RunList(const CliArgs& args);
int RunIndex(const CliArgs& args);
int RunFind(const CliArgs& args);
int RunExport(const CliArgs& args);
int RunReplay(const CliArgs& args);
int RunPositions(const CliArgs& args);
int RunTree(const CliArgs& args);
int RunAnnotate(const CliArgs& args);

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<CliCommand>& CliCommands() {
  static const std::vector<CliCommand> commands = {
      {"perft", "perft FEN DEPTH", RunPerft},
      {"list", "list FILE", RunList},
      {"index", "index FILE", RunIndex},
      {"find", "find FOLDER [--player1 T] [--player2 T] [--colour C] [--result R] [--event T] ... (find --help)", RunFind},
      {"export", "export FILE [--game N] [--mode own|standard|reduced] [--text]", RunExport},
      {"replay", "replay FILE", RunReplay},
      {"positions", "positions FILE --fen FEN", RunPositions},
      {"tree", "tree FILE --fen FEN", RunTree},
      {"annotate",
       "annotate FILE [--game N] --engine PATH [--protocol uci|xboard] [--params \"...\"] [--movetime MS] "
       "[--mistake PAWNS] [--blunder PAWNS]",
       RunAnnotate},
  };
  return commands;
}

static void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: tarvolen-cli COMMAND [ARGS]\ncommands:\n");
  for (const CliCommand& command : CliCommands()) std::fprintf(out, "  %s\n", command.usage);
}

int main(int argc, char* argv[]) {
  // argc is tested first, as argv[1] is a null pointer when no command is given. That case is an
  // error, on standard error with status 2; help that was asked for goes to standard output with
  // 0.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  CliArgs args(argv + 2, argv + argc);
  // "--help" anywhere asks for the usage, never names a file (write
  // ./--help for a file of that name).
  const bool help = std::find(args.begin(), args.end(), "--help") != args.end();
  for (const CliCommand& command : CliCommands()) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    if (!help) return command.run(args);
    // RunFind prints a longer usage than its row here. It looks for "--help" only in its first
    // argument, so that is passed alone.
    if (std::strcmp(command.name, "find") == 0) return command.run({"--help"});
    std::printf("usage: tarvolen-cli %s\n", command.usage);
    return 0;
  }
  std::fprintf(stderr, "tarvolen-cli: unknown command \"%s\"\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
