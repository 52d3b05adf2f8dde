#pragma once

#include "library/gamelistcolumns.h"

namespace tarvolen {

// The sort direction of each list column (1 ascending, -1 descending): a
// click sorts with the column's direction and then flips it.
class CSortDirections {
 public:
  CSortDirections() {
    for (int& d : m_direction) d = 1;
  }
  int Direction(int columnId) const { return Valid(columnId) ? m_direction[columnId] : 1; }
  // The direction to sort with now; the next click on the column reverses it.
  int TakeAndFlip(int columnId) {
    if (!Valid(columnId)) return 1;
    const int direction = m_direction[columnId];
    m_direction[columnId] = -direction;
    return direction;
  }

 private:
  static bool Valid(int id) { return id >= 0 && id < kColumnIdCount; }
  int m_direction[kColumnIdCount];
};

}  // namespace tarvolen
