#pragma once

#include <vector>

#include "score/scoreitem.h"

namespace tarvolen {

// One line of the score sheet: its items in order of creation.
class CScoreLine {
 public:
  std::vector<CScoreItem> m_items;
  // Counted from 1 in the order lines are closed.
  int m_lineNumber = 0;
  // Number of the last main-line move placed on the line, 0 when none.
  int m_moveNumber = 0;
  int m_maxHeight = 0;
  int m_maxAscent = 0;

  void Add(CScoreItem item, int ascent);
};

}  // namespace tarvolen
