#pragma once

#include <string>

#include "chess/position.h"
#include "commands.h"
#include "positions/movefile.h"

// What "positions" and "tree" share: the arguments FILE --fen FEN, the
// checks of both, and the library's move file to search.
struct PositionQuery {
  std::string path;
  tarvolen::CPosition position;
  tarvolen::CMoveFile moves;

  // Parses the arguments and loads the move file; the exit status of a
  // failure (with its message on standard error), else 0.
  int Open(const char* command, const CliArgs& args);
};

// True when the start of a file holds a NUL byte: PGN text never does,
// UTF-16 text is full of them.
bool HoldsNulBytes(const std::string& path);
