#pragma once

#include <cstdint>

#include "chess/chessdefs.h"

namespace tarvolen {

// The random numbers of position hashing: one per piece on each square, one
// for Black to move, one per set of castling rights and one per en-passant
// file. Made when the program is compiled, the same in every build, so a
// hash means the same position everywhere and a lookup is a plain load.
class CZobrist {
 public:
  // piece: an empty square (0) adds nothing.
  static uint64_t Piece(EPiece piece, int square) { return kTables.m_pieces[PieceCode(piece) & 15][square]; }
  static uint64_t BlackToMove() { return kTables.m_blackToMove; }
  // rights: bit 0 White king side, 1 White queen side, 2 Black king side,
  // 3 Black queen side.
  static uint64_t Castling(int rights) { return kTables.m_castling[rights & 15]; }
  static uint64_t EnPassantFile(int file) { return kTables.m_enPassant[file & 7]; }

 private:
  struct STables {
    uint64_t m_pieces[16][64];
    uint64_t m_blackToMove;
    uint64_t m_castling[16];
    uint64_t m_enPassant[8];
  };

  // SplitMix64: a fixed seed gives the same numbers in every build.
  static constexpr uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  static constexpr STables MakeTables() {
    STables made{};
    uint64_t state = 0x7A72766F6C656Eull;
    for (auto& piece : made.m_pieces) {
      for (uint64_t& square : piece) square = NextRandom(state);
    }
    for (uint64_t& square : made.m_pieces[0]) square = 0;
    made.m_blackToMove = NextRandom(state);
    // Each right has its own number; a set of rights is their sum.
    uint64_t rights[4] = {};
    for (uint64_t& right : rights) right = NextRandom(state);
    for (int set = 0; set < 16; ++set) {
      made.m_castling[set] = 0;
      for (int bit = 0; bit < 4; ++bit) {
        if (set & (1 << bit)) made.m_castling[set] ^= rights[bit];
      }
    }
    for (uint64_t& file : made.m_enPassant) file = NextRandom(state);
    return made;
  }

  static const STables kTables;
};

inline constexpr CZobrist::STables CZobrist::kTables = CZobrist::MakeTables();

}  // namespace tarvolen
