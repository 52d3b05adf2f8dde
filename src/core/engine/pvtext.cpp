/*
 * Turns the move tokens of an engine's variation into numbered standard notation, playing them out
 * on a board. VariationText passes each token to PlayEngineMove and uses the resulting position
 * for the next one, since a move can only be read and named in its own position. PlayEngineMove
 * tries coordinates first and short algebraic notation second; both ways end in the same legality
 * test. No state is kept between calls.
 */
#include "engine/pvtext.h"

#include <cctype>

#include "base/asciicase.h"
#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"

namespace tarvolen {
namespace {

// Lower case is accepted for promotions such as "e7e8q". For a leading letter the callers must
// first check that it is upper case, or the file b would be read as a bishop.
EPieceKind PieceKindOfLetter(char letter) {
  switch (UpperAscii(letter)) {
    case 'N': return EPieceKind::kKnight;
    case 'B': return EPieceKind::kBishop;
    case 'R': return EPieceKind::kRook;
    case 'Q': return EPieceKind::kQueen;
    case 'K': return EPieceKind::kKing;
    default: return EPieceKind::kNone;
  }
}

bool IsSquareAt(std::string_view text, std::size_t i) {
  return i + 1 < text.size() && IsFileLetter(text[i]) && IsRankDigit(text[i + 1]);
}

// Does no checking of its own; IsSquareAt must have succeeded for the same index.
int SquareOf(std::string_view text, std::size_t i) { return SquareAt(text[i] - 'a', text[i + 1] - '1'); }

std::string_view StripMarks(std::string_view token) {
  while (!token.empty() && (token.back() == '+' || token.back() == '#' || token.back() == '!' ||
                            token.back() == '?')) {
    token.remove_suffix(1);
  }
  return token;
}

// True for "12." and "12...", false for a bare "12", for "0-0" and for "1.e4", where text follows
// the dots.
bool IsMoveNumber(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
  if (i == 0 || i == token.size()) return false;
  while (i < token.size() && token[i] == '.') ++i;
  return i == token.size();
}

// From and to squares (and promotion kind) of a coordinate or long
// algebraic move; false when the text is not of that form.
bool ReadCoordinates(std::string_view token, EColour side, int& from, int& to, EPieceKind& promotionKind) {
  if (token == "O-O" || token == "0-0" || token == "O-O-O" || token == "0-0-0") {
    from = side == EColour::kWhite ? kE1 : kE8;
    // Castling is given as the king's move of two squares: three characters lead from e1 to g1,
    // five from e1 to c1. Whether it is allowed is left to the legality test in PlayEngineMove.
    to = token.size() == 3 ? from + 2 : from - 2;
    promotionKind = EPieceKind::kNone;
    return true;
  }
  std::size_t i = 0;
  // Only a capital names a piece, so "b1c3" starts with a square and "Bf1c4" with a bishop.
  if (i < token.size() && std::isupper(static_cast<unsigned char>(token[i]))) {
    if (PieceKindOfLetter(token[i]) == EPieceKind::kNone) return false;
    ++i;
  }
  if (!IsSquareAt(token, i)) return false;
  from = SquareOf(token, i);
  i += 2;
  if (i < token.size() && (token[i] == '-' || token[i] == 'x' || token[i] == ':')) ++i;
  if (!IsSquareAt(token, i)) return false;
  to = SquareOf(token, i);
  i += 2;
  if (i < token.size() && token[i] == '=') ++i;
  promotionKind = EPieceKind::kNone;
  if (i < token.size()) {
    promotionKind = PieceKindOfLetter(token[i]);
    if (promotionKind == EPieceKind::kNone || promotionKind == EPieceKind::kKing) return false;
    ++i;
  }
  // Text left over means another notation, and the caller then tries the token as short algebraic.
  return i == token.size();
}

}  // namespace

// On failure next is left untouched, as the move is played into a local position first.
bool PlayEngineMove(const CPosition& position, std::string_view token, CPosition& next) {
  const EColour side = position.m_sideToMove;
  if (side != EColour::kWhite && side != EColour::kBlack) return false;
  token = StripMarks(token);
  int from = 0;
  int to = 0;
  EPieceKind promotionKind = EPieceKind::kNone;
  if (ReadCoordinates(token, side, from, to, promotionKind)) {
    const EPiece piece = position.m_board[from];
    // A named piece must be the one on the from square: "Nf1f3" fails with a rook on f1. The
    // letter O is exempt because it starts castling, not a piece name.
    if (ColourOf(piece) != side || (token.size() > 0 && std::isupper(static_cast<unsigned char>(token[0])) &&
                                    token[0] != 'O' && PieceKindOfLetter(token[0]) != KindOf(piece))) {
      return false;
    }
  } else {
    std::size_t length = 0;
    const int kind = ClassifyMoveToken(token, length);
    // The classifier must have used the whole token, so a move with unknown text behind it is
    // refused.
    if (kind == kMoveKindNone || kind == kMoveKindMalformed || length != token.size()) return false;
    CResolvedMove resolved;
    if (ResolveMoveOfKind(kind, side, position.m_board, token, resolved, position.m_castling) != EMoveResult::kOk) {
      return false;
    }
    from = resolved.m_from;
    to = resolved.m_to;
    promotionKind = IsPiece(resolved.m_promotion) ? KindOf(resolved.m_promotion) : EPieceKind::kNone;
  }
  if (from < 0 || from > 63 || to < 0 || to > 63 || !LegalMoves(position).Contains(from, to)) return false;
  const EPiece piece = position.m_board[from];
  const bool promotes = KindOf(piece) == EPieceKind::kPawn && (RankIndex(to) == 7 || RankIndex(to) == 0);
  // A pawn reaching the last rank without a named piece becomes a queen, so "e7e8" equals "e7e8q".
  // On other moves a promotion letter is ignored.
  if (promotes && promotionKind == EPieceKind::kNone) promotionKind = EPieceKind::kQueen;
  const EPiece promotion = promotes ? PieceOf(promotionKind, side) : EPiece::kEmpty;
  CMoveGen generator;
  CPosition result;
  generator.ApplyMove(result, position, side, from, to, position.m_ply + 1, promotion, position.m_castling,
                      position.m_halfMoveClock);
  next = result;
  return true;
}

std::string VariationText(const CPosition& start, const std::vector<std::string>& tokens, int* legalMoves) {
  static const CNotation kStandard;
  std::string text;
  CPosition current = start;
  int played = 0;
  for (const std::string& token : tokens) {
    if (IsMoveNumber(token)) continue;
    CPosition next;
    // Later tokens depend on this move, so the text ends here and keeps the moves played so far.
    if (!PlayEngineMove(current, token, next)) break;
    if (!text.empty()) text += ' ';
    // White's moves get a number, and so does the first move whoever makes it. Starting with Black
    // to move, the first and second moves are numbered and the third is not.
    if (next.m_lastMover == EColour::kWhite || played == 0) text += next.MoveNumberLabel() + ' ';
    text += SanMoveText(next, kStandard, true) + next.StatusSuffix(kStandard);
    current = next;
    ++played;
  }
  // Zero tells the caller that even the first move did not fit the start position; the pointer may
  // be null.
  if (legalMoves != nullptr) *legalMoves = played;
  return text;
}

// Runs of blanks count as one separator and blanks at either end add no empty word, so blank text
// gives an empty list.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace tarvolen
