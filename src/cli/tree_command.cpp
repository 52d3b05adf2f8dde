#include <atomic>
#include <cstdio>

#include "chess/notation.h"
#include "commands.h"
#include "positionquery.h"
#include "positions/openingtree.h"
#include "positions/positionkey.h"
#include "positions/positionsearch.h"

// Prints the moves the games played from the position of a FEN (the move
// after the first time each game reaches it), most played first:
// SAN, games, White wins, draws, Black wins, separated by tabs.
int RunTree(const CliArgs& args) {
  PositionQuery query;
  if (const int status = query.Open("tree", args); status != 0) return status;
  const std::atomic<bool> go(false);
  const tarvolen::CMoveTally tally =
      tarvolen::CPositionSearch::Tally(query.moves, tarvolen::CPositionKey::FromPosition(query.position), go);
  const tarvolen::CNotation english;
  for (const tarvolen::CTreeMove& move : tarvolen::COpeningTree::Build(tally, query.position, english, true)) {
    std::printf("%s\t%d\t%d\t%d\t%d\n", move.m_san.c_str(), move.m_games, move.m_whiteWins, move.m_draws,
                move.m_blackWins);
  }
  return 0;
}
