#include <cstdio>

#include "commands.h"

int RunPerft(const CliArgs& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tarvolen-cli perft FEN DEPTH\n");
    return 2;
  }
  std::fprintf(stderr, "tarvolen-cli perft: the move generator is not built yet\n");
  return 1;
}
