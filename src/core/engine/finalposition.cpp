/*
 * Tells checkmate from stalemate once the side to move has no legal move; with no side to move it
 * reports kStatusNone.
 */
#include "engine/finalposition.h"

#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/position.h"

namespace tarvolen {

int FinalPositionStatus(const CPosition& position) {
  if (position.m_sideToMove == EColour::kNone || CountLegalMoves(position) != 0) return kStatusNone;
  CMoveGen moveGen;
  const int status = moveGen.Status(position.m_board, OtherColour(position.m_sideToMove), position.m_castling);
  // No legal move is left here, so whatever is not checkmate is stalemate.
  return status == kStatusCheckmate ? kStatusCheckmate : kStatusStalemate;
}

}  // namespace tarvolen
