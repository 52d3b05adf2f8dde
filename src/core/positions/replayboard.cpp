/*
 * Replays packed moves on a CPositionKey while updating its hash and the material signature by
 * differences instead of recomputing them. One of the two start methods must run first; Play then
 * applies each move for the side to move and hands castling, en passant and promotion to the
 * helpers. The helpers change board, hash and signature together, so the three stay in step. Two
 * en-passant squares are kept: m_passedSquare serves the capture itself, while the key's square is
 * set only when a capture is legal.
 */
#include "positions/replayboard.h"

#include <array>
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

// By square, the castling rights a move from or to it keeps: a right goes
// when its king or its rook leaves its square, or the rook is taken there.
constexpr std::array<uint8_t, 64> kRightsKept = [] {
  std::array<uint8_t, 64> kept{};
  for (uint8_t& rights : kept) rights = 15;
  // The masks combine by AND. A move from e1 keeps 12, Black's two rights; a rook going from h1 to
  // take on h8 keeps 14 & 11 = 10, so both king-side rights go at once.
  kept[kE1] = static_cast<uint8_t>(~(kRightWhiteKingSide | kRightWhiteQueenSide) & 15);
  kept[kH1] = static_cast<uint8_t>(~kRightWhiteKingSide & 15);
  kept[kA1] = static_cast<uint8_t>(~kRightWhiteQueenSide & 15);
  kept[kE8] = static_cast<uint8_t>(~(kRightBlackKingSide | kRightBlackQueenSide) & 15);
  kept[kH8] = static_cast<uint8_t>(~kRightBlackKingSide & 15);
  kept[kA8] = static_cast<uint8_t>(~kRightBlackQueenSide & 15);
  return kept;
}();

// Any code an empty square may hold becomes the one empty code, so that
// the tables can be indexed by what stands on a square.
void NormalizeEmptySquares(EPiece board[64]) {
  for (int square = 0; square < 64; ++square) {
    if (!IsPiece(board[square])) board[square] = EPiece::kEmpty;
  }
}

}  // namespace

void CReplayBoard::SetStandardStart() {
  static const CPositionKey key = [] {
    CPositionKey made = StandardStartKey();
    NormalizeEmptySquares(made.m_board);
    return made;
  }();
  // Built after key, whose board it reads. Both are made once, with the initialisation guarded by
  // the language when several search threads arrive together; later calls only copy them.
  static const CMaterialSignature signature = CMaterialSignature::OfBoard(key.m_board);
  m_key = key;
  m_signature = signature;
  m_passedSquare = -1;
}

void CReplayBoard::SetStart(const CStartPosition& start) {
  std::memcpy(m_key.m_board, start.m_board, sizeof m_key.m_board);
  // Must precede the hash and signature below, which are computed from this board.
  NormalizeEmptySquares(m_key.m_board);
  m_key.m_side = start.m_side == 8 ? EColour::kBlack : EColour::kWhite;
  m_key.m_rights = start.m_rights & 15;
  m_passedSquare = start.m_passedSquare;
  // The passed square is kept above even if no capture is legal, but it enters the key only when
  // one is, as in CPositionKey::FromPosition.
  m_key.m_enPassant = static_cast<int8_t>(start.m_enPassantLegal && start.m_passedSquare >= 0 ? start.m_passedSquare : -1);
  m_key.m_hash = m_key.ComputeHash();
  m_signature = CMaterialSignature::OfBoard(m_key.m_board);
}

void CReplayBoard::Remove(int square) {
  const EPiece piece = m_key.m_board[square];
  if (!IsPiece(piece)) return;
  m_key.m_hash ^= CZobrist::Piece(piece, square);
  m_signature.m_lanes[CMaterialSignature::LaneOf(piece)] -=
      CMaterialSignature::CountOf(KindOf(piece)) | CMaterialSignature::HomeBitOf(piece, square);
  m_key.m_board[square] = EPiece::kEmpty;
}

void CReplayBoard::Put(int square, EPiece piece) {
  // Clears the square first, so that a piece standing there leaves the hash and the signature as
  // well. With an empty code the call just empties the square.
  Remove(square);
  if (!IsPiece(piece)) return;
  m_key.m_board[square] = piece;
  m_key.m_hash ^= CZobrist::Piece(piece, square);
  m_signature.m_lanes[CMaterialSignature::LaneOf(piece)] +=
      CMaterialSignature::CountOf(KindOf(piece)) | CMaterialSignature::HomeBitOf(piece, square);
}

