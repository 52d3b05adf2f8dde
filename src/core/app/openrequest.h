#pragma once

#include <memory>
#include <string>

#include "pgn/gameheader.h"

namespace tarvolen {

// What the application hands to the next game document it creates: an empty
// game, or one game of a file with the list entry's tags and offset.
class COpenRequest {
 public:
  enum Kind { kNewGame = 0, kFromList = 1 };
  // Which side is shown at the bottom of the board when the game opens.
  enum OpenAs {
    kOpenAsWhite = 0,
    kOpenAsBlack = 1,
    kOpenAsBlackWhenBlackWon = 2,   // Black at the bottom when the result is "0-1"
    kOpenAsSideToMove = 3,          // the side to move at the game's start
    kOpenAsBlackWhenWhiteWon = 4    // Black at the bottom when the result is "1-0"
  };

  COpenRequest();

  // Back to a new empty game; the header is replaced by a fresh one.
  void Reset();

  int m_libraryFlag = 0;
  int m_kind = kNewGame;
  std::string m_path;
  std::unique_ptr<CGameHeader> m_header;
  int m_openAs = kOpenAsWhite;
  int m_solitaire = 0;
  // The main-line ply the game opens at, from a position search; -1 opens
  // it as usual.
  int m_goToPly = -1;
};

}  // namespace tarvolen
