#include "positions/replayboard.h"

#include <cstring>

#include "chess/position.h"
#include "positions/packedmove.h"
#include "positions/startposition.h"
#include "positions/zobrist.h"

namespace tarvolen {

namespace {

CPositionKey StandardStartKey() {
  CPosition position;
  position.SetStandardStart();
  position.m_castling = CCastlingState();
  return CPositionKey::FromPosition(position);
}

}  // namespace

void CReplayBoard::SetStandardStart() {
  static const CPositionKey key = StandardStartKey();
  static const CMaterialSignature signature = CMaterialSignature::OfBoard(key.m_board);
  m_key = key;
  m_signature = signature;
  m_passedSquare = -1;
}

void CReplayBoard::SetStart(const CStartPosition& start) {
  std::memcpy(m_key.m_board, start.m_board, sizeof m_key.m_board);
  m_key.m_side = start.m_side == 8 ? EColour::kBlack : EColour::kWhite;
  m_key.m_rights = start.m_rights & 15;
  m_passedSquare = start.m_passedSquare;
  m_key.m_enPassant = static_cast<int8_t>(start.m_enPassantLegal && start.m_passedSquare >= 0 ? start.m_passedSquare : -1);
  m_key.m_hash = m_key.ComputeHash();
  m_signature = CMaterialSignature::OfBoard(m_key.m_board);
}

void CReplayBoard::Remove(int square) {
  const EPiece piece = m_key.m_board[square];
  if (!IsPiece(piece)) return;
  m_key.m_hash ^= CZobrist::Piece(piece, square);
  const int kind = static_cast<int>(KindOf(piece));
  if (kind >= 1 && kind <= 5) --m_signature.m_counts[ColourOf(piece) == EColour::kBlack ? 1 : 0][kind - 1];
  m_signature.m_home = static_cast<uint16_t>(m_signature.m_home & ~CMaterialSignature::HomeBit(piece, square));
  m_key.m_board[square] = EPiece::kEmpty;
}

void CReplayBoard::Put(int square, EPiece piece) {
  Remove(square);
  if (!IsPiece(piece)) return;
  m_key.m_board[square] = piece;
  m_key.m_hash ^= CZobrist::Piece(piece, square);
  const int kind = static_cast<int>(KindOf(piece));
  if (kind >= 1 && kind <= 5) ++m_signature.m_counts[ColourOf(piece) == EColour::kBlack ? 1 : 0][kind - 1];
  m_signature.m_home = static_cast<uint16_t>(m_signature.m_home | CMaterialSignature::HomeBit(piece, square));
}

// As the reader's positions: the rook square's content moves, even when
// that is an empty square.
void CReplayBoard::MoveRook(int from, int to) {
  const EPiece rook = m_key.m_board[from];
  Remove(from);
  Put(to, rook);
}

void CReplayBoard::SetRights(int rights) {
  m_key.m_hash ^= CZobrist::Castling(m_key.m_rights) ^ CZobrist::Castling(rights);
  m_key.m_rights = static_cast<uint8_t>(rights);
}

void CReplayBoard::Play(uint16_t move) {
  const int from = CPackedMove::From(move);
  const int to = CPackedMove::To(move);
  const EColour mover = m_key.m_side;
  EPiece* board = m_key.m_board;
  const EPiece piece = board[from];
  const EPieceKind kind = KindOf(piece);
  const EPiece captured = IsPiece(board[to]) ? board[to] : EPiece::kEmpty;
  Remove(from);
  Put(to, piece);

  int rights = m_key.m_rights;
  if (kind == EPieceKind::kKing) {
    rights &= mover == EColour::kWhite ? ~(kRightWhiteKingSide | kRightWhiteQueenSide)
                                       : ~(kRightBlackKingSide | kRightBlackQueenSide);
    if (from == kE1 && to == kG1) MoveRook(kH1, kF1);
    if (from == kE1 && to == kC1) MoveRook(kA1, kD1);
    if (from == kE8 && to == kG8) MoveRook(kH8, kF8);
    if (from == kE8 && to == kC8) MoveRook(kA8, kD8);
  } else if (kind == EPieceKind::kRook) {
    if (from == (mover == EColour::kWhite ? kH1 : kH8)) rights &= mover == EColour::kWhite ? ~kRightWhiteKingSide : ~kRightBlackKingSide;
    if (from == (mover == EColour::kWhite ? kA1 : kA8)) rights &= mover == EColour::kWhite ? ~kRightWhiteQueenSide : ~kRightBlackQueenSide;
  }
  if (captured == EPiece::kWhiteRook) {
    if (to == kH1) rights &= ~kRightWhiteKingSide;
    if (to == kA1) rights &= ~kRightWhiteQueenSide;
  } else if (captured == EPiece::kBlackRook) {
    if (to == kH8) rights &= ~kRightBlackKingSide;
    if (to == kA8) rights &= ~kRightBlackQueenSide;
  }
  if (rights != m_key.m_rights) SetRights(rights);

  if (kind == EPieceKind::kPawn && to == m_passedSquare) {
    if (RankIndex(to) == 5 && mover == EColour::kWhite && board[to + 8] == EPiece::kBlackPawn) Remove(to + 8);
    if (RankIndex(to) == 2 && mover == EColour::kBlack && board[to - 8] == EPiece::kWhitePawn) Remove(to - 8);
  }
  const EPieceKind promotion = CPackedMove::Promotion(move);
  if (promotion != EPieceKind::kNone) Put(to, PieceOf(promotion, mover));

  if (m_key.m_enPassant >= 0) m_key.m_hash ^= CZobrist::EnPassantFile(FileIndex(m_key.m_enPassant));
  m_passedSquare = -1;
  if (kind == EPieceKind::kPawn) {
    if (RankIndex(from) == 1 && RankIndex(to) == 3) m_passedSquare = to + 8;
    if (RankIndex(from) == 6 && RankIndex(to) == 4) m_passedSquare = to - 8;
  }
  m_key.m_enPassant = static_cast<int8_t>(CPackedMove::EnPassantLegal(move) && m_passedSquare >= 0 ? m_passedSquare : -1);
  if (m_key.m_enPassant >= 0) m_key.m_hash ^= CZobrist::EnPassantFile(FileIndex(m_key.m_enPassant));

  m_key.m_side = OtherColour(mover);
  m_key.m_hash ^= CZobrist::BlackToMove();
}

}  // namespace tarvolen