// As the reader's positions: the rook square's content moves, even when
// that is an empty square.
void CReplayBoard::MoveRook(int from, int to) {
  const EPiece rook = m_key.m_board[from];
  Remove(from);
  Put(to, rook);
}

// The king has already been moved when this runs. Castling is recognised by the squares alone: e1
// to g1 brings the content of h1 to f1.
void CReplayBoard::PlayKing(int from, int to) {
  if (from == kE1 && to == kG1) MoveRook(kH1, kF1);
  if (from == kE1 && to == kC1) MoveRook(kA1, kD1);
  if (from == kE8 && to == kG8) MoveRook(kH8, kF8);
  if (from == kE8 && to == kC8) MoveRook(kA8, kD8);
}

void CReplayBoard::TakeEnPassant(int to, EColour mover) {
  const EPiece* board = m_key.m_board;
  // The captured pawn stands one rank behind the landing square: White taking on d6 removes the
  // pawn on d5, at to + 8.
  if (RankIndex(to) == 5 && mover == EColour::kWhite && board[to + 8] == EPiece::kBlackPawn) Remove(to + 8);
  if (RankIndex(to) == 2 && mover == EColour::kBlack && board[to - 8] == EPiece::kWhitePawn) Remove(to - 8);
}

void CReplayBoard::Play(uint16_t move) {
  const int from = CPackedMove::From(move);
  const int to = CPackedMove::To(move);
  const EColour mover = m_key.m_side;
  EPiece* board = m_key.m_board;
  const EPiece piece = board[from];
  const EPiece captured = board[to];
  const EPieceKind kind = KindOf(piece);

  // XOR takes the mover off one square, sets it on the other and removes the captured piece. An
  // empty target contributes 0, which is why empty codes are normalised at the start.
  uint64_t hash = m_key.m_hash ^ CZobrist::Piece(piece, from) ^ CZobrist::Piece(piece, to) ^ CZobrist::Piece(captured, to);
  board[to] = piece;
  board[from] = EPiece::kEmpty;
  if (IsPiece(captured)) {
    m_signature.m_lanes[CMaterialSignature::LaneOf(captured)] -=
        CMaterialSignature::CountOf(KindOf(captured)) | CMaterialSignature::HomeBitOf(captured, to);
  }
  const int rights = m_key.m_rights & kRightsKept[from] & kRightsKept[to];
  if (rights != m_key.m_rights) {
    hash ^= CZobrist::Castling(m_key.m_rights) ^ CZobrist::Castling(rights);
    m_key.m_rights = static_cast<uint8_t>(rights);
  }
  // The old en-passant number must leave the hash before the field is cleared.
  if (m_key.m_enPassant >= 0) hash ^= CZobrist::EnPassantFile(FileIndex(m_key.m_enPassant));
  const int passed = m_passedSquare;
  m_passedSquare = -1;
  m_key.m_enPassant = -1;
  // Written back before the special cases below, because the helpers change m_key.m_hash directly
  // and a later store would undo their work.
  m_key.m_hash = hash;

  if (kind == EPieceKind::kPawn) {
    // The pawn still counts as material, but it has left its home square for good.
    m_signature.m_lanes[CMaterialSignature::LaneOf(piece)] &= ~CMaterialSignature::HomeBitOf(piece, from);
    if (to == passed) TakeEnPassant(to, mover);
    if (to - from == 16 || from - to == 16) {
      // The midpoint is the square jumped over: e2 to e4 is 52 to 36, giving 44, e3. Legality
      // comes from a bit in the packed move, so no legal moves are generated during a replay.
      m_passedSquare = (from + to) / 2;
      if (CPackedMove::EnPassantLegal(move)) {
        m_key.m_enPassant = static_cast<int8_t>(m_passedSquare);
        m_key.m_hash ^= CZobrist::EnPassantFile(FileIndex(m_passedSquare));
      }
    }
  } else if (kind == EPieceKind::kKing) {
    PlayKing(from, to);
  }
  const EPieceKind promotion = CPackedMove::Promotion(move);
  // Put first removes the pawn set down above, so its number and count are replaced by those of
  // the new piece.
  if (promotion != EPieceKind::kNone) Put(to, PieceOf(promotion, mover));

  m_key.m_side = OtherColour(mover);
  // The same XOR adds the number after White's move and takes it out after Black's.
  m_key.m_hash ^= CZobrist::BlackToMove();
}

}  // namespace tarvolen
