/*
 * Reduces a position to the facts a search compares, then hashes them. FromPosition drops castling
 * rights and en-passant squares that have no effect, and runs ComputeHash last because the hash
 * covers the fields set before it. CStartPosition uses the same two filters for the start of a
 * stored game, so a replayed board and a search target agree on what counts.
 */
#include "positions/positionkey.h"

#include "chess/legalmoves.h"
#include "chess/position.h"
#include "positions/zobrist.h"

namespace tarvolen {

CPositionKey CPositionKey::FromPosition(const CPosition& position) {
  CPositionKey key;
  std::memcpy(key.m_board, position.m_board, sizeof key.m_board);
  key.m_side = position.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  key.m_rights = static_cast<uint8_t>(EffectiveRights(position));
  if (EnPassantCaptureIsLegal(position)) key.m_enPassant = static_cast<int8_t>(position.m_castling.m_enPassant);
  key.m_hash = key.ComputeHash();
  return key;
}

bool CPositionKey::EnPassantCaptureIsLegal(const CPosition& position) {
  const int target = position.m_castling.m_enPassant;
  if (target < 0 || target >= 64) return false;
  const EColour side = position.m_sideToMove;
  if (side != EColour::kWhite && side != EColour::kBlack) return false;
  // The pawn that passed stands just beyond the target, seen from the mover.
  const bool white = side == EColour::kWhite;
  const int passed = white ? target + 8 : target - 8;
  // The rank is tested first, which keeps passed on the board before it is used as an index.
  // Squares count from the eighth rank down: with White to move and the target on d6, the black
  // pawn must stand at target + 8, on d5.
  if (RankIndex(target) != (white ? 5 : 2) || position.m_board[passed] != (white ? EPiece::kBlackPawn : EPiece::kWhitePawn)) {
    return false;
  }
  const EPiece pawn = white ? EPiece::kWhitePawn : EPiece::kBlackPawn;
  const int file = FileIndex(target);
  const int behind = white ? target + 8 : target - 8;  // the capturer's rank
  const bool left = file > 0 && position.m_board[behind - 1] == pawn;
  const bool right = file < 7 && position.m_board[behind + 1] == pawn;
  if (!left && !right) return false;
  // A pawn beside the passed one is not enough, as the capture may expose its own king, so the
  // legal moves decide. They are generated only after the cheap tests above.
  for (const CMove& move : LegalMoves(position)) {
    if (move.m_to == target && position.m_board[move.m_from] == pawn && FileIndex(move.m_from) != file) return true;
  }
  return false;
}

int CPositionKey::EffectiveRights(const CPosition& position) {
  const CCastlingState& castling = position.m_castling;
  const EPiece* board = position.m_board;
  int rights = 0;
  if (board[kE1] == EPiece::kWhiteKing) {
    if (castling.m_whiteKingSide && board[kH1] == EPiece::kWhiteRook) rights |= kRightWhiteKingSide;
    if (castling.m_whiteQueenSide && board[kA1] == EPiece::kWhiteRook) rights |= kRightWhiteQueenSide;
  }
  if (board[kE8] == EPiece::kBlackKing) {
    if (castling.m_blackKingSide && board[kH8] == EPiece::kBlackRook) rights |= kRightBlackKingSide;
    if (castling.m_blackQueenSide && board[kA8] == EPiece::kBlackRook) rights |= kRightBlackQueenSide;
  }
  return rights;
}

uint64_t CPositionKey::ComputeHash() const {
  uint64_t hash = 0;
  for (int square = 0; square < 64; ++square) {
    if (IsPiece(m_board[square])) hash ^= CZobrist::Piece(m_board[square], square);
  }
  if (m_side == EColour::kBlack) hash ^= CZobrist::BlackToMove();
  hash ^= CZobrist::Castling(m_rights);
  // The file is enough, since the side to move already fixes the rank.
  if (m_enPassant >= 0) hash ^= CZobrist::EnPassantFile(FileIndex(m_enPassant));
  return hash;
}

}  // namespace tarvolen
