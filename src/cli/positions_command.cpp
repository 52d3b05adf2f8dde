#include <cstdio>

#include "commands.h"
#include "positionquery.h"

// Prints the numbers (from 0, in file order) of the games whose main line
// reaches the position of a FEN, one per line.
int RunPositions(const CliArgs& args) {
  PositionQuery query;
  if (const int status = query.Run("positions", args); status != 0) return status;
  for (const tarvolen::CPositionMatch& match : query.matches) std::printf("%d\n", match.m_game);
  return 0;
}
