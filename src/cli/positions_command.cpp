#include <atomic>
#include <cstdio>

#include "commands.h"
#include "positionquery.h"
#include "positions/positionkey.h"
#include "positions/positionsearch.h"

// Prints the numbers (from 0, in file order) of the games whose main line
// reaches the position of a FEN, one per line.
int RunPositions(const CliArgs& args) {
  PositionQuery query;
  if (const int status = query.Open("positions", args); status != 0) return status;
  const std::atomic<bool> go(false);
  for (const tarvolen::CPositionMatch& match :
       tarvolen::CPositionSearch::Find(query.moves, tarvolen::CPositionKey::FromPosition(query.position), go)) {
    std::printf("%d\n", match.m_game);
  }
  return 0;
}
