/*
 * Picks a colour's castling rights out of four separate flags and turns en-passant text into a
 * board square; the calls that set several rights go through the single setters.
 */
#include "chess/castlingstate.h"

#include "chess/chessdefs.h"

namespace tarvolen {

bool CCastlingState::AnyRight() const {
  return m_whiteKingSide || m_whiteQueenSide || m_blackKingSide || m_blackQueenSide;
}

// Any colour but Black, kNone included, reads White's flag.
bool CCastlingState::KingSide(EColour colour) const {
  return colour == EColour::kBlack ? m_blackKingSide != 0 : m_whiteKingSide != 0;
}

bool CCastlingState::QueenSide(EColour colour) const {
  return colour == EColour::kBlack ? m_blackQueenSide != 0 : m_whiteQueenSide != 0;
}

void CCastlingState::SetKingSide(EColour colour, bool value) {
  (colour == EColour::kBlack ? m_blackKingSide : m_whiteKingSide) = value ? 1 : 0;
}

void CCastlingState::SetQueenSide(EColour colour, bool value) {
  (colour == EColour::kBlack ? m_blackQueenSide : m_whiteQueenSide) = value ? 1 : 0;
}

void CCastlingState::SetRights(EColour colour, bool value) {
  SetKingSide(colour, value);
  SetQueenSide(colour, value);
}

// The en-passant square stays as it was.
void CCastlingState::ClearAll() {
  SetRights(EColour::kWhite, false);
  SetRights(EColour::kBlack, false);
}

int CCastlingState::EnPassantFromText(std::string_view text) {
  if (text.size() != 2 || !IsFileLetter(text[0])) return -1;
  const int file = text[0] - 'a';
  // Rows count from Black's side, so "e3" gives 40 + 4 = 44 and "e6" gives 16 + 4 = 20.
  if (text[1] == '3') return 40 + file;
  if (text[1] == '6') return 16 + file;
  return -1;
}

}  // namespace tarvolen
