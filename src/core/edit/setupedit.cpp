/*
 * Holds a start position under construction, which may pass through states no game could have.
 * Load fills the fields and takes the snapshot that Reset returns to. Presses, drags and typed
 * commands then change the board directly, while the clocks and the en-passant square stay as
 * typed text. Build judges the whole: it parses the texts, sends the values through a FEN and
 * back, applies its own checks in turn and hands over a position only when they have passed.
 */
#include "edit/setupedit.h"

#include <cstring>

#include "base/asciicase.h"
#include "base/integertext.h"
#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "edit/adornedit.h"
#include "edit/editstrings.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A whole decimal number within [low, high]; false for anything else.
bool ReadNumber(std::string_view text, int low, int high, int* value) {
  text = TrimStart(TrimEnd(text));
  long long read = 0;
  // The length is taken after trimming, so spaces round the number do not count, but padding zeros
  // do: "0000001" is refused.
  if (text.size() > 6 || !ReadWholeInteger(text, low, high, read)) return false;
  *value = static_cast<int>(read);
  return true;
}

// The piece a typed letter stands for; empty when none.
EPiece PieceOfLetter(std::string_view letter, const CNotation& notation) {
  if (letter.size() != 1) return EPiece::kEmpty;
  const char typed = letter[0];
  const char letters[] = {notation.m_king, notation.m_queen, notation.m_rook,
                          notation.m_bishop, notation.m_knight, notation.m_pawn};
  const EPieceKind kinds[] = {EPieceKind::kKing,   EPieceKind::kQueen,  EPieceKind::kRook,
                              EPieceKind::kBishop, EPieceKind::kKnight, EPieceKind::kPawn};
  for (int i = 0; i < 6; ++i) {
    // The letter as configured is tested first: with Q for the queen, "Q" gives the black queen
    // and "q" the white one. When two kinds share a letter, the earlier one in the list wins.
    if (typed == letters[i]) return PieceOf(kinds[i], EColour::kBlack);
    if (typed == LowerAscii(letters[i])) return PieceOf(kinds[i], EColour::kWhite);
  }
  return EPiece::kEmpty;
}

int CountOf(const EPiece board[64], EPiece piece) {
  int count = 0;
  for (int s = 0; s < 64; ++s) count += board[s] == piece;
  return count;
}

}  // namespace

void CSetupEdit::Load(const CPosition& start, bool clearOnSetup) {
  std::memcpy(m_board, start.m_board, sizeof m_board);
  m_side = start.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  m_whiteKingSide = start.m_castling.m_whiteKingSide;
  m_whiteQueenSide = start.m_castling.m_whiteQueenSide;
  m_blackKingSide = start.m_castling.m_blackKingSide;
  m_blackQueenSide = start.m_castling.m_blackQueenSide;
  const int ep = start.m_castling.m_enPassant;
  m_enPassantText.clear();
  if (ep >= 0 && ep < 64) {
    m_enPassantText += FileLetter(ep);
    m_enPassantText += static_cast<char>('1' + RankIndex(ep));
  }
  m_halfMoveText = std::to_string(start.m_halfMoveClock);
  const int moveNumber = start.MoveNumber();
  // A number below 1 is shown as 1, the least that Build accepts.
  m_fullMoveText = std::to_string(moveNumber > 0 ? moveNumber : 1);
  if (clearOnSetup && start.IsStandardStart()) {
    // Zero bytes have to mean empty squares, so this relies on the empty piece having code 0. The
    // castling rights go too, as the rooks are wiped.
    std::memset(m_board, 0, sizeof m_board);
    m_board[kE1] = EPiece::kWhiteKing;
    m_board[kE8] = EPiece::kBlackKing;
    SetCastling(false);
  }
  m_model = kNoModel;
  m_dragging = false;
  // Taken last, so that Reset returns to the board as it was first shown, which may be the two
  // kings alone.
  m_initial = Save();
}

EPiece CSetupEdit::RemoveKing(EColour colour) {
  const EPiece king = PieceOf(EPieceKind::kKing, colour);
  for (int s = 0; s < 64; ++s) {
    if (m_board[s] == king) {
      m_board[s] = EPiece::kEmpty;
      break;
    }
  }
  if (colour == EColour::kWhite) {
    m_whiteKingSide = m_whiteQueenSide = false;
  } else {
    m_blackKingSide = m_blackQueenSide = false;
  }
  return king;
}

