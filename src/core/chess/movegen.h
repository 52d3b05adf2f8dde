#pragma once

#include <cstdint>
#include <string>

#include "chess/attacktables.h"
#include "chess/castlingstate.h"
#include "chess/chessdefs.h"
#include "chess/movelist.h"

namespace tarvolen {

class CBitPosition;
class CPosition;

// Results of move questions and SAN resolution.
enum class EMoveResult : int {
  kOk = 0,
  kSquareEmpty = 2,
  kWrongColour = 4,
  kNoMoves = 8,
  kIllegal = 16,
  kSanNotRecognized = 32,
  kSanBadFile = 33,
  kSanBadRank = 34,
  kSanAmbiguous = 35,
  kSanBad = 36,
  kSanUnknownPiece = 37,
  kSanBadDisambiguator = 38,
  kSanBadAbbreviatedCapture = 39,
  kSanBadPawnMove = 40,
  kSanFormatError = 41,
};

// One piece that can legally reach a destination.
struct CSanCandidate {
  int m_square = 0;
  char m_file = 0;
  char m_rank = 0;
};

// Answers the questions about legal moves: the legal destinations of a piece,
// check, checkmate and stalemate, and which pieces of a kind can reach a
// square. Works on a 10x12 copy of a board and decides legality by making
// each move on it and looking for attacks on the king from the king's own
// square outward. Cheap to create; holds no reference to any position.
// The fast forms hand positions of real play to the bitboards.
class CMoveGen {
 public:
  static constexpr int kCells = 120;
  static constexpr int kBorder = 128;
  static constexpr int kMaxMoves = 28;
  static constexpr int kMaxCandidates = 16;

  // Positions of real play are judged on bitboards (see CBitPosition);
  // false keeps every question on the mailbox, to compare the two.
  explicit CMoveGen(bool bitboards = true);

  // Copies a 64-square board into the playing cells.
  void Load(const EPiece board[64]);

  // Fills the legal destinations of the piece on a square, after Load:
  // success, an empty square or a piece without moves.
  EMoveResult LegalTargets(int square, EColour side, const CCastlingState& castling);
  int LegalCount() const { return m_legalCount; }
  // The legal destinations as squares 0..63, in generation order.
  const int* Targets() const { return m_legalTargets; }
  // Illegal when checking and the square is not a legal destination.
  EMoveResult IsTarget(int square, bool check) const;

  // Nothing, check, checkmate or stalemate (kStatus...) for the side that
  // is not the attacker, on a board after a move.
  int Status(const EPiece board[64], EColour attacker, const CCastlingState& castling);

  // Every legal move of side on a board, as LegalMoves lists them.
  void ListLegalMoves(const EPiece board[64], EColour side, const CCastlingState& castling, CMoveList& moves);
  // Their number, a promotion counted four times, without the list.
  uint64_t CountLegalMoves(const EPiece board[64], EColour side, const CCastlingState& castling);

  // The pieces of exactly this code that can legally move to destination,
  // in square order; returns their number.
  int Candidates(const EPiece board[64], int destination, EPiece piece, EColour side,
                 const CCastlingState& castling);
  int CandidateCount() const { return m_candidateCount; }
  const CSanCandidate& Candidate(int index) const { return m_candidates[index]; }

  // The disambiguation characters a move's SAN text needs, 0 when none.
  void SanHints(const EPiece board[64], int from, int to, EPiece piece, EColour side, char& fileHint,
                char& rankHint, const CCastlingState& castling);

  // The text of a result.
  const std::string& Message(EMoveResult result);

  // Makes position the result of a move on the previous position's board:
  // clocks, castling rights, en passant, SAN hints and status. Trusts the
  // caller that the move is legal. A promotion piece is applied too.
  void ApplyMove(CPosition& position, const CPosition& previous, EColour mover, int from, int to, int ply,
                 EPiece promotion, const CCastlingState& previousCastling, int previousHalfMoveClock);
  // ApplyMove for a move read against the bitboards of the previous
  // position, which the move is then played on, so that they follow the
  // game. origins are the pieces of the moving kind that reach the
  // destination, as reading the move found them (0 when it did not look:
  // the move is then tested). False, changing neither, when the move is not
  // legal there or its promotion is missing, not needed or no piece of the
  // mover's: ApplyMove then judges it on the board.
  static bool ApplyMoveOn(CBitPosition& bits, CPosition& position, const CPosition& previous, int from, int to,
                          int ply, EPiece promotion, Bitboard origins);
  // Puts the promotion piece (with its colour) on the destination of the
  // move that produced the position and judges it again.
  void ApplyPromotion(CPosition& position, EPiece piece);
  // The board, castling and en-passant effects of a move only, as ApplyMove
  // makes them, without SAN hints or status: for counting move sequences.
  static void PlayMove(CPosition& position, const CPosition& previous, EColour mover, int from, int to,
                       EPiece promotion);

