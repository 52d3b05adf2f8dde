#pragma once

#include <cstdint>
#include <cstring>

#include "chess/chessdefs.h"

namespace tarvolen {

class CPosition;

// Castling rights as four bits, the order of CZobrist::Castling.
constexpr int kRightWhiteKingSide = 1;
constexpr int kRightWhiteQueenSide = 2;
constexpr int kRightBlackKingSide = 4;
constexpr int kRightBlackQueenSide = 8;

// What makes two positions the same for a position search: the placement,
// the side to move, the castling rights and the en-passant square. A right
// counts only while its king and rook stand on their starting squares, and
// the en-passant square only when a capture there is legal, so FEN texts
// that differ only in what cannot matter give the same key.
class CPositionKey {
 public:
  EPiece m_board[64] = {};
  EColour m_side = EColour::kWhite;
  uint8_t m_rights = 0;
  int8_t m_enPassant = -1;
  uint64_t m_hash = 0;

  static CPositionKey FromPosition(const CPosition& position);
  // Whether the side to move of a position can take en passant on the
  // position's en-passant square.
  static bool EnPassantCaptureIsLegal(const CPosition& position);
  // The rights of a castling state that their king and rook still allow.
  static int EffectiveRights(const CPosition& position);

  // The hash of the fields above, from scratch.
  uint64_t ComputeHash() const;

  bool operator==(const CPositionKey& other) const {
    return m_hash == other.m_hash && m_side == other.m_side && m_rights == other.m_rights &&
           m_enPassant == other.m_enPassant && std::memcmp(m_board, other.m_board, sizeof m_board) == 0;
  }
};

}  // namespace tarvolen
