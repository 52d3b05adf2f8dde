#include "chess/movegen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "chess/bitposition.h"
#include "chess/chessdefs.h"
#include "chess/chessstrings.h"
#include "chess/position.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

// The cells hold plain piece codes: the kind in the low three bits and the
// colour bit. The rules' types are turned into codes where they come in.
constexpr int Code(EColour colour) { return static_cast<int>(colour); }
constexpr int Code(EPieceKind kind) { return static_cast<int>(kind); }
constexpr int kWhite = Code(EColour::kWhite), kBlack = Code(EColour::kBlack);
constexpr int kPawn = Code(EPieceKind::kPawn), kKnight = Code(EPieceKind::kKnight);
constexpr int kBishop = Code(EPieceKind::kBishop), kRook = Code(EPieceKind::kRook);
constexpr int kQueen = Code(EPieceKind::kQueen), kKing = Code(EPieceKind::kKing);
constexpr int OtherColour(int colour) { return colour == kWhite ? kBlack : kWhite; }
constexpr EColour ColourOfCode(int colour) { return static_cast<EColour>(colour); }

// A promotion's four moves, in the order they are listed.
constexpr EPieceKind kPromotionKinds[4] = {EPieceKind::kQueen, EPieceKind::kRook, EPieceKind::kBishop,
                                           EPieceKind::kKnight};

constexpr int kKnightSteps[8] = {8, 12, 19, 21, -8, -12, -19, -21};
constexpr int kOrthogonalSteps[4] = {1, 10, -1, -10};
constexpr int kDiagonalSteps[4] = {9, 11, -9, -11};

// Cells of the squares the castling rules look at.
constexpr int kCellB1 = 92, kCellC1 = 93, kCellD1 = 94, kCellF1 = 96, kCellG1 = 97;
constexpr int kCellB8 = 22, kCellC8 = 23, kCellD8 = 24, kCellF8 = 26, kCellG8 = 27;

constexpr bool IsPieceCell(int32_t value) { return value > 0 && value < CMoveGen::kBorder; }
constexpr bool IsOffBoard(int32_t value) { return value >= CMoveGen::kBorder; }

struct CellTables {
  int toSquare[CMoveGen::kCells] = {};
  int32_t emptyBoard[CMoveGen::kCells] = {};
  constexpr CellTables() {
    for (int cell = 0; cell < CMoveGen::kCells; ++cell) emptyBoard[cell] = CMoveGen::kBorder;
    for (int square = 0; square < 64; ++square) {
      const int cell = CMoveGen::SquareToCell(square);
      toSquare[cell] = square;
      emptyBoard[cell] = 0;
    }
  }
};
constexpr CellTables kCellTables;

// The cell of the first king of a colour in square order, 0 when none.
int KingCellOf(const EPiece board[64], int colour) {
  const void* king = std::memchr(board, kKing + colour, 64);
  return king ? CMoveGen::SquareToCell(static_cast<int>(static_cast<const EPiece*>(king) - board)) : 0;
}

// The last candidate question a thread asked and its answer.
struct CCandidateMemo {
  bool m_valid = false;
  EPiece m_board[64] = {};
  int m_destination = 0;
  EPiece m_piece = EPiece::kEmpty;
  CCastlingState m_castling;
  CSanCandidate m_candidates[CMoveGen::kMaxCandidates];
  int m_count = 0;

  bool Matches(const EPiece board[64], int destination, EPiece piece, const CCastlingState& castling) const {
    return m_valid && destination == m_destination && piece == m_piece && castling == m_castling &&
           std::memcmp(board, m_board, sizeof m_board) == 0;
  }
  void Keep(const EPiece board[64], int destination, EPiece piece, const CCastlingState& castling,
            const CSanCandidate* candidates, int count) {
    m_valid = true;
    std::memcpy(m_board, board, sizeof m_board);
    m_destination = destination;
    m_piece = piece;
    m_castling = castling;
    std::copy(candidates, candidates + count, m_candidates);
    m_count = count;
  }
};

// The bitboards of the last board a thread asked about. Reading a game asks
// about each board several times: for the piece a move names, for its SAN
// hints, and for the status of the board it made, which is the board of the
// next move.
struct CLastBitboards {
  bool valid = false;
  bool modelled = false;
  EPiece board[64] = {};
  EColour side = EColour::kNone;
  CCastlingState castling;
  CBitPosition bits;
  // The last question of which pieces of a kind reach a square, and its
  // answer: reading a move asks it, and playing the move asks it again.
  int originsTo = kNoSquare;
  EPieceKind originsKind = EPieceKind::kNone;
  Bitboard origins = 0;

  void Keep(const EPiece newBoard[64], EColour newSide, const CCastlingState& newCastling) {
    valid = true;
    std::memcpy(board, newBoard, sizeof board);
    side = newSide;
    castling = newCastling;
    originsTo = kNoSquare;
  }
  Bitboard Origins(int to, EPieceKind kind) {
    if (to != originsTo || kind != originsKind) {
      origins = bits.Origins(to, kind);
      originsTo = to;
      originsKind = kind;
    }
    return origins;
  }
};

CLastBitboards& LastBitboards() {
  thread_local CLastBitboards last;
  return last;
}

// The bitboards of a board, or nullptr when they do not model it.
CBitPosition* BitboardsOf(const EPiece board[64], EColour side, const CCastlingState& castling) {
  CLastBitboards& last = LastBitboards();
  if (!last.valid || last.side != side || !(last.castling == castling) ||
      std::memcmp(last.board, board, sizeof last.board) != 0) {
    last.Keep(board, side, castling);
    last.modelled = last.bits.Set(board, side, castling);
  }
  return last.modelled ? &last.bits : nullptr;
}

// The status after a move, judged on the bitboards of the board before it
// with the move played on them, which spares reading the new board; -1 when
// the bitboards cannot tell: a board they do not model, a move not legal
// there, or a result that differs from the board and rights the move gave.
int StatusAfterMove(const CPosition& previous, EColour mover, const CCastlingState& previousCastling, int from,
                    int to, EPiece promotion, const CPosition& position) {
  const CBitPosition* before = BitboardsOf(previous.m_board, mover, previousCastling);
  if (!before || !(before->LegalTargets(from) & SquareBit(to))) return -1;
  // A pawn left unpromoted on the last rank is no board of real play.
  const bool promotes = KindOf(before->PieceAt(from)) == EPieceKind::kPawn && (SquareBit(to) & (kRank8 | kRank1));
  if (promotes != IsPiece(promotion)) return -1;
  CBitPosition after = *before;
  after.Play(from, to, promotion);
  if (std::memcmp(after.Board(), position.m_board, sizeof position.m_board) != 0 ||
      !(after.Castling() == position.m_castling)) {
    return -1;
  }
  CLastBitboards& last = LastBitboards();
  last.Keep(position.m_board, after.SideToMove(), position.m_castling);
  last.bits = after;
  last.modelled = true;
  return after.Status();
}