// Without a model, a press lifts the piece: it leaves the board for m_dragPiece and waits there
// for Release. With a model, a press puts it over whatever stands on the square, and a second
// press there takes it off again, except for a king, which stays.
EPiece CSetupEdit::Press(int square) {
  if (square < 0 || square > 63) return EPiece::kEmpty;
  if (m_model == kNoModel) {
    if (m_board[square] == EPiece::kEmpty) return EPiece::kEmpty;
    m_dragPiece = m_board[square];
    m_dragFrom = square;
    m_board[square] = EPiece::kEmpty;
    m_dragging = true;
    return EPiece::kEmpty;
  }
  if (m_board[square] == m_model) {
    if (KindOf(m_model) != EPieceKind::kKing) m_board[square] = EPiece::kEmpty;
    return EPiece::kEmpty;
  }
  EPiece cleared = EPiece::kEmpty;
  // The old king goes before the new one is placed; in the other order the search could find and
  // remove the king just placed.
  if (KindOf(m_model) == EPieceKind::kKing) cleared = RemoveKing(ColourOf(m_model));
  m_board[square] = m_model;
  return cleared;
}

void CSetupEdit::Release(int square) {
  if (!m_dragging) return;
  m_dragging = false;
  if (square >= 0 && square < 64) {
    m_board[square] = m_dragPiece;
  } else if (KindOf(m_dragPiece) == EPieceKind::kKing) {
    m_board[m_dragFrom] = m_dragPiece;
  }
  m_dragPiece = EPiece::kEmpty;
  m_dragFrom = -1;
  m_model = kNoModel;
}

bool CSetupEdit::Command(std::string_view text, const CNotation& notation) {
  const size_t equals = text.find('=', 1);
  if (!text.empty() && equals != std::string_view::npos) {
    const int square = CAdornEdit::SquareOfName(TrimEnd(text.substr(0, equals)));
    const EPiece piece = PieceOfLetter(TrimStart(text.substr(equals + 1)), notation);
    if (square < 0 || piece == EPiece::kEmpty) return false;
    // Writes the board without the king handling of Press: a second king, or a castling right that
    // no longer fits, stays until Build refuses it.
    m_board[square] = piece;
    return true;
  }
  const size_t dash = text.find('-', 1);
  if (text.empty() || dash == std::string_view::npos) return false;
  const int from = CAdornEdit::SquareOfName(TrimEnd(text.substr(0, dash)));
  const int to = CAdornEdit::SquareOfName(TrimStart(text.substr(dash + 1)));
  if (from < 0 || to < 0 || m_board[from] == EPiece::kEmpty) return false;
  // For "e2-e2" the copy followed by the clearing would wipe the piece, so such a move is accepted
  // with nothing done.
  if (from != to) {
    m_board[to] = m_board[from];
    m_board[from] = EPiece::kEmpty;
  }
  return true;
}

void CSetupEdit::SetCastling(bool on) {
  m_whiteKingSide = m_whiteQueenSide = m_blackKingSide = m_blackQueenSide = on;
}

// The side to move and the half-move text keep their values, here and in Standard.
void CSetupEdit::Clear() {
  std::memset(m_board, 0, sizeof m_board);
  SetCastling(false);
  m_fullMoveText = "1";
  m_enPassantText.clear();
}

void CSetupEdit::Standard() {
  std::memcpy(m_board, CPosition::kStandardBoard, sizeof m_board);
  SetCastling(true);
  m_fullMoveText = "1";
  m_enPassantText.clear();
}

void CSetupEdit::Reset() { Restore(m_initial); }

// The four rights are told apart only by their place in the array, so Restore must read them in
// the order used here. The model and the drag are not among the values, and Reset leaves them as
// they are.
CSetupEdit::Values CSetupEdit::Save() const {
  Values values{};
  std::memcpy(values.board, m_board, sizeof m_board);
  values.side = m_side;
  values.castling[0] = m_whiteKingSide;
  values.castling[1] = m_whiteQueenSide;
  values.castling[2] = m_blackKingSide;
  values.castling[3] = m_blackQueenSide;
  values.enPassant = m_enPassantText;
  values.fullMove = m_fullMoveText;
  values.halfMove = m_halfMoveText;
  return values;
}

void CSetupEdit::Restore(const Values& values) {
  std::memcpy(m_board, values.board, sizeof m_board);
  m_side = values.side;
  m_whiteKingSide = values.castling[0];
  m_whiteQueenSide = values.castling[1];
  m_blackKingSide = values.castling[2];
  m_blackQueenSide = values.castling[3];
  m_enPassantText = values.enPassant;
  m_fullMoveText = values.fullMove;
  m_halfMoveText = values.halfMove;
}

