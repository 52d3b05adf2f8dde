#include "chess/position.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "base/integertext.h"
#include "chess/chessdefs.h"
#include "chess/chessstrings.h"
#include "chess/notation.h"
#include "chess/san.h"
#include "resources/stringtable.h"

namespace tarvolen {

namespace {

// The standard board, built from the White back rank: Black's pieces face
// White's on the same files.
struct CStandardBoard {
  EPiece squares[64] = {};
  constexpr CStandardBoard() {
    constexpr EPieceKind kBackRank[8] = {EPieceKind::kRook,   EPieceKind::kKnight, EPieceKind::kBishop,
                                         EPieceKind::kQueen,  EPieceKind::kKing,   EPieceKind::kBishop,
                                         EPieceKind::kKnight, EPieceKind::kRook};
    for (int file = 0; file < 8; ++file) {
      squares[kA8 + file] = PieceOf(kBackRank[file], EColour::kBlack);
      squares[kA8 + 8 + file] = EPiece::kBlackPawn;
      squares[kA1 - 8 + file] = EPiece::kWhitePawn;
      squares[kA1 + file] = PieceOf(kBackRank[file], EColour::kWhite);
    }
  }
};
constexpr CStandardBoard kStandard;

}  // namespace

const EPiece (&CPosition::kStandardBoard)[64] = kStandard.squares;

namespace {

constexpr char kPieceLetters[] = " PNBRQK  pnbrqk";

// The piece of a FEN letter, empty for any other character.
EPiece PieceOfFenLetter(char c) {
  if (c == ' ' || c == '\0') return EPiece::kEmpty;
  const char* found = std::strchr(kPieceLetters, c);
  return found ? PieceFromCode(static_cast<int>(found - kPieceLetters)) : EPiece::kEmpty;
}

// Leading decimal number of a word, as a C conversion reads it: optional sign,
// digits up to the first non-digit, 0 when there are none. Clamped so that
// absurd values cannot overflow the ply count made from them.
int LeadingNumber(std::string_view word) {
  return static_cast<int>(ReadLeadingInteger(word, -1000000, 1000000));
}

// The half-move clock as FEN gives it, in the range of its field.
int32_t HalfMoveNumber(std::string_view word) {
  return static_cast<int32_t>(ReadLeadingInteger(word, INT32_MIN, INT32_MAX));
}

// A count below its least valid value (1 for the move number, 0 for the
// clock) reads as that value, as an unreadable one does.
int AtLeast(int value, int least) { return value < least ? least : value; }

// Reads characters up to the next space or the end, starting at pos, and
// leaves pos on the character after that space.
std::string_view NextWord(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return {};
  const size_t end = std::min(text.find(' ', pos), text.size());
  std::string_view word = text.substr(pos, end - pos);
  pos = end < text.size() ? end + 1 : end;
  return word;
}

// An en-passant square is kept only where a pawn of the side that just moved
// could have passed over it: on the sixth rank with White to move (a Black
// pawn in front of it, both squares it crossed empty), on the third with
// Black to move. Any other square would offer a capture of nothing.
int PlausibleEnPassant(const EPiece board[64], EColour sideToMove, int square) {
  if (square < 0 || square >= 64) return -1;
  const bool white = sideToMove == EColour::kWhite;
  if (RankIndex(square) != (white ? 5 : 2)) return -1;
  const int pawnSquare = white ? square + 8 : square - 8;
  const int fromSquare = white ? square - 8 : square + 8;
  if (board[pawnSquare] != (white ? EPiece::kBlackPawn : EPiece::kWhitePawn)) return -1;
  if (IsPiece(board[square]) || IsPiece(board[fromSquare])) return -1;
  return square;
}

int32_t PlyOfFullMove(int fullMove, EColour side) { return 2 * fullMove - (side == EColour::kBlack ? 1 : 2); }

}  // namespace

void CPosition::SetStandardStart() {
  std::memcpy(m_board, kStandardBoard, sizeof m_board);
  m_sideToMove = EColour::kWhite;
}

bool CPosition::IsStandardStart() const {
  return std::memcmp(m_board, kStandardBoard, sizeof m_board) == 0;
}

void CPosition::SetSideToMove(EColour colour) {
  m_sideToMove = colour;
  m_lastMover = OtherColour(colour);
}

void CPosition::SetBoard(const EPiece board[64]) { std::memcpy(m_board, board, sizeof m_board); }

void CPosition::CopyFrom(const CPosition& other) {
  if (this == &other) return;
  const int32_t number = m_nodeNumber;
  const uint8_t seen = m_seen;
  *this = other;
  m_nodeNumber = number;
  m_seen = seen;
}

void CPosition::CopyFromWithNumber(const CPosition& other) {
  CopyFrom(other);
  m_nodeNumber = other.m_nodeNumber;
}

int CPosition::MoveNumber() const { return m_ply < 2 ? 1 : m_ply / 2 + m_ply % 2; }

std::string CPosition::MoveNumberLabel() const {
  std::string label = std::to_string(MoveNumber()) + ".";
  if (m_lastMover == EColour::kBlack) label += "..";
  return label;
}

std::string CPosition::MoveText(const CNotation& notation, bool standardLetters) const {
  return SanMoveText(*this, notation, standardLetters);
}

std::string CPosition::StatusSuffix(const CNotation& notation) const {
  return notation.StatusSuffix(m_status);
}

std::string CPosition::WriteFen() const {
  // Written into a buffer that holds the longest FEN, then made one string.
  char text[128];
  char* out = text;
  int pendingEmpty = 0;
  for (int square = 0; square < 64; ++square) {
    const int piece = PieceCode(m_board[square]);
    if (piece <= 0) {
      ++pendingEmpty;
    } else if (piece < static_cast<int>(sizeof kPieceLetters) - 1 && kPieceLetters[piece] != ' ') {
      if (pendingEmpty > 0) *out++ = static_cast<char>('0' + pendingEmpty);
      pendingEmpty = 0;
      *out++ = kPieceLetters[piece];
    }
    if (square % 8 == 7) {
      if (pendingEmpty > 0) *out++ = static_cast<char>('0' + pendingEmpty);
      pendingEmpty = 0;
      *out++ = '/';
    }
  }
  out[-1] = ' ';
  *out++ = m_sideToMove == EColour::kWhite ? 'w' : m_sideToMove == EColour::kBlack ? 'b' : '*';
  *out++ = ' ';
  if (m_castling.AnyRight()) {
    if (m_castling.m_whiteKingSide) *out++ = 'K';
    if (m_castling.m_whiteQueenSide) *out++ = 'Q';
    if (m_castling.m_blackKingSide) *out++ = 'k';
    if (m_castling.m_blackQueenSide) *out++ = 'q';
  } else {
    *out++ = '-';
  }
  *out++ = ' ';
  const int ep = m_castling.m_enPassant;
  if (ep >= 0 && ep < 64) {
    *out++ = FileLetter(ep);
    *out++ = RankDigit(ep);
  } else {
    *out++ = '-';
  }
  *out++ = ' ';
  char* const end = text + sizeof text;
  // The blank between the two numbers always has room.
  out = std::to_chars(out, end - 1, m_halfMoveClock).ptr;
  *out++ = ' ';
  out = std::to_chars(out, end, m_ply / 2 + 1).ptr;
  return std::string(text, out);
}

void CPosition::ReadFen(std::string_view text) {
  std::memset(m_board, 0, sizeof m_board);
  size_t pos = 0;
  int square = 0;
  for (; pos < text.size() && text[pos] != ' ' && square < 64; ++pos) {
    const char c = text[pos];
    if (c >= '1' && c <= '8') {
      square += c - '0';
    } else if (const EPiece piece = PieceOfFenLetter(c); piece != EPiece::kEmpty) {
      m_board[square++] = piece;
    }
  }
  // The side letter follows the space that ends the placement.
  pos = std::min(text.find(' ', pos), text.size());
  if (pos + 1 >= text.size()) return;
  const char side = text[pos + 1];
  SetSideToMove(side == 'W' || side == 'w' ? EColour::kWhite : EColour::kBlack);

  m_castling.ClearAll();
  pos += 3;
  for (; pos < text.size() && text[pos] != ' '; ++pos) {
    switch (text[pos]) {
      case 'K': m_castling.m_whiteKingSide = 1; break;
      case 'Q': m_castling.m_whiteQueenSide = 1; break;
      case 'k': m_castling.m_blackKingSide = 1; break;
      case 'q': m_castling.m_blackQueenSide = 1; break;
      default: break;
    }
  }
  if (pos < text.size()) ++pos;
  m_castling.m_enPassant =
      PlausibleEnPassant(m_board, m_sideToMove, CCastlingState::EnPassantFromText(NextWord(text, pos)));
  m_halfMoveClock = AtLeast(HalfMoveNumber(NextWord(text, pos)), 0);
  const int fullMove = LeadingNumber(NextWord(text, pos));
  if (fullMove > 0) m_ply = PlyOfFullMove(fullMove, m_sideToMove);
}

int CPosition::ReadFenTag(std::string_view text) {
  int error = 0;
  EPiece board[64] = {};
  CCastlingState castling;
  castling.ClearAll();
  EColour side = EColour::kWhite;

  size_t pos = 0;
  int square = 0;
  for (; pos < text.size() && text[pos] != ' '; ++pos) {
    const char c = text[pos];
    if (c == '/') continue;
    if (c >= '1' && c <= '8') {
      square += c - '0';
    } else if (const EPiece piece = PieceOfFenLetter(c); piece != EPiece::kEmpty) {
      // Text describing more than 64 squares is reported, never written.
      if (square < 64) board[square] = piece;
      ++square;
    } else {
      error = kFenErrorPlacement;
    }
    if (square > 64) error = kFenErrorPlacement;
  }

  if (pos + 1 >= text.size()) {
    error = kFenErrorSize;
    pos = text.size();
  } else {
    const char colour = text[++pos];
    if (colour == 'W' || colour == 'w') {
      side = EColour::kWhite;
    } else if (colour == 'B' || colour == 'b') {
      side = EColour::kBlack;
    } else {
      error = kFenErrorActiveColour;
    }
    for (pos += 2; pos < text.size() && text[pos] != ' '; ++pos) {
      switch (text[pos]) {
        case 'K': castling.m_whiteKingSide = 1; break;
        case 'Q': castling.m_whiteQueenSide = 1; break;
        case 'k': castling.m_blackKingSide = 1; break;
        case 'q': castling.m_blackQueenSide = 1; break;
        case '-': break;
        default: error = kFenErrorCastling; break;
      }
    }
    if (pos < text.size()) ++pos;
  }

  if (pos < text.size()) {
    // After an earlier error the field is passed over, so that the clocks
    // are still read from their own fields.
    const size_t fieldStart = pos;
    const std::string_view field = NextWord(text, pos);
    const char first = field.empty() ? ' ' : field[0];
    if (error == 0 && first != '-') {
      if (!IsFileLetter(first)) {
        error = kFenErrorEnPassantFile;
      } else if (fieldStart + 1 >= text.size()) {
        error = kFenErrorSize;
      } else if (field.size() < 2 || (field[1] != '3' && field[1] != '6')) {
        error = kFenErrorEnPassantRank;
      } else {
        castling.m_enPassant = (field[1] == '3' ? 40 : 16) + (first - 'a');
      }
    }
  }

  const int32_t halfMoveClock = HalfMoveNumber(NextWord(text, pos).substr(0, 10));
  const int fullMove = AtLeast(LeadingNumber(NextWord(text, pos).substr(0, 10)), 1);

  castling.m_enPassant = PlausibleEnPassant(board, side, castling.m_enPassant);
  m_castling = castling;
  SetSideToMove(side);
  m_halfMoveClock = AtLeast(halfMoveClock, 0);
  m_ply = PlyOfFullMove(fullMove, side);
  SetBoard(board);
  return error;
}

std::string CPosition::FenTagMessage(int code) {
  switch (code) {
    case kFenErrorSize: return StringText(kStrFenSize);
    case kFenErrorEnPassantRank: return StringText(kStrFenEnPassantRank);
    case kFenErrorEnPassantFile: return StringText(kStrFenEnPassantFile);
    case kFenErrorCastling: return StringText(kStrFenCastling);
    case kFenErrorActiveColour: return StringText(kStrFenActiveColour);
    case kFenErrorPlacement: return StringText(kStrFenPlacement);
    case kFenErrorFullMove: return StringText(kStrFenFullMove);
    default: {
      std::string message = StringText(kStrActionFailed);
      message += std::to_string(code);
      return message;
    }
  }
}

}  // namespace tarvolen