// With the king unattacked, moving a piece other than the king can expose
// it only along a line through the square left (or through the pawn an
// en-passant capture takes). True for every such line and for a few that are
// none, which the full test then settles.
bool MayUncover(int fromCell, int kingCell) {
  const int delta = fromCell - kingCell;
  return (delta > -8 && delta < 8) || delta % 10 == 0 || delta % 9 == 0 || delta % 11 == 0;
}

}  // namespace

CMoveGen::CMoveGen(bool bitboards) : m_bitboards(bitboards) {
  std::memcpy(m_board, kCellTables.emptyBoard, sizeof m_board);
  std::memcpy(m_scratch, kCellTables.emptyBoard, sizeof m_scratch);
  std::memset(m_attacks, 0, sizeof m_attacks);
  std::memset(m_attackList, 0, sizeof m_attackList);
  std::memset(m_moveList, 0, sizeof m_moveList);
  std::memset(m_legalTargets, 0, sizeof m_legalTargets);
}

int CMoveGen::CellToSquare(int cell) {
  return cell >= 0 && cell < kCells ? kCellTables.toSquare[cell] : 0;
}

void CMoveGen::Load(const EPiece board[64]) {
  for (int row = 0; row < 8; ++row) {
    int32_t* cells = m_board + 21 + 10 * row;
    const EPiece* squares = board + 8 * row;
    // Anything of 0 or less is an empty square.
    for (int file = 0; file < 8; ++file) cells[file] = std::max<int32_t>(PieceCode(squares[file]), 0);
  }
  m_legalCount = 0;
  m_message.clear();
}

int CMoveGen::EnPassantCell() const {
  const int square = m_castling.m_enPassant;
  return square >= 0 && square < 64 ? SquareToCell(square) : -1;
}

int CMoveGen::ListMoves(const int32_t* board, int cell, int32_t* list, bool withCastling) {
  const int32_t piece = board[cell];
  const int colour = piece & kBlack;
  int count = 0;
  const auto isEnemy = [&](int32_t value) { return IsPieceCell(value) && (value & kBlack) != colour; };
  const auto slide = [&](const int* steps, int stepCount) {
    for (int i = 0; i < stepCount; ++i) {
      for (int target = cell + steps[i];; target += steps[i]) {
        const int32_t value = board[target];
        if (IsOffBoard(value)) break;
        if (IsPieceCell(value) && !isEnemy(value)) break;
        list[count++] = target;
        ++m_attacks[target];
        if (value != 0) break;
      }
    }
  };

  switch (piece & 7) {
    case kKnight:
      for (const int step : kKnightSteps) {
        const int target = cell + step;
        const int32_t value = board[target];
        if (IsOffBoard(value) || (IsPieceCell(value) && !isEnemy(value))) continue;
        list[count++] = target;
        ++m_attacks[target];
      }
      break;
    case kBishop:
      slide(kDiagonalSteps, 4);
      break;
    case kRook:
      slide(kOrthogonalSteps, 4);
      break;
    case kQueen:
      slide(kOrthogonalSteps, 4);
      slide(kDiagonalSteps, 4);
      break;
    case kKing: {
      const auto step = [&](const int* steps) {
        for (int i = 0; i < 4; ++i) {
          const int target = cell + steps[i];
          const int32_t value = board[target];
          if (IsOffBoard(value) || (IsPieceCell(value) && !isEnemy(value))) continue;
          list[count++] = target;
          // The moving side's own king never counts as attacking.
          if (colour != m_movingSide) ++m_attacks[target];
        }
      };
      step(kOrthogonalSteps);
      step(kDiagonalSteps);
      if (withCastling) ListCastling(board, cell, colour, list, count);
      break;
    }
    case kPawn: {
      const int forward = colour == kWhite ? -10 : 10;
      const int captures[2] = {forward + 1, forward - 1};  // -9, -11 for White; 9, 11 for Black
      const int epCell = EnPassantCell();
      const int rank = RankIndex(CellToSquare(cell));
      for (const int offset : captures) {
        const int target = cell + offset;
        const int32_t value = board[target];
        if (IsOffBoard(value)) continue;
        ++m_attacks[target];
        if (isEnemy(value)) {
          if (count < kMaxMoves) list[count++] = target;
        } else if (value == 0 && target == epCell && rank == (colour == kWhite ? 4 : 3)) {
          // Only a pawn beside the one that just advanced two squares may
          // take it, from the fifth rank for White and the fourth for Black.
          list[count++] = target;
        }
      }
      const int one = cell + forward;
      if (board[one] == 0) {
        list[count++] = one;
        const bool onHomeRank = colour == kWhite ? (cell >= 81 && cell <= 88) : (cell >= 31 && cell <= 38);
        if (onHomeRank && board[one + forward] == 0) list[count++] = one + forward;
      }
      break;
    }
    default:
      break;
  }
  return count;
}

// Castling trusts the rights for the king's and the rook's squares and tests
// only the empty and unattacked squares between them. The attack counts in
// place are the enemy's. Castling destinations are not counted as attacks.
void CMoveGen::ListCastling(const int32_t* board, int kingCell, int colour, int32_t* list, int& count) {
  const int32_t* at = m_attacks;
  if (at[kingCell] != 0) return;
  const bool black = colour == kBlack;
  const int f = black ? kCellF8 : kCellF1, g = black ? kCellG8 : kCellG1;
  const int d = black ? kCellD8 : kCellD1, c = black ? kCellC8 : kCellC1, b = black ? kCellB8 : kCellB1;
  if (board[f] == 0 && board[g] == 0 && at[f] == 0 && at[g] == 0 && m_castling.KingSide(ColourOfCode(colour))) {
    list[count++] = g;
  }
  if (board[d] == 0 && board[c] == 0 && board[b] == 0 && at[d] == 0 && at[c] == 0 &&
      m_castling.QueenSide(ColourOfCode(colour))) {
    list[count++] = c;
  }
}

void CMoveGen::CountAttacks(const int32_t* board, int colour) {
  std::memset(m_attacks, 0, sizeof m_attacks);
  for (int square = 0; square < 64; ++square) {
    const int cell = SquareToCell(square);
    const int32_t value = board[cell];
    if (IsPieceCell(value) && (value & kBlack) == colour) ListMoves(board, cell, m_attackList, false);
  }
}

