/*
 * Counts a board into one 64-bit word per colour and converts both words to and from a single
 * 64-bit value. A signature made by OfBoard and accepted by Pack comes back unchanged from
 * FromPacked.
 */
#include "positions/materialsignature.h"

namespace tarvolen {

namespace {

// Each colour takes 32 bits of a packed signature: six counts of four bits,
// then the starting-rank byte.
constexpr int kPackedCounts = 6;

}  // namespace

CMaterialSignature CMaterialSignature::OfBoard(const EPiece board[64]) {
  CMaterialSignature signature;
  for (int square = 0; square < 64; ++square) {
    const EPiece piece = board[square];
    if (!IsPiece(piece)) continue;
    // Plain addition is enough: no count can pass 64 and spill into the next byte, and each
    // starting-rank bit comes from one square only.
    signature.m_lanes[LaneOf(piece)] += CountOf(KindOf(piece)) | HomeBitOf(piece, square);
  }
  return signature;
}

bool CMaterialSignature::Pack(uint64_t& packed) const {
  packed = 0;
  for (int lane = 0; lane < 2; ++lane) {
    uint64_t half = 0;
    for (int count = 0; count < kPackedCounts; ++count) {
      const uint64_t value = (m_lanes[lane] >> (8 * count)) & 0xFF;
      if (value > 15) return false;
      half |= value << (4 * count);
    }
    // The starting-rank byte moves from bit 48 to bit 24, just above the six counts.
    half |= ((m_lanes[lane] >> kHomeShift) & 0xFF) << (4 * kPackedCounts);
    packed |= half << (32 * lane);
  }
  return true;
}

CMaterialSignature CMaterialSignature::FromPacked(uint64_t packed) {
  CMaterialSignature signature;
  for (int lane = 0; lane < 2; ++lane) {
    const uint64_t half = packed >> (32 * lane);
    uint64_t word = ((half >> (4 * kPackedCounts)) & 0xFF) << kHomeShift;
    for (int count = 0; count < kPackedCounts; ++count) word |= ((half >> (4 * count)) & 15) << (8 * count);
    signature.m_lanes[lane] = word;
  }
  return signature;
}

}  // namespace tarvolen
