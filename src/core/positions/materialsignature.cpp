#include "positions/materialsignature.h"

namespace tarvolen {

CMaterialSignature CMaterialSignature::OfBoard(const EPiece board[64]) {
  CMaterialSignature signature;
  for (int square = 0; square < 64; ++square) {
    const EPiece piece = board[square];
    if (!IsPiece(piece)) continue;
    const int kind = static_cast<int>(KindOf(piece));
    if (kind >= 1 && kind <= 5) {
      uint8_t& count = signature.m_counts[ColourOf(piece) == EColour::kBlack ? 1 : 0][kind - 1];
      if (count < 15) ++count;
    }
    signature.m_home = static_cast<uint16_t>(signature.m_home | HomeBit(piece, square));
  }
  return signature;
}

int CMaterialSignature::HomeBit(EPiece piece, int square) {
  if (piece == EPiece::kWhitePawn && RankIndex(square) == 1) return 1 << FileIndex(square);
  if (piece == EPiece::kBlackPawn && RankIndex(square) == 6) return 1 << (8 + FileIndex(square));
  return 0;
}

bool CMaterialSignature::CanFollow(const CMaterialSignature& earlier, const CMaterialSignature& later,
                                   bool promotions) {
  if ((later.m_home & ~earlier.m_home) != 0) return false;
  for (int colour = 0; colour < 2; ++colour) {
    const uint8_t* before = earlier.m_counts[colour];
    const uint8_t* after = later.m_counts[colour];
    if (after[0] > before[0]) return false;
    int menBefore = 0, menAfter = 0;
    for (int kind = 0; kind < 5; ++kind) {
      menBefore += before[kind];
      menAfter += after[kind];
      if (!promotions && after[kind] > before[kind]) return false;
    }
    if (menAfter > menBefore) return false;
  }
  return true;
}

uint64_t CMaterialSignature::Packed() const {
  uint64_t packed = 0;
  for (int colour = 0; colour < 2; ++colour) {
    for (int kind = 0; kind < 5; ++kind) packed |= static_cast<uint64_t>(m_counts[colour][kind] & 15) << (4 * (colour * 5 + kind));
  }
  return packed | static_cast<uint64_t>(m_home) << 40;
}

CMaterialSignature CMaterialSignature::FromPacked(uint64_t packed) {
  CMaterialSignature signature;
  for (int colour = 0; colour < 2; ++colour) {
    for (int kind = 0; kind < 5; ++kind) signature.m_counts[colour][kind] = (packed >> (4 * (colour * 5 + kind))) & 15;
  }
  signature.m_home = static_cast<uint16_t>(packed >> 40);
  return signature;
}

}  // namespace tarvolen
