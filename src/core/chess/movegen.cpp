#include "chess/movegen.h"

#include <algorithm>
#include <cstring>

#include "chess/chessdefs.h"
#include "chess/chessstrings.h"
#include "chess/position.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

constexpr int kKnightSteps[8] = {8, 12, 19, 21, -8, -12, -19, -21};
constexpr int kOrthogonalSteps[4] = {1, 10, -1, -10};
constexpr int kDiagonalSteps[4] = {9, 11, -9, -11};

// Cells of the squares the castling rules look at.
constexpr int kCellB1 = 92, kCellC1 = 93, kCellD1 = 94, kCellF1 = 96, kCellG1 = 97;
constexpr int kCellB8 = 22, kCellC8 = 23, kCellD8 = 24, kCellF8 = 26, kCellG8 = 27;

constexpr bool IsPiece(int32_t value) { return value > 0 && value < CMoveGen::kBorder; }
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

}  // namespace

CMoveGen::CMoveGen() {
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

void CMoveGen::Load(const int8_t board[64]) {
  for (int square = 0; square < 64; ++square) {
    // Anything of 0 or less is an empty square.
    m_board[SquareToCell(square)] = std::max<int32_t>(board[square], 0);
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
  const auto isEnemy = [&](int32_t value) { return IsPiece(value) && (value & kBlack) != colour; };
  const auto slide = [&](const int* steps, int stepCount) {
    for (int i = 0; i < stepCount; ++i) {
      for (int target = cell + steps[i];; target += steps[i]) {
        const int32_t value = board[target];
        if (IsOffBoard(value)) break;
        if (IsPiece(value) && !isEnemy(value)) break;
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
        if (IsOffBoard(value) || (IsPiece(value) && !isEnemy(value))) continue;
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
          if (IsOffBoard(value) || (IsPiece(value) && !isEnemy(value))) continue;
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
  if (board[f] == 0 && board[g] == 0 && at[f] == 0 && at[g] == 0 && m_castling.KingSide(colour)) {
    list[count++] = g;
  }
  if (board[d] == 0 && board[c] == 0 && board[b] == 0 && at[d] == 0 && at[c] == 0 &&
      m_castling.QueenSide(colour)) {
    list[count++] = c;
  }
}

void CMoveGen::CountAttacks(const int32_t* board, int colour) {
  std::memset(m_attacks, 0, sizeof m_attacks);
  for (int square = 0; square < 64; ++square) {
    const int cell = SquareToCell(square);
    const int32_t value = board[cell];
    if (IsPiece(value) && (value & kBlack) == colour) ListMoves(board, cell, m_attackList, false);
  }
}

int CMoveGen::FindKing(const int32_t* board, int colour) {
  for (int square = 0; square < 64; ++square) {
    const int cell = SquareToCell(square);
    if (board[cell] == kKing + colour) return cell;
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

int CMoveGen::LegalTargets(int square, int side, const CCastlingState& castling) {
  m_castling = castling;
  m_legalCount = 0;
  if (square < 0 || square >= 64) return kMoveSquareEmpty;
  const int cell = SquareToCell(square);
  m_selectedCell = cell;
  const int32_t piece = m_board[cell];
  if (!IsPiece(piece)) return kMoveSquareEmpty;
  m_movingSide = side;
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
  return m_legalCount > 0 ? kMoveOk : kMoveNoMoves;
}

int CMoveGen::IsTarget(int square, bool check) const {
  if (!check) return kMoveOk;
  return std::find(m_legalTargets, m_legalTargets + m_legalCount, square) != m_legalTargets + m_legalCount
             ? kMoveOk
             : kMoveIllegal;
}

int CMoveGen::Status(const int8_t board[64], int attacker, const CCastlingState& castling) {
  Load(board);
  m_castling = castling;
  const int defender = OtherColour(attacker);
  const int kingCell = FindKing(m_board, defender);
  m_movingSide = defender;
  CountAttacks(m_board, attacker);
  const bool inCheck = m_attacks[kingCell] > 0;

  // The order of the searches does not change the answer: any legal move of
  // the defender settles it, so each search stops at the first one.
  if (kingCell != 0) {
    const int listed = ListMoves(m_board, kingCell, m_moveList, true);
    for (int i = 0; i < listed; ++i) {
      if (KingStepIsSafe(kingCell, m_moveList[i], attacker)) return inCheck ? kStatusCheck : kStatusNone;
    }
  }
  for (int square = 0; square < 64; ++square) {
    const int cell = SquareToCell(square);
    const int32_t value = m_board[cell];
    if (!IsPiece(value) || (value & kBlack) != defender || (value & 7) == kKing) continue;
    const int listed = ListMoves(m_board, cell, m_moveList, true);
    for (int i = 0; i < listed; ++i) {
      if (LeavesKingSafe(cell, m_moveList[i], kingCell, attacker)) return inCheck ? kStatusCheck : kStatusNone;
    }
  }
  return inCheck ? kStatusCheckmate : kStatusStalemate;
}

int CMoveGen::Candidates(const int8_t board[64], int destination, int piece, int side,
                         const CCastlingState& castling) {
  Load(board);
  m_castling = castling;
  m_candidateCount = 0;
  m_movingSide = side;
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

void CMoveGen::SanHints(const int8_t board[64], int from, int to, int piece, int side, char& fileHint,
                        char& rankHint, const CCastlingState& castling) {
  fileHint = 0;
  rankHint = 0;
  if (from < 0 || from >= 64 || to < 0 || to >= 64) return;
  const int count = Candidates(board, to, piece, side, castling);
  if (count == 2) {
    const CSanCandidate& other = m_candidates[0].m_square != from ? m_candidates[0] : m_candidates[1];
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
      if (m_candidates[i].m_square == from) continue;
      sameFile += m_candidates[i].m_file == FileLetter(from);
      sameRank += m_candidates[i].m_rank == RankDigit(from);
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

const std::string& CMoveGen::Message(int code) {
  switch (code) {
    case kMoveOk: m_message.clear(); break;
    case kMoveSquareEmpty: m_message = StringText(kStrSquareEmpty); break;
    case kMoveWrongColour: m_message = StringText(kStrWrongColour); break;
    case kMoveNoMoves: m_message = StringText(kStrNoMoves); break;
    case kMoveIllegal: m_message = StringText(kStrIllegalMove); break;
    case kSanNotRecognized: m_message = StringText(kStrSanNotRecognized); break;
    case kSanBadFile: m_message = StringText(kStrSanBadFile); break;
    case kSanBadRank: m_message = StringText(kStrSanBadRank); break;
    case kSanAmbiguous: m_message = StringText(kStrSanAmbiguous); break;
    case kSanBad: m_message = StringText(kStrSanBad); break;
    case kSanUnknownPiece: m_message = StringText(kStrSanUnknownPiece); break;
    case kSanBadDisambiguator: m_message = StringText(kStrSanBadDisambiguator); break;
    case kSanBadAbbreviatedCapture: m_message = StringText(kStrAbbreviatedPawnCapture); break;
    case kSanBadPawnMove: m_message = StringText(kStrPawnMoveNotRecognized); break;
    case kSanFormatError: m_message = StringText(kStrPgnFormatError); break;
    default:
      m_message = StringText(kStrValidationError);
      m_message += ' ';
      m_message += std::to_string(code);
      break;
  }
  return m_message;
}

void CMoveGen::ApplyMove(CPosition& position, const CPosition& previous, int mover, int from, int to, int ply,
                         int promotion, const CCastlingState& previousCastling, int previousHalfMoveClock) {
  // Callers pass moves the generator accepted; squares off the board would
  // write outside the board, so they change nothing.
  if (from < 0 || from >= 64 || to < 0 || to >= 64) return;
  position.m_halfMoveClock = static_cast<int16_t>(previousHalfMoveClock + 1);
  position.m_ply = static_cast<int16_t>(ply);
  position.m_castling = previousCastling;
  CCastlingState& castling = position.m_castling;
  int8_t* board = position.m_board;
  std::memcpy(board, previous.m_board, sizeof position.m_board);
  position.m_lastMover = static_cast<uint8_t>(mover);
  position.m_sideToMove = static_cast<uint8_t>(OtherColour(mover));

  const int piece = board[from];
  SanHints(board, from, to, piece, mover, position.m_sanFileHint, position.m_sanRankHint, previousCastling);

  position.m_from = static_cast<uint8_t>(from);
  position.m_to = static_cast<uint8_t>(to);
  position.m_movedPiece = static_cast<uint8_t>(piece);
  position.m_capturedPiece = static_cast<uint8_t>(std::max<int>(board[to], 0));
  position.m_promotionPiece = 0;
  if ((piece & 7) == kPawn || position.m_capturedPiece != 0) position.m_halfMoveClock = 0;
  position.m_fromRank = static_cast<uint8_t>(RankIndex(from));
  position.m_fromFile = static_cast<uint8_t>(FileIndex(from));
  position.m_toRank = static_cast<uint8_t>(RankIndex(to));
  position.m_toFile = static_cast<uint8_t>(FileIndex(to));

  board[to] = board[from];
  board[from] = 0;

  const auto moveRook = [board](int rookFrom, int rookTo) {
    board[rookTo] = board[rookFrom];
    board[rookFrom] = 0;
  };
  if ((piece & 7) == kKing) {
    castling.SetRights(mover, false);
    // Any king move between these squares is castling.
    if (from == kE1 && to == kG1) moveRook(kH1, kF1);
    if (from == kE1 && to == kC1) moveRook(kA1, kD1);
    if (from == kE8 && to == kG8) moveRook(kH8, kF8);
    if (from == kE8 && to == kC8) moveRook(kA8, kD8);
  }
  if ((piece & 7) == kRook) {
    if (mover == kBlack) {
      if (from == kA8) castling.m_blackQueenSide = 0;
      if (from == kH8) castling.m_blackKingSide = 0;
    } else {
      if (from == kA1) castling.m_whiteQueenSide = 0;
      if (from == kH1) castling.m_whiteKingSide = 0;
    }
  }
  if (position.m_capturedPiece == kRook) {
    if (to == kH1) castling.m_whiteKingSide = 0;
    if (to == kA1) castling.m_whiteQueenSide = 0;
  } else if (position.m_capturedPiece == kBlackRook) {
    if (to == kH8) castling.m_blackKingSide = 0;
    if (to == kA8) castling.m_blackQueenSide = 0;
  }
  if ((piece & 7) == kPawn && to == previousCastling.m_enPassant) {
    if (RankIndex(to) == 5 && mover == kWhite && to + 8 < 64 && board[to + 8] == kBlackPawn) {
      board[to + 8] = 0;
      position.m_capturedPiece = kBlackPawn;
    } else if (RankIndex(to) == 2 && mover == kBlack && to - 8 >= 0 && board[to - 8] == kPawn) {
      board[to - 8] = 0;
      position.m_capturedPiece = kPawn;
    }
  }
  castling.m_enPassant = -1;
  if ((piece & 7) == kPawn) {
    if (RankIndex(from) == 1 && RankIndex(to) == 3) castling.m_enPassant = to + 8;
    if (RankIndex(from) == 6 && RankIndex(to) == 4) castling.m_enPassant = to - 8;
  }
  if (promotion > 0) {
    // The status is judged once, with the promoted piece on the board.
    ApplyPromotion(position, promotion);
  } else {
    position.m_status = static_cast<uint8_t>(Status(board, mover, castling));
  }
}

void CMoveGen::ApplyPromotion(CPosition& position, int piece) {
  if (position.m_to >= 64) return;  // no move produced this position
  position.m_promotionPiece = static_cast<uint8_t>(piece);
  position.m_board[position.m_to] = static_cast<int8_t>(piece);
  position.m_status = static_cast<uint8_t>(Status(position.m_board, position.m_lastMover, position.m_castling));
}

}  // namespace tarvolen