int CMoveGen::FindKing(const int32_t* board, int colour) {
  // Cells in order are squares in order; border cells never hold a king.
  const int32_t king = kKing + colour;
  for (int cell = 21; cell <= 98; ++cell) {
    if (board[cell] == king) return cell;
  }
  return 0;
}

bool CMoveGen::LeavesKingSafe(int fromCell, int toCell, int kingCell, int enemy) {
  std::memcpy(m_scratch, m_board, sizeof m_scratch);
  const int32_t piece = m_scratch[fromCell];
  if ((piece & 7) == kPawn && toCell == EnPassantCell()) {
    m_scratch[(piece & kBlack) == kWhite ? toCell + 10 : toCell - 10] = 0;
  }
  m_scratch[toCell] = piece;
  m_scratch[fromCell] = 0;
  CountAttacks(m_scratch, enemy);
  if (kingCell < 0) kingCell = FindKing(m_scratch, piece & kBlack);
  return m_attacks[kingCell] == 0;
}

bool CMoveGen::KingStepIsSafe(int fromCell, int toCell, int enemy) {
  std::memcpy(m_scratch, m_board, sizeof m_scratch);
  m_scratch[toCell] = m_scratch[fromCell];
  m_scratch[fromCell] = 0;
  CountAttacks(m_scratch, enemy);
  return m_attacks[toCell] == 0;
}

bool CMoveGen::Attacked(int cell, int attacker, bool countKing) const {
  const int32_t* board = m_board;
  // Cells hold 0..127 or the border's 128, so the low four bits of a cell
  // equal a piece code exactly when the counting above takes the cell's
  // value for a piece of that colour and kind.
  const int pawn = kPawn | attacker, knight = kKnight | attacker, bishop = kBishop | attacker;
  const int rook = kRook | attacker, queen = kQueen | attacker;
  const int king = countKing ? (kKing | attacker) : -1;
  // A White pawn takes toward -9 and -11, so it attacks from +9 and +11.
  const int pawnSide = attacker == kWhite ? 1 : -1;
  for (int i = 0; i < 4; ++i) {
    const int step = kDiagonalSteps[i];
    int at = cell + step;
    int value = board[at] & 15;
    if (value == king || (value == pawn && (step == 9 * pawnSide || step == 11 * pawnSide))) return true;
    while (board[at] == 0) at += step;
    value = board[at] & 15;
    if (value == bishop || value == queen) return true;
  }
  for (int i = 0; i < 4; ++i) {
    const int step = kOrthogonalSteps[i];
    int at = cell + step;
    if ((board[at] & 15) == king) return true;
    while (board[at] == 0) at += step;
    const int value = board[at] & 15;
    if (value == rook || value == queen) return true;
  }
  for (const int step : kKnightSteps) {
    if ((board[cell + step] & 15) == knight) return true;
  }
  return false;
}

int CMoveGen::ListTargets(int cell, int32_t* list, bool withCastling) const {
  const int32_t* board = m_board;
  const int32_t piece = board[cell];
  const int colour = piece & kBlack;
  int count = 0;
  // Empty or holding an enemy piece: a square the piece may move to.
  const auto open = [colour](int32_t value) {
    return value == 0 || (IsPieceCell(value) && (value & kBlack) != colour);
  };
  const auto slide = [&](const int* steps) {
    for (int i = 0; i < 4; ++i) {
      for (int target = cell + steps[i];; target += steps[i]) {
        const int32_t value = board[target];
        if (!open(value)) break;
        list[count++] = target;
        if (value != 0) break;
      }
    }
  };
  switch (piece & 7) {
    case kKnight:
      for (const int step : kKnightSteps) {
        if (open(board[cell + step])) list[count++] = cell + step;
      }
      break;
    case kBishop:
      slide(kDiagonalSteps);
      break;
    case kRook:
      slide(kOrthogonalSteps);
      break;
    case kQueen:
      slide(kOrthogonalSteps);
      slide(kDiagonalSteps);
      break;
    case kKing: {
      for (const int* steps : {kOrthogonalSteps, kDiagonalSteps}) {
        for (int i = 0; i < 4; ++i) {
          if (open(board[cell + steps[i]])) list[count++] = cell + steps[i];
        }
      }
      if (!withCastling) break;
      // As ListCastling, with the enemy's attacks looked up instead of counted.
      const int enemy = OtherColour(colour);
      const bool countKing = enemy != m_movingSide;
      if (Attacked(cell, enemy, countKing)) break;
      const bool black = colour == kBlack;
      const int f = black ? kCellF8 : kCellF1, g = black ? kCellG8 : kCellG1;
      const int d = black ? kCellD8 : kCellD1, c = black ? kCellC8 : kCellC1, b = black ? kCellB8 : kCellB1;
      if (board[f] == 0 && board[g] == 0 && m_castling.KingSide(ColourOfCode(colour)) &&
          !Attacked(f, enemy, countKing) && !Attacked(g, enemy, countKing)) {
        list[count++] = g;
      }
      if (board[d] == 0 && board[c] == 0 && board[b] == 0 && m_castling.QueenSide(ColourOfCode(colour)) &&
          !Attacked(d, enemy, countKing) && !Attacked(c, enemy, countKing)) {
        list[count++] = c;
      }
      break;
    }
    case kPawn: {
      const int forward = colour == kWhite ? -10 : 10;
      const int epCell = EnPassantCell();
      const int rank = RankIndex(CellToSquare(cell));
      for (const int target : {cell + forward + 1, cell + forward - 1}) {
        const int32_t value = board[target];
        if (IsOffBoard(value)) continue;
        if (IsPieceCell(value) && (value & kBlack) != colour) {
          list[count++] = target;
        } else if (value == 0 && target == epCell && rank == (colour == kWhite ? 4 : 3)) {
          list[count++] = target;
        }
      }
      const int one = cell + forward;
      if (board[one] == 0) {
        list[count++] = one;
        const bool onHomeRank = colour == kWhite ? (cell >= 81 && cell <= 88) : (cell >= 31 && cell <= 38);
        if (onHomeRank && board[one + forward] == 0) list[count++] = one + forward;
      }
      break;
    }
    default:
      break;
  }
  return count;
}

