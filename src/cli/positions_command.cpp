#include <atomic>
#include <charconv>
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
  const tarvolen::CPositionMatches matches =
      tarvolen::CPositionSearch::Find(query.moves, tarvolen::CPositionKey::FromPosition(query.position), go);
  // A search may find a million games: their numbers go out through one
  // buffer, not a formatted print each.
  char buffer[1 << 16];
  size_t used = 0;
  for (const tarvolen::CPositionMatch& match : matches) {
    if (sizeof buffer - used < 16) {
      std::fwrite(buffer, 1, used, stdout);
      used = 0;
    }
    used = static_cast<size_t>(std::to_chars(buffer + used, buffer + sizeof buffer, match.m_game).ptr - buffer);
    buffer[used++] = '\n';
  }
  std::fwrite(buffer, 1, used, stdout);
  return 0;
}
