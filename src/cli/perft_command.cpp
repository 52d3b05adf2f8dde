/*
 * Prints the perft count of a position given as a FEN, for a depth from 0 to 12. Wrong arguments
 * or a bad depth end in status 2, a FEN that cannot be read in 1.
 */
#include <cstdio>
#include <string>

#include "base/integertext.h"
#include "chess/perft.h"
#include "chess/position.h"
#include "commands.h"

using namespace tarvolen;

int RunPerft(const CliArgs& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tarvolen-cli perft FEN DEPTH\n");
    return 2;
  }
  long long depth = 0;
  if (!ReadWholeInteger(args[1], 0, 12, depth)) {
    std::fprintf(stderr, "tarvolen-cli perft: DEPTH must be a number from 0 to 12\n");
    return 2;
  }
  CPosition position;
  const int error = position.ReadFenTag(args[0]);
  if (error != 0) {
    std::fprintf(stderr, "tarvolen-cli perft: %s\n", CPosition::FenTagMessage(error).c_str());
    return 1;
  }
  std::printf("%llu\n", static_cast<unsigned long long>(Perft(position, static_cast<int>(depth))));
  return 0;
}
