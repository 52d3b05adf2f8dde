#pragma once

#include <cstdint>
#include <vector>

namespace tarvolen {

class CGameNode;
class CGameRecord;

// One main-line move with the evaluation and clock its comment gives.
struct CEvalPoint {
  std::int32_t m_node = -1;
  std::int32_t m_ply = 0;
  bool m_whiteMoved = true;
  bool m_hasEval = false;
  // From White's side, clipped to +-CEvalSeries::kClip; a mate stands at
  // the edge of the side that mates.
  long m_centipawns = 0;
  // Seconds on the mover's clock after the move; -1 when not given.
  long m_clock = -1;
};

// The evaluations and clocks of a game's main line, as the evaluation
// graph and the clocks of a game window show them.
class CEvalSeries {
 public:
  static constexpr long kClip = 500;

  explicit CEvalSeries(const CGameRecord& record);

  const std::vector<CEvalPoint>& Points() const { return m_points; }
  bool HasEvals() const { return m_hasEvals; }
  bool HasClocks() const { return m_hasClocks; }
  // The point of the main-line move at the node's ply (a variation move
  // counts as the main-line move it replaces); -1 at the game start.
  int IndexAt(const CGameNode* node) const;
  // Each player's clock after the moves up to the point (-1 for the game
  // start): the last one given, or before a player's first clock, that
  // first one; -1 when the game gives none for the player.
  long WhiteClockAt(int index) const { return ClockAt(index, true); }
  long BlackClockAt(int index) const { return ClockAt(index, false); }

 private:
  long ClockAt(int index, bool white) const;

  std::vector<CEvalPoint> m_points;
  bool m_hasEvals = false;
  bool m_hasClocks = false;
};

}  // namespace tarvolen
