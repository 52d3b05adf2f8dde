#pragma once

#include <cstdint>

#include "chess/chessdefs.h"

namespace tarvolen {

// The men of each kind and colour (kings aside) and the pawns still on their
// starting rank. Along a game these only shrink: pawns never go back, men
// are only taken, and other pieces grow only by promotion. So a game whose
// last position has more of something than a wanted position, or that
// passes a position with less of it, cannot reach the wanted one.
//
// Each colour is one word of byte lanes, so that a whole signature is
// compared in a few word operations: bytes 0-4 count the pawns .. queens,
// byte 5 all of them, byte 6 has bit f set for a pawn on its starting rank's
// file f.
class CMaterialSignature {
 public:
  // By colour: 0 White, 1 Black.
  uint64_t m_lanes[2] = {};

  static CMaterialSignature OfBoard(const EPiece board[64]);

  // What a man adds to its colour's word: its count and the count of all.
  static constexpr uint64_t CountOf(EPieceKind kind) {
    return kind >= EPieceKind::kPawn && kind <= EPieceKind::kQueen
               ? (uint64_t{1} << (8 * (static_cast<int>(kind) - 1))) | kTotalUnit
               : 0;
  }
  // Its starting-rank bit when a pawn stands on its starting rank, else 0.
  static constexpr uint64_t HomeBitOf(EPiece piece, int square) {
    return (piece == EPiece::kWhitePawn && RankIndex(square) == 1) ||
                   (piece == EPiece::kBlackPawn && RankIndex(square) == 6)
               ? uint64_t{1} << (kHomeShift + FileIndex(square))
               : 0;
  }
  static constexpr int LaneOf(EPiece piece) { return ColourOf(piece) == EColour::kBlack ? 1 : 0; }

  // Whether a position with signature later can follow one with signature
  // earlier in a game; without promotions, no piece count may grow.
  static bool CanFollow(const CMaterialSignature& earlier, const CMaterialSignature& later, bool promotions) {
    const uint64_t guards = promotions ? kPawnAndTotalGuards : kCountGuards;
    for (int lane = 0; lane < 2; ++lane) {
      const uint64_t before = earlier.m_lanes[lane], after = later.m_lanes[lane];
      // A count is at most 64, so a lane with its guard bit set never
      // borrows from the next: the guard survives where before >= after.
      const uint64_t difference = ((before & kCounts) | kCountGuards) - (after & kCounts);
      if ((difference & guards) != guards || (after & ~before & kHomeBits) != 0) return false;
    }
    return true;
  }

  // In 64 bits as a move file stores it; false when a count does not fit
  // there (more than 15 men of a kind), and then the packed value is of no
  // use.
  bool Pack(uint64_t& packed) const;
  static CMaterialSignature FromPacked(uint64_t packed);

  bool operator==(const CMaterialSignature& other) const {
    return m_lanes[0] == other.m_lanes[0] && m_lanes[1] == other.m_lanes[1];
  }

 private:
  static constexpr int kHomeShift = 48;
  static constexpr uint64_t kTotalUnit = uint64_t{1} << 40;
  static constexpr uint64_t kCounts = 0x00007F7F7F7F7F7Full;
  static constexpr uint64_t kCountGuards = 0x0000808080808080ull;
  static constexpr uint64_t kPawnAndTotalGuards = 0x0000800000000080ull;
  static constexpr uint64_t kHomeBits = 0x00FF000000000000ull;
};

}  // namespace tarvolen
