#pragma once

#include <cstdint>
#include <string>

#include "chess/chessdefs.h"

namespace tarvolen {

// One move played from a position, with how the games that played it ended.
struct CTreeMove {
  uint16_t m_move = 0;
  std::string m_san;
  int m_games = 0;
  int m_whiteWins = 0;
  int m_draws = 0;
  int m_blackWins = 0;

  // The mover's score in per cent over the games with a result; -1 when
  // none has one.
  int MoverScorePercent(EColour mover) const;
  int From() const;
  int To() const;
  // The piece a pawn becomes with its colour, empty for none.
  EPiece Promotion(EColour mover) const;
};

}  // namespace tarvolen
