#pragma once

#include <string>
#include <vector>

#include "chess/position.h"
#include "commands.h"
#include "positions/positionsearch.h"

// What "positions" and "tree" share: the arguments FILE --fen FEN, the
// checks of both, and the search over the library's move file.
struct PositionQuery {
  std::string path;
  tarvolen::CPosition position;
  std::vector<tarvolen::CPositionMatch> matches;

  // Parses the arguments and runs the search; the exit status of a failure
  // (with its message on standard error), else 0.
  int Run(const char* command, const CliArgs& args);
};

// True when the start of a file holds a NUL byte: PGN text never does,
// UTF-16 text is full of them.
bool HoldsNulBytes(const std::string& path);
