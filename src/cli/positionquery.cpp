/*
 * Does the common first part of the commands that look for a position: it takes the file and the
 * FEN from the arguments, checks them and loads the moves of the file's games. The FEN is checked
 * before the file is touched. Open returns 2 for bad arguments or a bad FEN, 1 for a file that
 * cannot be used, and 0 once position and moves are ready.
 */
#include "positionquery.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "library/entryline.h"
#include "library/librarystrings.h"
#include "library/openrefusal.h"
#include "positions/movefile.h"
#include "positions/movefilestore.h"

using namespace tarvolen;

// Looks at the first 4096 bytes only. A file that cannot be opened gives false, which leaves the
// error to the step that reads it next.
bool HoldsNulBytes(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char head[4096];
  const size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return std::memchr(head, 0, got) != nullptr;
}

namespace {

// A position a game can stand in: the FEN reads without error and each side
// has one king.
bool ReadPosition(const char* command, const std::string& fen, CPosition& position) {
  const int code = position.ReadFenTag(fen);
  std::string problem;
  if (code != 0) {
    problem = CPosition::FenTagMessage(code);
  } else {
    int whiteKings = 0, blackKings = 0;
    for (const EPiece piece : position.m_board) {
      // A comparison counts as 1 when true and 0 when false, so one pass over the board counts
      // both kings.
      whiteKings += piece == EPiece::kWhiteKing;
      blackKings += piece == EPiece::kBlackKing;
    }
    if (whiteKings != 1 || blackKings != 1) problem = "each side needs exactly one king";
  }
  if (problem.empty()) return true;
  std::fprintf(stderr, "tarvolen-cli %s: bad FEN \"%s\": %s\n", command, EscapeControls(fen).c_str(), problem.c_str());
  return false;
}

}  // namespace

int PositionQuery::Open(const char* command, const CliArgs& args) {
  std::string fen;
  // Kept apart from the text, so that an empty value after --fen still reaches ReadPosition
  // instead of counting as missing.
  bool fenGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--fen" && i + 1 < args.size()) {
      fen = args[++i];
      fenGiven = true;
    } else if (path.empty() && !args[i].empty() && args[i][0] != '-') {
      path = args[i];
    } else {
      std::fprintf(stderr, "tarvolen-cli %s: unexpected argument \"%s\"\n", command, EscapeControls(args[i]).c_str());
      // Clearing the path makes the test below print the usage and return 2, even if a file name
      // was already read.
      path.clear();
      break;
    }
  }
  if (path.empty() || !fenGiven) {
    std::fprintf(stderr, "usage: tarvolen-cli %s FILE --fen FEN\n", command);
    return 2;
  }
  if (!ReadPosition(command, fen, position)) return 2;
  if (const int error = LibraryFileError(path)) {
    std::fprintf(stderr, "tarvolen-cli %s: cannot open %s: %s\n", command, EscapeControls(path).c_str(),
                 CannotOpenReason(error).c_str());
    return 1;
  }
  if (HoldsNulBytes(path)) {
    std::fprintf(stderr, "tarvolen-cli %s: %s: %s\n", command, EscapeControls(path).c_str(), kMsgNoGamesRecognized);
    return 1;
  }
  const std::atomic<bool> go(false);
  switch (CMoveFileStore::Load(path, nullptr, moves, go)) {
    case CMoveFileStore::kOk:
      break;
    case CMoveFileStore::kNoGames:
      std::fprintf(stderr, "tarvolen-cli %s: %s: %s\n", command, EscapeControls(path).c_str(), kMsgNoGamesRecognized);
      return 1;
    default:
      std::fprintf(stderr, "tarvolen-cli %s: cannot read %s\n", command, EscapeControls(path).c_str());
      return 1;
  }
  return 0;
}
