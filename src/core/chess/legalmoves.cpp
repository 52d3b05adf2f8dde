#include "chess/legalmoves.h"

#include "chess/movegen.h"
#include "chess/position.h"

namespace tarvolen {

// One generator per thread: perft asks at every node of its tree.
CMoveList LegalMoves(const CPosition& position) {
  thread_local CMoveGen generator;
  CMoveList moves;
  generator.ListLegalMoves(position.m_board, position.m_sideToMove, position.m_castling, moves);
  return moves;
}

uint64_t CountLegalMoves(const CPosition& position) {
  thread_local CMoveGen generator;
  return generator.CountLegalMoves(position.m_board, position.m_sideToMove, position.m_castling);
}

}  // namespace tarvolen
