#pragma once

// Running other programs from the core tests: the command line tool, and
// pgn-extract as an independent reader when it is installed.

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

namespace tarvolen::test {

struct CCommandRun {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;  // what it wrote on standard output
};

// Runs a shell command and collects its standard output.
inline CCommandRun RunCommand(const std::string& command) {
  CCommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.out.append(chunk, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The text in single quotes for the shell, quotes inside it kept.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Where pgn-extract is installed; empty when it is not.
inline std::string PgnExtractPath() {
  for (const char* path : {"/usr/games/pgn-extract", "/usr/bin/pgn-extract", "/usr/local/bin/pgn-extract"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

#ifdef TARVOLEN_CLI
// Runs tarvolen-cli with the arguments (already quoted where needed),
// standard error folded into the output.
inline CCommandRun RunCli(const std::string& arguments) {
  return RunCommand(ShellQuote(TARVOLEN_CLI) + " " + arguments + " 2>&1");
}
#endif

}  // namespace tarvolen::test
