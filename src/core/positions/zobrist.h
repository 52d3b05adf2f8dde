#pragma once

#include <cstdint>

#include "chess/chessdefs.h"

namespace tarvolen {

// The random numbers of position hashing: one per piece on each square, one
// for Black to move, one per set of castling rights and one per en-passant
// file. Fixed for every run, so a hash means the same position everywhere.
class CZobrist {
 public:
  static uint64_t Piece(EPiece piece, int square) { return Tables().m_pieces[PieceCode(piece) & 15][square]; }
  static uint64_t BlackToMove() { return Tables().m_blackToMove; }
  // rights: bit 0 White king side, 1 White queen side, 2 Black king side,
  // 3 Black queen side.
  static uint64_t Castling(int rights) { return Tables().m_castling[rights & 15]; }
  static uint64_t EnPassantFile(int file) { return Tables().m_enPassant[file & 7]; }

 private:
  struct STables {
    uint64_t m_pieces[16][64];
    uint64_t m_blackToMove;
    uint64_t m_castling[16];
    uint64_t m_enPassant[8];
  };
  static const STables& Tables();
};

}  // namespace tarvolen
