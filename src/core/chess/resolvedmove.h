#pragma once

#include "chess/chessdefs.h"
#include "chess/movegen.h"

namespace tarvolen {

// The promotion of a token whose promotion letter names no piece: below the
// empty square's 0, so that it is no piece wherever a board is read.
constexpr EPiece kUnknownPromotion = PieceFromCode(-1);

// A move token resolved against a position. Every resolution starts from
// all fields 0.
class CResolvedMove {
 public:
  int m_from = 0;
  int m_to = 0;
  EPiece m_piece = EPiece::kEmpty;
  EMoveResult m_result = EMoveResult::kOk;
  EColour m_side = EColour::kWhite;
  // Empty for none, or kUnknownPromotion.
  EPiece m_promotion = EPiece::kEmpty;
  bool m_castling = false;
  int m_rookFrom = 0;
  int m_rookTo = 0;

  void Reset() { *this = CResolvedMove(); }
};

}  // namespace tarvolen
