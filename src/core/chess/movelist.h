#pragma once

#include <cstdint>
#include <vector>

#include "chess/chessdefs.h"

namespace tarvolen {

// One legal move: origin, destination and, for a pawn reaching the last
// rank, the piece it becomes (empty otherwise).
struct CMove {
  int8_t m_from;
  int8_t m_to;
  EPiece m_promotion;
};

// The legal moves of a position, in origin-square order and for each piece
// in the generator's order; a promotion is four moves (queen, rook, bishop,
// knight). Fixed storage: no piece has more than 28 destinations, so 64 of
// them can never overflow it.
class CMoveList {
 public:
  static constexpr int kCapacity = 64 * 28;

  void Clear() { m_count = 0; }
  void Add(int from, int to, EPiece promotion) {
    m_moves[m_count++] = {static_cast<int8_t>(from), static_cast<int8_t>(to), promotion};
  }

  int Size() const { return m_count; }
  bool Empty() const { return m_count == 0; }
  const CMove& operator[](int index) const { return m_moves[index]; }
  const CMove* begin() const { return m_moves; }
  const CMove* end() const { return m_moves + m_count; }

  // Whether any move goes from one square to the other, whatever it promotes to.
  bool Contains(int from, int to) const {
    for (int i = 0; i < m_count; ++i) {
      if (m_moves[i].m_from == from && m_moves[i].m_to == to) return true;
    }
    return false;
  }
  // The destinations of the moves from a square, each once, in list order.
  std::vector<int> TargetsFrom(int from) const {
    std::vector<int> targets;
    for (int i = 0; i < m_count; ++i) {
      // The four moves of a promotion stand together.
      if (m_moves[i].m_from == from && (targets.empty() || targets.back() != m_moves[i].m_to)) {
        targets.push_back(m_moves[i].m_to);
      }
    }
    return targets;
  }

 private:
  CMove m_moves[kCapacity];
  int m_count = 0;
};

}  // namespace tarvolen
