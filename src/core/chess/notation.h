#pragma once

#include <string>

#include "chess/chessdefs.h"

namespace tarvolen {

// The letters and marks used to write moves. The piece letters may be
// changed by the user (for example to another language's); writers of
// standard PGN ask for the English ones.
class CNotation {
 public:
  char m_king = 'K';
  char m_queen = 'Q';
  char m_rook = 'R';
  char m_bishop = 'B';
  char m_knight = 'N';
  // Used by the set-up keyboard commands only; never in move text.
  char m_pawn = 'P';
  // Stored and edited, used nowhere else.
  char m_white = 'W';
  char m_black = 'B';
  char m_capture = 'x';
  char m_check = '+';
  std::string m_checkmate = "#";
  std::string m_stalemate = "~";

  // The letter of a king, queen, rook, bishop or knight of either colour;
  // 0 for a pawn or an empty square.
  char LetterOfPiece(EPiece piece, bool standardLetters) const;
  // A typed character equal to a configured piece letter becomes the
  // English letter; anything else passes through.
  char StandardLetter(char typed) const;
  // The mark for a status: check, checkmate, stalemate, nothing for 0.
  std::string StatusSuffix(int status) const;
};

}  // namespace tarvolen