bool CMoveGen::MoveIsSafe(int fromCell, int toCell, int kingCell, int enemy, bool kingSafeNow) {
  int32_t* board = m_board;
  const int32_t piece = board[fromCell];
  if (kingSafeNow && kingCell > 0 && !MayUncover(fromCell, kingCell) &&
      !((piece & 7) == kPawn && toCell == EnPassantCell())) {
    return true;
  }
  const int32_t captured = board[toCell];
  int takenCell = -1;
  int32_t taken = 0;
  if ((piece & 7) == kPawn && toCell == EnPassantCell()) {
    takenCell = (piece & kBlack) == kWhite ? toCell + 10 : toCell - 10;
    taken = board[takenCell];
    board[takenCell] = 0;
  }
  board[toCell] = piece;
  board[fromCell] = 0;
  if (kingCell < 0) kingCell = FindKing(board, piece & kBlack);
  const bool safe = kingCell == 0 || !Attacked(kingCell, enemy, enemy != m_movingSide);
  board[toCell] = captured;
  board[fromCell] = piece;
  if (takenCell >= 0) board[takenCell] = taken;
  return safe;
}

bool CMoveGen::KingMoveIsSafe(int fromCell, int toCell, int enemy) {
  int32_t* board = m_board;
  const int32_t king = board[fromCell];
  const int32_t captured = board[toCell];
  board[toCell] = king;
  board[fromCell] = 0;
  const bool safe = !Attacked(toCell, enemy, enemy != m_movingSide);
  board[toCell] = captured;
  board[fromCell] = king;
  return safe;
}

int CMoveGen::LegalCells(int cell, int kingCell, bool kingSafeNow, int32_t* list) {
  const int enemy = OtherColour(m_movingSide);
  const bool king = (m_board[cell] & 7) == kKing;
  const int listed = ListTargets(cell, list, true);
  int kept = 0;
  for (int i = 0; i < listed; ++i) {
    const bool safe =
        king ? KingMoveIsSafe(cell, list[i], enemy) : MoveIsSafe(cell, list[i], kingCell, enemy, kingSafeNow);
    if (safe) list[kept++] = list[i];
  }
  return kept;
}

EMoveResult CMoveGen::LegalTargets(int square, EColour sideColour, const CCastlingState& castling) {
  const int side = Code(sideColour);
  m_castling = castling;
  m_legalCount = 0;
  if (square < 0 || square >= 64) return EMoveResult::kSquareEmpty;
  const int cell = SquareToCell(square);
  m_selectedCell = cell;
  const int32_t piece = m_board[cell];
  if (!IsPieceCell(piece)) return EMoveResult::kSquareEmpty;
  m_movingSide = side;
  if ((piece & kBlack) != side) return LegalTargetsCounted(square, side);
  const int enemy = OtherColour(side);
  const bool king = (piece & 7) == kKing;
  const int kingCell = king ? cell : FindKing(m_board, side);
  const bool kingSafeNow = !king && kingCell != 0 && !Attacked(kingCell, enemy, enemy != m_movingSide);
  m_legalCount = LegalCells(cell, kingCell, kingSafeNow, m_moveList);
  for (int i = 0; i < m_legalCount; ++i) m_legalTargets[i] = CellToSquare(m_moveList[i]);
  return m_legalCount > 0 ? EMoveResult::kOk : EMoveResult::kNoMoves;
}

template <typename Visit>
void CMoveGen::VisitLegalMoves(const EPiece board[64], EColour sideColour, const CCastlingState& castling,
                               Visit visit) {
  const int side = Code(sideColour);
  Load(board);
  m_castling = castling;
  m_movingSide = side;
  if (side != kWhite && side != kBlack) return;
  const int enemy = OtherColour(side);
  // The king stays where it is for every move but its own: whether it is
  // attacked now is looked up once for the whole list.
  const int kingCell = FindKing(m_board, side);
  const bool kingSafeNow = kingCell != 0 && !Attacked(kingCell, enemy, enemy != m_movingSide);
  int32_t cells[kMaxMoves];
  for (int cell = 21; cell <= 98; ++cell) {
    const int32_t value = m_board[cell];
    if (!IsPieceCell(value) || (value & kBlack) != side) continue;
    visit(cell, cells, LegalCells(cell, kingCell, kingSafeNow, cells));
  }
}

void CMoveGen::ListLegalMoves(const EPiece board[64], EColour side, const CCastlingState& castling, CMoveList& moves) {
  if (const CBitPosition* bits = m_bitboards ? BitboardsOf(board, side, castling) : nullptr) {
    bits->LegalMoves(moves);
    return;
  }
  moves.Clear();
  VisitLegalMoves(board, side, castling, [&](int cell, const int32_t* cells, int count) {
    const int from = CellToSquare(cell);
    const bool pawn = (m_board[cell] & 7) == kPawn;
    for (int i = 0; i < count; ++i) {
      const int to = CellToSquare(cells[i]);
      if (pawn && (RankIndex(to) == 7 || RankIndex(to) == 0)) {
        for (const EPieceKind kind : kPromotionKinds) moves.Add(from, to, PieceOf(kind, side));
      } else {
        moves.Add(from, to, EPiece::kEmpty);
      }
    }
  });
}

uint64_t CMoveGen::CountLegalMoves(const EPiece board[64], EColour side, const CCastlingState& castling) {
  if (const CBitPosition* bits = m_bitboards ? BitboardsOf(board, side, castling) : nullptr) {
    return bits->CountLegalMoves();
  }
  uint64_t total = 0;
  VisitLegalMoves(board, side, castling, [&](int cell, const int32_t* cells, int count) {
    if ((m_board[cell] & 7) != kPawn) {
      total += count;
      return;
    }
    for (int i = 0; i < count; ++i) {
      const int rank = RankIndex(CellToSquare(cells[i]));
      total += rank == 7 || rank == 0 ? 4 : 1;
    }
  });
  return total;
}

// The first form, for a piece of the colour not to move: the attack counts
// then mix both colours in ways the fast form does not copy.
EMoveResult CMoveGen::LegalTargetsCounted(int square, int side) {
  const int cell = SquareToCell(square);
  const int32_t piece = m_board[cell];
  std::fill(std::begin(m_moveList), std::end(m_moveList), -1);
  const int enemy = OtherColour(piece & kBlack);

  int listed = 0;
  if ((piece & 7) == kKing) {
    CountAttacks(m_board, enemy);
    listed = ListMoves(m_board, cell, m_moveList, true);
    m_legalCount = listed;
    for (int i = 0; i < listed; ++i) {
      if (!KingStepIsSafe(cell, m_moveList[i], enemy)) {
        m_moveList[i] = 0;
        --m_legalCount;
      }
    }
  } else {
    const int kingCell = FindKing(m_board, side);
    listed = ListMoves(m_board, cell, m_moveList, true);
    m_legalCount = listed;
    for (int i = 0; i < listed; ++i) {
      if (!LeavesKingSafe(cell, m_moveList[i], kingCell, enemy)) {
        m_moveList[i] = 0;
        --m_legalCount;
      }
    }
  }
  int written = 0;
  for (int i = 0; i < listed; ++i) {
    if (m_moveList[i] > 0) m_legalTargets[written++] = CellToSquare(m_moveList[i]);
  }
  return m_legalCount > 0 ? EMoveResult::kOk : EMoveResult::kNoMoves;
}

