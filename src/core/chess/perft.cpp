#include "chess/perft.h"

#include "chess/bitposition.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/position.h"

namespace tarvolen {
namespace {

uint64_t PerftFrom(const CPosition& position, int depth) {
  // Bulk counting at the last ply.
  if (depth == 1) return CountLegalMoves(position);
  const EColour side = position.m_sideToMove;
  uint64_t total = 0;
  CPosition child;
  for (const CMove& move : LegalMoves(position)) {
    // Only the board, rights and en passant matter to the count: no SAN
    // hints or status are judged on the way.
    CMoveGen::PlayMove(child, position, side, move.m_from, move.m_to, move.m_promotion);
    total += PerftFrom(child, depth - 1);
  }
  return total;
}

}  // namespace

uint64_t Perft(const CPosition& position, int depth) {
  if (depth <= 0) return 1;
  if (CBitPosition bits; bits.Set(position)) return bits.Perft(depth);
  return PerftFrom(position, depth);
}

}  // namespace tarvolen
