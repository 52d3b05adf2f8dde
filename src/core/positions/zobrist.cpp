#include "positions/zobrist.h"

namespace tarvolen {

namespace {

// SplitMix64: a fixed seed gives the same tables in every build.
uint64_t NextRandom(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

const CZobrist::STables& CZobrist::Tables() {
  static const STables tables = [] {
    STables made{};
    uint64_t state = 0x7A72766F6C656Eull;
    for (auto& piece : made.m_pieces) {
      for (uint64_t& square : piece) square = NextRandom(state);
    }
    // An empty square adds nothing to a hash.
    for (uint64_t& square : made.m_pieces[0]) square = 0;
    made.m_blackToMove = NextRandom(state);
    made.m_castling[0] = 0;
    // Each right has its own number; a set of rights is their sum.
    uint64_t rights[4];
    for (uint64_t& right : rights) right = NextRandom(state);
    for (int set = 1; set < 16; ++set) {
      made.m_castling[set] = 0;
      for (int bit = 0; bit < 4; ++bit) {
        if (set & (1 << bit)) made.m_castling[set] ^= rights[bit];
      }
    }
    for (uint64_t& file : made.m_enPassant) file = NextRandom(state);
    return made;
  }();
  return tables;
}

}  // namespace tarvolen