EMoveResult CMoveGen::IsTarget(int square, bool check) const {
  if (!check) return EMoveResult::kOk;
  return std::find(m_legalTargets, m_legalTargets + m_legalCount, square) != m_legalTargets + m_legalCount
             ? EMoveResult::kOk
             : EMoveResult::kIllegal;
}

int CMoveGen::Status(const EPiece board[64], EColour attackerColour, const CCastlingState& castling) {
  if (m_bitboards && attackerColour != EColour::kNone) {
    if (const CBitPosition* bits = BitboardsOf(board, ::tarvolen::OtherColour(attackerColour), castling)) {
      return bits->Status();
    }
  }
  const int attacker = Code(attackerColour);
  Load(board);
  m_castling = castling;
  const int defender = OtherColour(attacker);
  const int kingCell = KingCellOf(board, defender);
  m_movingSide = defender;
  const bool inCheck = kingCell != 0 && Attacked(kingCell, attacker, attacker != defender);
  if (HasLegalMove(attacker, kingCell, inCheck)) return inCheck ? kStatusCheck : kStatusNone;
  return inCheck ? kStatusCheckmate : kStatusStalemate;
}

// Any legal move settles it, so the search stops at the first one. Out of
// check the other pieces come first, as most of their moves are judged
// without looking for attacks; in check the king first. Of two kings of one
// colour only the first is tried.
bool CMoveGen::HasLegalMove(int attacker, int kingCell, bool inCheck) {
  const int defender = m_movingSide;
  int32_t list[kMaxMoves];
  const auto kingCanMove = [&]() {
    if (kingCell == 0) return false;
    const int listed = ListTargets(kingCell, list, true);
    for (int i = 0; i < listed; ++i) {
      if (KingMoveIsSafe(kingCell, list[i], attacker)) return true;
    }
    return false;
  };
  if (inCheck && kingCanMove()) return true;
  // Out of check, pieces off every line through the king go first: any move
  // of theirs but an en-passant capture is legal without a test.
  for (int pass = inCheck || kingCell == 0 ? 1 : 0; pass < 2; ++pass) {
    for (int cell = 21; cell <= 98; ++cell) {
      const int32_t value = m_board[cell];
      if (!IsPieceCell(value) || (value & kBlack) != defender || (value & 7) == kKing) continue;
      if (pass == 0 && MayUncover(cell, kingCell)) continue;
      const int listed = ListTargets(cell, list, true);
      for (int i = 0; i < listed; ++i) {
        if (MoveIsSafe(cell, list[i], kingCell, attacker, !inCheck)) return true;
      }
    }
  }
  return !inCheck && kingCanMove();
}

int CMoveGen::Candidates(const EPiece board[64], int destination, EPiece pieceValue, EColour sideColour,
                         const CCastlingState& castling) {
  const int piece = PieceCode(pieceValue);
  const int side = Code(sideColour);
  m_candidateCount = 0;
  if (piece > 0 && ColourOf(pieceValue) == sideColour && m_bitboards) {
    if (BitboardsOf(board, sideColour, castling)) {
      for (Bitboard origins = LastBitboards().Origins(destination, KindOf(pieceValue)); origins;) {
        const int square = PopLowestSquare(origins);
        m_candidates[m_candidateCount++] = {square, FileLetter(square), RankDigit(square)};
      }
      return m_candidateCount;
    }
  }
  Load(board);
  m_castling = castling;
  m_movingSide = side;
  if (piece <= 0) return 0;
  if ((piece & kBlack) != side) return CandidatesCounted(destination, piece, side);
  // Reading a move asks this question once to find the piece and once more
  // for the move's SAN hints, each time of a fresh generator: the last
  // answer of the thread is kept.
  thread_local CCandidateMemo memo;
  if (memo.Matches(board, destination, pieceValue, castling)) {
    m_candidateCount = memo.m_count;
    std::copy(memo.m_candidates, memo.m_candidates + memo.m_count, m_candidates);
    return m_candidateCount;
  }
  const int enemy = OtherColour(side);
  const int destinationCell = SquareToCell(destination);
  int32_t cells[kMaxCandidates];
  const int found = (piece & 7) == kKing ? KingsReaching(destinationCell, piece, cells)
                                         : PiecesReaching(destinationCell, piece, cells);
  // For a piece other than a king the king stays where it is: whether it is
  // attacked now is looked up once, and spares the test of most moves.
  const bool king = (piece & 7) == kKing;
  const int kingCell = king ? -1 : KingCellOf(board, side);
  const bool kingSafeNow = found > 0 && kingCell > 0 && !Attacked(kingCell, enemy, enemy != m_movingSide);
  for (int i = 0; i < found; ++i) {
    // A king is looked for after the move, so that it is judged on its new
    // square; so is any king after an en-passant capture, which takes a
    // second piece off the board.
    const bool enPassant = (piece & 7) == kPawn && destinationCell == EnPassantCell();
    if (MoveIsSafe(cells[i], destinationCell, enPassant ? -1 : kingCell, enemy, kingSafeNow)) {
      const int square = CellToSquare(cells[i]);
      m_candidates[m_candidateCount++] = {square, FileLetter(square), RankDigit(square)};
    }
  }
  memo.Keep(board, destination, pieceValue, castling, m_candidates, m_candidateCount);
  return m_candidateCount;
}

int CMoveGen::KingsReaching(int destinationCell, int piece, int32_t* cells) const {
  int found = 0;
  int32_t list[kMaxMoves];
  for (int square = 0; square < 64 && found < kMaxCandidates; ++square) {
    const int cell = SquareToCell(square);
    if (m_board[cell] != piece) continue;
    const int listed = ListTargets(cell, list, true);
    if (std::find(list, list + listed, destinationCell) != list + listed) cells[found++] = cell;
  }
  return found;
}

