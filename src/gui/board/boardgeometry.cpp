#include "board/boardgeometry.h"

#include <algorithm>

namespace tarvolen {

int CBoardGeometry::HitTest(QPoint point, int s, bool reversed) {
  if (s <= 0) return 0;
  // Division first: a negative coordinate must not round towards the board.
  const int column = std::clamp(point.x() < 0 ? -1 : point.x() / s, 0, 7);
  const int row = std::clamp(point.y() < 0 ? -1 : point.y() / s, 0, 7);
  return CellToSquare(column + 8 * row, reversed);
}

}  // namespace tarvolen
