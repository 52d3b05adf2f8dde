/*
 * Converts between piece codes and the configurable letters of move text, and turns a status into
 * its closing mark, reading only the notation's own fields.
 */
#include "chess/notation.h"

#include <string>

#include "chess/chessdefs.h"

namespace tarvolen {

char CNotation::LetterOfPiece(EPiece piece, bool standardLetters) const {
  switch (KindOf(piece)) {
    case EPieceKind::kKing: return standardLetters ? 'K' : m_king;
    case EPieceKind::kQueen: return standardLetters ? 'Q' : m_queen;
    case EPieceKind::kRook: return standardLetters ? 'R' : m_rook;
    case EPieceKind::kBishop: return standardLetters ? 'B' : m_bishop;
    case EPieceKind::kKnight: return standardLetters ? 'N' : m_knight;
    default: return 0;
  }
}

// The first match wins in the order king to knight, so a letter configured for two pieces means
// the earlier one. Case matters. With m_knight set to 'S', a typed 'S' gives 'N', and a typed 'N'
// still passes through as 'N' unless another piece uses it.
char CNotation::StandardLetter(char typed) const {
  if (typed == m_king) return 'K';
  if (typed == m_queen) return 'Q';
  if (typed == m_rook) return 'R';
  if (typed == m_bishop) return 'B';
  if (typed == m_knight) return 'N';
  return typed;
}

std::string CNotation::StatusSuffix(int status) const {
  switch (status) {
    // The check mark is a single char, so it is built into a one-character string; the other two
    // marks are strings and may have any length.
    case kStatusCheck: return std::string(1, m_check);
    case kStatusCheckmate: return m_checkmate;
    case kStatusStalemate: return m_stalemate;
    default: return {};
  }
}

}  // namespace tarvolen
