#include "chess/san.h"

#include "chess/chessdefs.h"
#include "chess/notation.h"
#include "chess/position.h"

namespace tarvolen {

std::string SanMoveText(const CPosition& position, const CNotation& notation, bool standardLetters) {
  const int from = position.m_from;
  const int to = position.m_to;
  if (from >= 64 || to >= 64) return {};
  const int piece = position.m_movedPiece;
  const bool captured = position.m_capturedPiece != 0;
  std::string text;
  if (KindOf(piece) == kPawn) {
    text += FileLetter(from);
    // A pawn changing file without a capture on its destination took en passant.
    if (captured || FileIndex(from) != FileIndex(to)) {
      text += notation.m_capture;
      text += FileLetter(to);
    }
    text += RankDigit(to);
    if (RankIndex(to) == 7 || RankIndex(to) == 0) {
      text += '=';
      if (const char letter = notation.LetterOfPiece(position.m_promotionPiece, standardLetters)) text += letter;
    }
    return text;
  }
  if (KindOf(piece) == kKing) {
    if ((from == kE1 && to == kG1) || (from == kE8 && to == kG8)) return "O-O";
    if ((from == kE1 && to == kC1) || (from == kE8 && to == kC8)) return "O-O-O";
  }
  if (const char letter = notation.LetterOfPiece(piece, standardLetters)) text += letter;
  if (KindOf(piece) != kKing) {
    if (position.m_sanFileHint) {
      text += position.m_sanFileHint;
    } else if (position.m_sanRankHint) {
      text += position.m_sanRankHint;
    }
  }
  if (captured) text += notation.m_capture;
  text += FileLetter(to);
  text += RankDigit(to);
  return text;
}

}  // namespace tarvolen
