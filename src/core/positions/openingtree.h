#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "positions/positionsearch.h"

namespace tarvolen {

class CNotation;
class CPosition;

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

// The moves the games of a position search played from that position, most
// played first (then by their text), written as SAN with the given letters.
class COpeningTree {
 public:
  static std::vector<CTreeMove> Build(const std::vector<CPositionMatch>& matches, const CPosition& position,
                                      const CNotation& notation, bool standardLetters);
};

}  // namespace tarvolen
