#pragma once

#include <cstdint>

#include "chess/chessdefs.h"

namespace tarvolen {

// The men of each kind and colour (kings aside) and the pawns still on their
// starting rank. Along a game these only shrink: pawns never go back, men
// are only taken, and other pieces grow only by promotion. So a game whose
// last position has more of something than a wanted position, or that
// passes a position with less of it, cannot reach the wanted one.
class CMaterialSignature {
 public:
  // Men by colour (0 White, 1 Black) and kind (pawn .. queen).
  uint8_t m_counts[2][5] = {};
  // Bit f: a White pawn on the second rank's file f; bit 8 + f: a Black
  // pawn on the seventh rank.
  uint16_t m_home = 0;

  static CMaterialSignature OfBoard(const EPiece board[64]);
  static int HomeBit(EPiece piece, int square);

  // Whether a position with signature later can follow one with signature
  // earlier in a game; without promotions, no piece count may grow.
  static bool CanFollow(const CMaterialSignature& earlier, const CMaterialSignature& later, bool promotions);

  uint64_t Packed() const;
  static CMaterialSignature FromPacked(uint64_t packed);

  bool operator==(const CMaterialSignature&) const = default;
};

}  // namespace tarvolen