bool CSetupEdit::Build(CPosition& out, std::string* message) const {
  auto refuse = [message](const std::string& text) {
    if (message) *message = text;
    return false;
  };
  int fullMove = 0;
  int halfMove = 0;
  if (!ReadNumber(m_fullMoveText, 1, kMaxFullMove, &fullMove)) return refuse(StringText(kStrSetupFullMove));
  if (!ReadNumber(m_halfMoveText, 0, kMaxHalfMove, &halfMove)) return refuse(StringText(kStrSetupHalfMove));
  if (m_enPassantText.size() > 2) return refuse(StringText(kStrSetupEnPassantText));

  // The values go through the strict FEN reader, as a FEN tag would.
  CPosition typed;
  typed.SetBoard(m_board);
  typed.SetSideToMove(m_side);
  typed.m_castling.ClearAll();
  typed.m_castling.m_whiteKingSide = m_whiteKingSide;
  typed.m_castling.m_whiteQueenSide = m_whiteQueenSide;
  typed.m_castling.m_blackKingSide = m_blackKingSide;
  typed.m_castling.m_blackQueenSide = m_blackQueenSide;
  typed.m_castling.SetEnPassantFromText(m_enPassantText);
  typed.m_halfMoveClock = halfMove;
  // Plies count from 0 at White's first move: move 1 gives 0 for White and 1 for Black, move 10
  // gives 18 and 19.
  typed.m_ply = 2 * fullMove - (m_side == EColour::kBlack ? 1 : 2);
  CPosition position;
  // The board and rights checked below are the ones read back from the FEN, and the same ones are
  // handed to out.
  const int fenCode = position.ReadFenTag(typed.WriteFen());
  if (fenCode != 0) return refuse(CPosition::FenTagMessage(fenCode));

  const EPiece* board = position.m_board;
  if (CountOf(board, EPiece::kWhiteKing) != 1 || CountOf(board, EPiece::kBlackKing) != 1) {
    return refuse(StringText(kStrSetupKings));
  }
  for (const EColour colour : {EColour::kWhite, EColour::kBlack}) {
    int pieces = 0;
    for (int s = 0; s < 64; ++s) pieces += board[s] != EPiece::kEmpty && ColourOf(board[s]) == colour;
    if (pieces > 16 || CountOf(board, PieceOf(EPieceKind::kPawn, colour)) > 8) {
      return refuse(StringText(kStrSetupTooMany));
    }
  }
  for (int file = 0; file < 8; ++file) {
    for (int square : {file, 56 + file}) {
      if (KindOf(board[square]) == EPieceKind::kPawn) return refuse(StringText(kStrSetupPawnRank));
    }
  }
  const CCastlingState& rights = position.m_castling;
  const bool whiteKingHome = board[kE1] == EPiece::kWhiteKing;
  const bool blackKingHome = board[kE8] == EPiece::kBlackKing;
  if ((rights.m_whiteKingSide && !(whiteKingHome && board[kH1] == EPiece::kWhiteRook)) ||
      (rights.m_whiteQueenSide && !(whiteKingHome && board[kA1] == EPiece::kWhiteRook)) ||
      (rights.m_blackKingSide && !(blackKingHome && board[kH8] == EPiece::kBlackRook)) ||
      (rights.m_blackQueenSide && !(blackKingHome && board[kA8] == EPiece::kBlackRook))) {
    return refuse(StringText(kStrSetupCastling));
  }
  const int ep = rights.m_enPassant;
  // A typed text that yielded no square also comes in here and is refused through rankFits. That
  // test stands first in the condition, so a negative ep never indexes the board.
  if (!m_enPassantText.empty() || ep >= 0) {
    // The pawn that just made a double step stands in front of the square,
    // seen from the side to move, and both squares it crossed are empty.
    const bool whiteToMove = m_side == EColour::kWhite;
    // Squares count from a8 = 0, so 8 more is one rank down. With White to move and e6 (20) given,
    // the black pawn must be on e5 (28), and e6 and e7 (12) must be empty.
    const int pawnSquare = ep + (whiteToMove ? 8 : -8);
    const int originSquare = ep + (whiteToMove ? -8 : 8);
    const bool rankFits = ep >= 0 && RankIndex(ep) == (whiteToMove ? 5 : 2);
    if (!rankFits || board[pawnSquare] != (whiteToMove ? EPiece::kBlackPawn : EPiece::kWhitePawn) ||
        board[ep] != EPiece::kEmpty || board[originSquare] != EPiece::kEmpty) {
      return refuse(StringText(kStrSetupEnPassant));
    }
  }
  CMoveGen moveGen;
  const int status = moveGen.Status(board, m_side, position.m_castling);
  if (status == kStatusCheck || status == kStatusCheckmate) return refuse(StringText(kStrSetupOpponentInCheck));

  out.SetBoard(position.m_board);
  out.SetSideToMove(position.m_sideToMove);
  out.m_castling = position.m_castling;
  out.m_halfMoveClock = position.m_halfMoveClock;
  out.m_ply = position.m_ply;
  return true;
}

}  // namespace tarvolen
