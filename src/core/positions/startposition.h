#pragma once

#include <cstdint>

#include "chess/chessdefs.h"

namespace tarvolen {

class CPosition;

// The first position of a game that does not start from the standard one,
// as the move file stores it (68 bytes).
struct CStartPosition {
  EPiece m_board[64];
  // 0 White, 8 Black: the side to move.
  uint8_t m_side;
  // Castling rights their king and rook allow (kRight... bits).
  uint8_t m_rights;
  // The square a pawn passed on the move before, -1 for none; and whether a
  // capture there is legal.
  int8_t m_passedSquare;
  uint8_t m_enPassantLegal;

  static CStartPosition FromPosition(const CPosition& position);
};

static_assert(sizeof(CStartPosition) == 68, "stored as is");

}  // namespace tarvolen
