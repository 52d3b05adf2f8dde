#pragma once

#include <cstdint>
#include <vector>

#include "positions/movefile.h"
#include "positions/treemove.h"

namespace tarvolen {

// The moves the games of a position played next and how those games ended,
// counted game by game as a search finds them: a tree of a position most
// games reach then needs no list of every game.
class CMoveTally {
 public:
  CMoveTally();

  // A game that stands in the position and plays move next
  // (CPackedMove::kNoMove when it ends there).
  void Add(uint16_t move, EGameResult result);
  // Adds the counts of another tally (another part of the same search).
  void Merge(const CMoveTally& other);

  // The games that reach the position, those that end there included.
  int Games() const { return m_games; }
  // The moves in the order they were first counted, without their text.
  const std::vector<CTreeMove>& Moves() const { return m_moves; }

 private:
  CTreeMove& EntryOf(uint16_t move);

  // By move (CPackedMove::MoveOnly): its index in m_moves plus one, 0 while
  // not yet counted.
  std::vector<uint16_t> m_slots;
  std::vector<CTreeMove> m_moves;
  int m_games = 0;
};

}  // namespace tarvolen
