#pragma once

#include <cstdint>

#include "chess/attacktables.h"
#include "chess/castlingstate.h"
#include "chess/chessdefs.h"
#include "chess/movelist.h"

// Counting moves in bulk is mostly counting squares: built twice, with the
// processor's population count instruction and without, the one to run
// chosen when the program starts, so that it runs on any x86-64 machine.
// The declaration says so too, so that every unit sees one definition.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
#define TARVOLEN_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define TARVOLEN_POPCOUNT_CLONES
#endif

namespace tarvolen {

class CPosition;

// A position as sets of squares, one per piece code, for fast move
// questions: legal moves in the order LegalMoves lists them, their bulk
// count, check and mate, the pieces that can reach a square, and making a
// move. Squares are numbered as on the board array (0 = a8 ... 63 = h1).
//
// It models the positions of real play: one king a side, no pawn on a back
// rank, only real piece codes, each castling right with its king and rook
// at home, an en-passant square only behind a pawn that could have just
// passed it, and the side that just moved not in check. Set refuses any other board; the questions about such boards
// stay with CMoveGen's mailbox, which answers them in its own way.
// Plain value: copying it is the way to try a move.
class CBitPosition {
 public:
  // Sets up the board, side to move and rights; false, leaving the object
  // unusable, when the board is outside what is modelled.
  bool Set(const EPiece board[64], EColour side, const CCastlingState& castling);
  bool Set(const CPosition& position);
  // Takes back the move that made the position made, which these bitboards
  // hold, and takes the rights and en-passant square of before, the
  // position it was made on: what Set(before) gives, at a fraction of its
  // cost. False, leaving the object unusable, when Set(before) would
  // refuse the board or the move was not one these bitboards can make.
  bool TakeBack(const CPosition& made, const CPosition& before);

  // The side's code is the colour's own.
  EColour SideToMove() const { return static_cast<EColour>(m_side); }
  EPiece PieceAt(int square) const { return m_squares[square]; }
  const EPiece* Board() const { return m_squares; }
  // The squares of one piece code.
  Bitboard PiecesOf(EPiece piece) const { return m_pieces[PieceCode(piece)]; }
  Bitboard Occupied() const { return m_occupied; }
  // The en-passant square a capture may use now, or kNoSquare.
  int EnPassant() const { return m_enPassant; }
  // The castling rights and the en-passant square as a position keeps them.
  CCastlingState Castling() const;

  bool InCheck() const;
  void LegalMoves(CMoveList& moves) const;
  TARVOLEN_POPCOUNT_CLONES uint64_t CountLegalMoves() const;
  bool HasLegalMove() const;
  // Nothing, check, checkmate or stalemate (kStatus...) for the side to move.
  int Status() const;
  // The legal destinations of the piece of the side to move on a square.
  Bitboard LegalTargets(int from) const;
  // Whether the piece of the side to move on from may legally move to to.
  bool IsLegalMove(int from, int to) const;
  // The squares of the pieces of the side to move of one kind that can
  // legally move to a square.
  Bitboard Origins(int to, EPieceKind kind) const {
    return kind == EPieceKind::kPawn ? PawnOrigins(to) : PieceOrigins(to, kind);
  }
  // Origins for a pawn, and for any other kind.
  Bitboard PawnOrigins(int to) const;
  Bitboard PieceOrigins(int to, EPieceKind kind) const;

  // Makes a legal move: castling moves the rook too, en passant takes the
  // pawn, a promotion needs its piece (with its colour). Rights, the
  // en-passant square and the side to move follow.
  void Play(int from, int to, EPiece promotion = EPiece::kEmpty);
  // Play, then Status: what recording a move asks, in one call.
  int PlayAndStatus(int from, int to, EPiece promotion);
  // PlayAndStatus, writing the board, rights, status and sides of the
  // position the move makes into position; nothing else of it changes.
  void PlayInto(int from, int to, EPiece promotion, CPosition& position);
  // The number of legal move sequences of a depth, the last ply counted in bulk.
  uint64_t Perft(int depth) const;

 private:
  // What every legal move of the side to move is judged by.
  struct CCheckInfo {
    int king;
    Bitboard checkers;
    // Squares a piece other than the king may move to: everywhere out of
    // check, the checker and the squares between in single check.
    Bitboard evasions;
    Bitboard pinned;
  };
  // The tests of Set that follow the piece sets: one king a side, no pawn
  // on a back rank, rights at home, a possible en-passant square, the side
  // that just moved out of check; then the checks are found.
  bool AcceptRules(const CCastlingState& castling);
  // Play without finding the checks of the position it makes.
  void MovePieces(int from, int to, EPiece promotion);
  // Fills m_checks for the side to move.
  void FindChecks();
  // Status, judged from m_checks.
  int StatusOfChecks() const;
  bool HasLegalMove(const CCheckInfo& info) const;
  // Whether a piece that is not pinned, other than the king, has a move
  // that needs no test of its own: true only for positions with a legal
  // move, false leaves the question open.
  bool HasFreeMove(const CCheckInfo& info) const;
  // The pieces of a colour (0 or 8) that attack a square with the given
  // squares occupied.
  Bitboard Attackers(int square, int colour, Bitboard occupied) const;
  Bitboard KingTargets(int from) const;
  // The two-square steps of castling the king may take now.
  Bitboard CastlingTargets() const;
  Bitboard PieceTargets(int from, const CCheckInfo& info) const;
  Bitboard TargetsOf(int from, const CCheckInfo& info) const;
  bool EnPassantIsLegal(int from, int king) const;
  // The pieces of reaching that may move to destination: those not pinned,
  // and the pinned ones that stay on their pin.
  Bitboard UnpinnedOrAlong(Bitboard reaching, Bitboard destination) const;
  // Calls visit(from, piece, targets) for each piece of the side to move,
  // in square order.
  template <typename Visit>
  void VisitLegalMoves(Visit visit) const;
  void Remove(int square);
  void Put(int square, EPiece piece);

  Bitboard m_pieces[16] = {};
  Bitboard m_colours[2] = {};
  Bitboard m_occupied = 0;
  EPiece m_squares[64] = {};
  // 0 for White, 8 for Black, as in the piece codes.
  int m_side = 0;
  int m_enPassant = kNoSquare;
  // Bits of kWhiteKingSide ... kBlackQueenSide.
  int m_rights = 0;
  // Found once for each position: every question asks for them.
  CCheckInfo m_checks = {};
};

}  // namespace tarvolen