// The pieces of one code, not a king, whose pseudo-legal moves include the
// destination, found by looking back from the destination along the moves
// that end there; in cell order, which is square order.
int CMoveGen::PiecesReaching(int destinationCell, int piece, int32_t* cells) const {
  const int32_t* board = m_board;
  const int colour = piece & kBlack;
  const int32_t target = board[destinationCell];
  const bool enemyThere = IsPieceCell(target) && (target & kBlack) != colour;
  int found = 0;
  if (target != 0 && !enemyThere) return 0;
  switch (piece & 7) {
    case kKnight:
      for (const int step : kKnightSteps) {
        if (board[destinationCell - step] == piece) cells[found++] = destinationCell - step;
      }
      break;
    case kBishop:
    case kRook:
    case kQueen: {
      const int kind = piece & 7;
      for (const int* steps : {kOrthogonalSteps, kDiagonalSteps}) {
        if ((steps == kOrthogonalSteps && kind == kBishop) || (steps == kDiagonalSteps && kind == kRook)) continue;
        for (int i = 0; i < 4; ++i) {
          int at = destinationCell - steps[i];
          while (board[at] == 0) at -= steps[i];
          if (board[at] == piece) cells[found++] = at;
        }
      }
      break;
    }
    case kPawn: {
      const int forward = colour == kWhite ? -10 : 10;
      const int captureRank = colour == kWhite ? 4 : 3;
      for (const int from : {destinationCell - forward - 1, destinationCell - forward + 1}) {
        if (board[from] != piece) continue;
        if (enemyThere || (destinationCell == EnPassantCell() && RankIndex(CellToSquare(from)) == captureRank)) {
          cells[found++] = from;
        }
      }
      if (target == 0) {
        const int one = destinationCell - forward;
        const int two = one - forward;
        const bool twoOnHomeRank = colour == kWhite ? (two >= 81 && two <= 88) : (two >= 31 && two <= 38);
        if (board[one] == piece) {
          cells[found++] = one;
        } else if (board[one] == 0 && twoOnHomeRank && board[two] == piece) {
          cells[found++] = two;
        }
      }
      break;
    }
    default:
      break;
  }
  std::sort(cells, cells + found);
  return found;
}

// The first form, for pieces of the colour not to move.
int CMoveGen::CandidatesCounted(int destination, int piece, int side) {
  const int enemy = OtherColour(side);
  const int destinationCell = SquareToCell(destination);
  for (int square = 0; square < 64 && m_candidateCount < kMaxCandidates; ++square) {
    const int cell = SquareToCell(square);
    if (m_board[cell] != piece || piece <= 0) continue;
    // A king's castling test needs the enemy's attacks in place, so that a
    // king step written to a castling square is accepted only when castling
    // is legal.
    if ((piece & 7) == kKing) CountAttacks(m_board, enemy);
    const int listed = ListMoves(m_board, cell, m_moveList, true);
    for (int i = 0; i < listed; ++i) {
      if (m_moveList[i] != destinationCell) continue;
      if (LeavesKingSafe(cell, destinationCell, -1, enemy)) {
        m_candidates[m_candidateCount++] = {square, FileLetter(square), RankDigit(square)};
      }
      break;
    }
  }
  return m_candidateCount;
}

namespace {

// The hints of the move from a square among the pieces (it among them) that
// can reach its destination.
void HintsAmong(const CSanCandidate* candidates, int count, int from, char& fileHint, char& rankHint) {
  if (count == 2) {
    const CSanCandidate& other = candidates[0].m_square != from ? candidates[0] : candidates[1];
    if (other.m_file == FileLetter(from)) {
      rankHint = RankDigit(from);
    } else {
      fileHint = FileLetter(from);
    }
  } else if (count >= 3) {
    // The least that tells the piece apart, so that the written move reads
    // back: its file if no other candidate shares it, else its rank if no
    // other shares that, else both.
    int sameFile = 0, sameRank = 0;
    for (int i = 0; i < count; ++i) {
      if (candidates[i].m_square == from) continue;
      sameFile += candidates[i].m_file == FileLetter(from);
      sameRank += candidates[i].m_rank == RankDigit(from);
    }
    if (sameFile == 0) {
      fileHint = FileLetter(from);
    } else if (sameRank == 0) {
      rankHint = RankDigit(from);
    } else {
      fileHint = FileLetter(from);
      rankHint = RankDigit(from);
    }
  }
}

}  // namespace

void CMoveGen::SanHints(const EPiece board[64], int from, int to, EPiece piece, EColour side, char& fileHint,
                        char& rankHint, const CCastlingState& castling) {
  fileHint = 0;
  rankHint = 0;
  if (from < 0 || from >= 64 || to < 0 || to >= 64) return;
  // A piece with no twin of its code needs no hint.
  if (!IsPiece(piece) || std::count(board, board + 64, piece) < 2) return;
  const int count = Candidates(board, to, piece, side, castling);
  HintsAmong(m_candidates, count, from, fileHint, rankHint);
}

const std::string& CMoveGen::Message(EMoveResult result) {
  switch (result) {
    case EMoveResult::kOk: m_message.clear(); break;
    case EMoveResult::kSquareEmpty: m_message = StringText(kStrSquareEmpty); break;
    case EMoveResult::kWrongColour: m_message = StringText(kStrWrongColour); break;
    case EMoveResult::kNoMoves: m_message = StringText(kStrNoMoves); break;
    case EMoveResult::kIllegal: m_message = StringText(kStrIllegalMove); break;
    case EMoveResult::kSanNotRecognized: m_message = StringText(kStrSanNotRecognized); break;
    case EMoveResult::kSanBadFile: m_message = StringText(kStrSanBadFile); break;
    case EMoveResult::kSanBadRank: m_message = StringText(kStrSanBadRank); break;
    case EMoveResult::kSanAmbiguous: m_message = StringText(kStrSanAmbiguous); break;
    case EMoveResult::kSanBad: m_message = StringText(kStrSanBad); break;
    case EMoveResult::kSanUnknownPiece: m_message = StringText(kStrSanUnknownPiece); break;
    case EMoveResult::kSanBadDisambiguator: m_message = StringText(kStrSanBadDisambiguator); break;
    case EMoveResult::kSanBadAbbreviatedCapture: m_message = StringText(kStrAbbreviatedPawnCapture); break;
    case EMoveResult::kSanBadPawnMove: m_message = StringText(kStrPawnMoveNotRecognized); break;
    case EMoveResult::kSanFormatError: m_message = StringText(kStrPgnFormatError); break;
    default:
      m_message = StringText(kStrValidationError);
      m_message += ' ';
      m_message += std::to_string(static_cast<int>(result));
      break;
  }
  return m_message;
}

