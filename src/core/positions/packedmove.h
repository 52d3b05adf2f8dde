#pragma once

#include <cstdint>

#include "chess/chessdefs.h"

namespace tarvolen {

// One main-line move in two bytes: origin (bits 0-5), destination (6-11),
// the kind of piece a pawn becomes (12-14, 0 for none) and whether the side
// to move after it can take en passant (15), which needs a legal-move test
// that is made once, when the move is stored.
class CPackedMove {
 public:
  static constexpr uint16_t kEnPassantLegal = 0x8000;
  // No move: a game that ends in the position. Never a packed move, whose
  // origin and destination differ.
  static constexpr uint16_t kNoMove = 0xFFFF;
  // How many values MoveOnly can give.
  static constexpr int kMoveOnlyCount = 0x8000;

  static uint16_t Pack(int from, int to, EPieceKind promotion, bool enPassantLegal) {
    return static_cast<uint16_t>((from & 63) | (to & 63) << 6 | (static_cast<int>(promotion) & 7) << 12 |
                                 (enPassantLegal ? kEnPassantLegal : 0));
  }
  static int From(uint16_t move) { return move & 63; }
  static int To(uint16_t move) { return (move >> 6) & 63; }
  static EPieceKind Promotion(uint16_t move) { return static_cast<EPieceKind>((move >> 12) & 7); }
  static bool EnPassantLegal(uint16_t move) { return (move & kEnPassantLegal) != 0; }
  // The move without what it leaves behind: equal for the same move.
  static uint16_t MoveOnly(uint16_t move) { return move & 0x7FFF; }
};

}  // namespace tarvolen
