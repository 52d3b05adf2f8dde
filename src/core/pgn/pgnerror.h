#pragma once

#include <cstdint>
#include <string>

#include "chess/chessdefs.h"

namespace tarvolen {

// One error met while reading a game's PGN text, with what the Error
// Details dialog shows about it. Owned by the error node of the game record.
class CPgnError {
 public:
  // Number of the error node in the game record.
  std::int32_t m_nodeKey = -1;
  // The reader's board when the error happened, squares 0 = a8 ... 63 = h1.
  EPiece m_board[64] = {};
  // "White" or "Black": the player whose move failed.
  std::string m_playerToMove;
  // Move number label of the position at the error, such as "12...".
  std::string m_moveNumber;
  // The code (a move result, or one of the reader's own codes above them)
  // and its text.
  int m_code = 0;
  std::string m_reason;
  std::string m_textInError;
  // Where the game came from: a file path, or a copy of a pasted text.
  std::string m_sourcePath;
  std::string m_sourceText;
  bool m_fromText = false;
  std::uint64_t m_gameStart = 0;
  std::uint64_t m_tokenStart = 0;
  std::uint32_t m_tokenLength = 0;
  // Offset where the game's text ends, set when the load finishes.
  std::uint64_t m_gameEnd = 0;
};

}  // namespace tarvolen