namespace {

// Steps of a move that change the board, the castling state and the clock:
// everything ApplyMove does but the ply, the SAN hints and the status.
void MakeMove(CPosition& position, const EPiece previousBoard[64], EColour mover, int from, int to,
              const CCastlingState& previousCastling, int previousHalfMoveClock) {
  position.m_halfMoveClock = previousHalfMoveClock < INT32_MAX ? previousHalfMoveClock + 1 : previousHalfMoveClock;
  position.m_castling = previousCastling;
  CCastlingState& castling = position.m_castling;
  EPiece* board = position.m_board;
  std::memmove(board, previousBoard, sizeof position.m_board);
  position.m_lastMover = mover;
  position.m_sideToMove = OtherColour(mover);

  const EPiece piece = board[from];
  const EPieceKind kind = KindOf(piece);
  position.m_from = static_cast<uint8_t>(from);
  position.m_to = static_cast<uint8_t>(to);
  position.m_movedPiece = piece;
  position.m_capturedPiece = IsPiece(board[to]) ? board[to] : EPiece::kEmpty;
  position.m_promotionPiece = EPiece::kEmpty;
  if (kind == EPieceKind::kPawn || position.m_capturedPiece != EPiece::kEmpty) position.m_halfMoveClock = 0;
  position.m_fromRank = static_cast<uint8_t>(RankIndex(from));
  position.m_fromFile = static_cast<uint8_t>(FileIndex(from));
  position.m_toRank = static_cast<uint8_t>(RankIndex(to));
  position.m_toFile = static_cast<uint8_t>(FileIndex(to));

  board[to] = board[from];
  board[from] = EPiece::kEmpty;

  const auto moveRook = [board](int rookFrom, int rookTo) {
    board[rookTo] = board[rookFrom];
    board[rookFrom] = EPiece::kEmpty;
  };
  if (kind == EPieceKind::kKing) {
    castling.SetRights(mover, false);
    // Any king move between these squares is castling.
    if (from == kE1 && to == kG1) moveRook(kH1, kF1);
    if (from == kE1 && to == kC1) moveRook(kA1, kD1);
    if (from == kE8 && to == kG8) moveRook(kH8, kF8);
    if (from == kE8 && to == kC8) moveRook(kA8, kD8);
  }
  if (kind == EPieceKind::kRook) {
    if (mover == EColour::kBlack) {
      if (from == kA8) castling.m_blackQueenSide = 0;
      if (from == kH8) castling.m_blackKingSide = 0;
    } else {
      if (from == kA1) castling.m_whiteQueenSide = 0;
      if (from == kH1) castling.m_whiteKingSide = 0;
    }
  }
  if (position.m_capturedPiece == EPiece::kWhiteRook) {
    if (to == kH1) castling.m_whiteKingSide = 0;
    if (to == kA1) castling.m_whiteQueenSide = 0;
  } else if (position.m_capturedPiece == EPiece::kBlackRook) {
    if (to == kH8) castling.m_blackKingSide = 0;
    if (to == kA8) castling.m_blackQueenSide = 0;
  }
  if (kind == EPieceKind::kPawn && to == previousCastling.m_enPassant) {
    if (RankIndex(to) == 5 && mover == EColour::kWhite && to + 8 < 64 && board[to + 8] == EPiece::kBlackPawn) {
      board[to + 8] = EPiece::kEmpty;
      position.m_capturedPiece = EPiece::kBlackPawn;
    } else if (RankIndex(to) == 2 && mover == EColour::kBlack && to - 8 >= 0 && board[to - 8] == EPiece::kWhitePawn) {
      board[to - 8] = EPiece::kEmpty;
      position.m_capturedPiece = EPiece::kWhitePawn;
    }
  }
  castling.m_enPassant = -1;
  if (kind == EPieceKind::kPawn) {
    if (RankIndex(from) == 1 && RankIndex(to) == 3) castling.m_enPassant = to + 8;
    if (RankIndex(from) == 6 && RankIndex(to) == 4) castling.m_enPassant = to - 8;
  }
}

}  // namespace

namespace {

// A pawn reaching the last rank names the piece it becomes, one of the
// mover's that is no pawn or king; no other move names one.
bool PromotionFits(EPieceKind kind, int to, EPiece promotion, EColour mover) {
  const bool promotes = kind == EPieceKind::kPawn && (SquareBit(to) & (kRank8 | kRank1));
  if (promotes != IsPiece(promotion)) return false;
  return !promotes || (ColourOf(promotion) == mover && KindOf(promotion) != EPieceKind::kPawn &&
                       KindOf(promotion) != EPieceKind::kKing);
}

// ApplyMove for a legal move on a board the bitboards model: the hints and
// the status read from the bitboards of the board before the move, which
// the move is then played on to give those of the board after it. False,
// changing nothing, when they cannot tell: a board they do not model, a
// move that is not legal there, or a promotion that is no piece of the
// mover's or that a pawn reaching the last rank lacks.
bool ApplyOnBitboards(CPosition& position, const CPosition& previous, EColour mover, int from, int to, int ply,
                      EPiece promotion, const CCastlingState& previousCastling, int previousHalfMoveClock) {
  CBitPosition* bits = BitboardsOf(previous.m_board, mover, previousCastling);
  if (!bits) return false;
  CLastBitboards& last = LastBitboards();
  const EPiece moved = previous.m_board[from];
  const EPieceKind kind = KindOf(moved);
  // A move read from its SAN was found among the pieces that reach its
  // square, which only legal moves do.
  const bool found = last.originsTo == to && last.originsKind == kind && (last.origins & SquareBit(from));
  if (!found && !bits->IsLegalMove(from, to)) return false;
  if (!PromotionFits(kind, to, promotion, mover)) return false;
  // The SAN of a pawn or a king move never shows a hint, nor that of a
  // piece with no twin.
  char fileHint = 0, rankHint = 0;
  if (kind != EPieceKind::kPawn && kind != EPieceKind::kKing && SquareCount(bits->PiecesOf(moved)) >= 2) {
    CSanCandidate candidates[CMoveGen::kMaxCandidates];
    int count = 0;
    for (Bitboard origins = last.Origins(to, kind); origins && count < CMoveGen::kMaxCandidates;) {
      const int square = PopLowestSquare(origins);
      candidates[count++] = {square, FileLetter(square), RankDigit(square)};
    }
    HintsAmong(candidates, count, from, fileHint, rankHint);
  }
  MakeMove(position, previous.m_board, mover, from, to, previousCastling, previousHalfMoveClock);
  position.m_ply = ply;
  position.m_sanFileHint = fileHint;
  position.m_sanRankHint = rankHint;
  if (IsPiece(promotion)) {
    position.m_promotionPiece = promotion;
    position.m_board[to] = promotion;
  }
  bits->Play(from, to, promotion);
  if (std::memcmp(bits->Board(), position.m_board, sizeof position.m_board) != 0 ||
      !(bits->Castling() == position.m_castling)) {
    // The board the move made is judged on its own.
    last.valid = false;
    position.m_status = static_cast<uint8_t>(CMoveGen().Status(position.m_board, mover, position.m_castling));
    return true;
  }
  last.Keep(position.m_board, bits->SideToMove(), position.m_castling);
  position.m_status = static_cast<uint8_t>(bits->Status());
  return true;
}

}  // namespace