  static constexpr int SquareToCell(int square) { return 21 + 10 * (square / 8) + square % 8; }
  static int CellToSquare(int cell);

 private:
  // Lists the pseudo-legal destinations of the piece on cell, counting its
  // attacks as it goes; returns the number listed.
  int ListMoves(const int32_t* board, int cell, int32_t* list, bool withCastling);
  void ListCastling(const int32_t* board, int kingCell, int colour, int32_t* list, int& count);
  // Counts the attacks of one colour on a board into m_attacks.
  void CountAttacks(const int32_t* board, int colour);
  // The cell of the first king of a colour in square order, 0 when none.
  static int FindKing(const int32_t* board, int colour);
  // Makes a move on the scratch board (removing the pawn an en-passant
  // capture takes) and tells whether the king on kingCell is left
  // unattacked by the enemy; a kingCell below 0 means the mover's king as it
  // stands after the move.
  bool LeavesKingSafe(int fromCell, int toCell, int kingCell, int enemy);
  // Moves a king on the scratch board and tells whether its new cell is safe.
  bool KingStepIsSafe(int fromCell, int toCell, int enemy);
  int EnPassantCell() const;

  // The fast forms of the questions, for a piece of the side whose moves are
  // judged. They give the answers of the forms above, which stay for a
  // piece of the other colour, where the attack counts decide in odd ways.
  // Whether a colour attacks a cell, the attacks counted as the counting
  // above counts them (a king's only when countKing).
  bool Attacked(int cell, int attacker, bool countKing) const;
  // The pseudo-legal destinations of the piece on cell, in the order of
  // ListMoves, without counting attacks.
  int ListTargets(int cell, int32_t* list, bool withCastling) const;
  // Makes a move on the board, tells whether the king of the mover's colour
  // (on kingCell, or found after the move when kingCell is below 0) is then
  // unattacked, and takes the move back. kingSafeNow tells that the king on
  // kingCell is not attacked before the move, which spares most tests.
  bool MoveIsSafe(int fromCell, int toCell, int kingCell, int enemy, bool kingSafeNow = false);
  // As KingStepIsSafe, on the board itself.
  bool KingMoveIsSafe(int fromCell, int toCell, int enemy);
  // The legal destination cells of a piece of the moving side, in the order
  // of ListTargets; kingCell and kingSafeNow as for MoveIsSafe (a king's
  // own moves do not use them). Returns their number.
  int LegalCells(int cell, int kingCell, bool kingSafeNow, int32_t* list);
  // Loads a board for judging side's moves and calls visit(cell, cells,
  // count) with the legal destinations of each of its pieces in square
  // order. Nothing is visited when side is no colour.
  template <typename Visit>
  void VisitLegalMoves(const EPiece board[64], EColour side, const CCastlingState& castling, Visit visit);
  // Whether the moving side, whose king (0 when none) stands on kingCell, has
  // any legal move: the search stops at the first one found.
  bool HasLegalMove(int attacker, int kingCell, bool inCheck);
  // The cells of the pieces of a code whose pseudo-legal moves reach a
  // cell, in square order: kings by listing their moves (castling
  // included), other pieces by looking back from the destination.
  int KingsReaching(int destinationCell, int piece, int32_t* cells) const;
  int PiecesReaching(int destinationCell, int piece, int32_t* cells) const;
  EMoveResult LegalTargetsCounted(int square, int side);
  int CandidatesCounted(int destination, int piece, int side);

  int32_t m_board[kCells];
  int32_t m_scratch[kCells];
  int32_t m_attacks[kCells];
  int32_t m_attackList[kMaxMoves];
  int32_t m_moveList[kMaxMoves];
  int m_legalCount = 0;
  int m_legalTargets[kMaxMoves];
  int m_movingSide = 0;
  int m_selectedCell = 0;
  CSanCandidate m_candidates[kMaxCandidates];
  int m_candidateCount = 0;
  CCastlingState m_castling;
  std::string m_message;
  bool m_bitboards = true;
};

}  // namespace tarvolen