void CMoveGen::ApplyMove(CPosition& position, const CPosition& previous, EColour mover, int from, int to, int ply,
                         EPiece promotion, const CCastlingState& previousCastling, int previousHalfMoveClock) {
  // Callers pass moves the generator accepted; squares off the board would
  // write outside the board, so they change nothing.
  if (from < 0 || from >= 64 || to < 0 || to >= 64) return;
  if (m_bitboards && ApplyOnBitboards(position, previous, mover, from, to, ply, promotion, previousCastling,
                                      previousHalfMoveClock)) {
    return;
  }
  // The hints are those of the board before the move. The SAN of a pawn or
  // a king move never shows one, so none is judged for them.
  char fileHint = 0, rankHint = 0;
  const EPiece moved = previous.m_board[from];
  if (KindOf(moved) != EPieceKind::kPawn && KindOf(moved) != EPieceKind::kKing) {
    SanHints(previous.m_board, from, to, moved, mover, fileHint, rankHint, previousCastling);
  }
  MakeMove(position, previous.m_board, mover, from, to, previousCastling, previousHalfMoveClock);
  position.m_ply = ply;
  position.m_sanFileHint = fileHint;
  position.m_sanRankHint = rankHint;
  // The status is judged once, with the promoted piece on the board.
  if (IsPiece(promotion)) {
    position.m_promotionPiece = promotion;
    position.m_board[to] = promotion;
  }
  const int status = m_bitboards ? StatusAfterMove(previous, mover, previousCastling, from, to,
                                                   IsPiece(promotion) ? promotion : EPiece::kEmpty, position)
                                 : -1;
  position.m_status = static_cast<uint8_t>(status >= 0 ? status : Status(position.m_board, mover, position.m_castling));
}

bool CMoveGen::ApplyMoveOn(CBitPosition& bits, CPosition& position, const CPosition& previous, int from, int to,
                           int ply, EPiece promotion, Bitboard origins) {
  if (from < 0 || from >= 64 || to < 0 || to >= 64) return false;
  const EColour mover = bits.SideToMove();
  const EPiece moved = bits.PieceAt(from);
  const EPieceKind kind = KindOf(moved);
  const Bitboard fromBit = SquareBit(from);
  // Only legal moves are among the pieces that reach a square. A move not
  // found that way is tested, and its twins are looked for when a hint may
  // tell it apart; a move alone on its square needs none.
  if (!(origins & fromBit)) {
    if (!bits.IsLegalMove(from, to)) return false;
    const Bitboard twins = bits.PiecesOf(moved);
    origins = kind != EPieceKind::kPawn && kind != EPieceKind::kKing && (twins & (twins - 1))
                  ? bits.Origins(to, kind)
                  : fromBit;
  }
  if (!PromotionFits(kind, to, promotion, mover)) return false;
  // The SAN of a pawn or a king move never shows a hint. Tested in this
  // order, the test that nearly always settles it comes first.
  char fileHint = 0, rankHint = 0;
  if ((origins & (origins - 1)) && kind != EPieceKind::kPawn && kind != EPieceKind::kKing) {
    CSanCandidate candidates[kMaxCandidates];
    int count = 0;
    while (origins && count < kMaxCandidates) {
      const int square = PopLowestSquare(origins);
      candidates[count++] = {square, FileLetter(square), RankDigit(square)};
    }
    HintsAmong(candidates, count, from, fileHint, rankHint);
  }
  // The board holds no codes below the empty square's. A pawn that moves
  // onto the en-passant square takes the pawn that passed it.
  EPiece captured = bits.PieceAt(to);
  if (kind == EPieceKind::kPawn && to == bits.EnPassant()) {
    captured = PieceOf(EPieceKind::kPawn, ::tarvolen::OtherColour(mover));
  }
  // Without branches: whether a move resets the clock is a coin toss.
  const bool resets = (kind == EPieceKind::kPawn) | (captured != EPiece::kEmpty);
  const int clock = previous.m_halfMoveClock;
  position.m_halfMoveClock = (clock + (clock < INT32_MAX ? 1 : 0)) & -static_cast<int>(!resets);

  if (!IsPiece(promotion)) promotion = EPiece::kEmpty;
  bits.PlayInto(from, to, promotion, position);
  position.m_castling.m_reserved = previous.m_castling.m_reserved;
  position.m_from = static_cast<uint8_t>(from);
  position.m_to = static_cast<uint8_t>(to);
  position.m_movedPiece = moved;
  position.m_capturedPiece = captured;
  position.m_promotionPiece = promotion;
  // The squares are on the board: their ranks and files without the
  // rounding of a signed division.
  const unsigned fromSquare = static_cast<unsigned>(from), toSquare = static_cast<unsigned>(to);
  position.m_fromRank = static_cast<uint8_t>(7 - (fromSquare >> 3));
  position.m_fromFile = static_cast<uint8_t>(fromSquare & 7);
  position.m_toRank = static_cast<uint8_t>(7 - (toSquare >> 3));
  position.m_toFile = static_cast<uint8_t>(toSquare & 7);
  position.m_ply = ply;
  position.m_sanFileHint = fileHint;
  position.m_sanRankHint = rankHint;
  return true;
}

void CMoveGen::PlayMove(CPosition& position, const CPosition& previous, EColour mover, int from, int to,
                        EPiece promotion) {
  if (from < 0 || from >= 64 || to < 0 || to >= 64) return;
  MakeMove(position, previous.m_board, mover, from, to, previous.m_castling, previous.m_halfMoveClock);
  position.m_ply = previous.m_ply + 1;
  if (IsPiece(promotion)) {
    position.m_promotionPiece = promotion;
    position.m_board[to] = promotion;
  }
}

void CMoveGen::ApplyPromotion(CPosition& position, EPiece piece) {
  if (position.m_to >= 64) return;  // no move produced this position
  position.m_promotionPiece = piece;
  position.m_board[position.m_to] = piece;
  position.m_status = static_cast<uint8_t>(Status(position.m_board, position.m_lastMover, position.m_castling));
}

}  // namespace tarvolen
