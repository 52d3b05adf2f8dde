/*
 * Walks a straight move with an integer error term and stores one point per step, ending one step
 * beyond the target.
 */
#include "board/movepath.h"

#include <cstdlib>

namespace tarvolen {

CMovePath::CMovePath(QPoint from, QPoint to) {
  const int dx = to.x() - from.x();
  const int dy = to.y() - from.y();
  const int sx = dx >= 0 ? 1 : -1;
  const int sy = dy >= 0 ? 1 : -1;
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  int e = 0;
  int x = from.x();
  int y = from.y();
  if (ax > ay) {
    m_points.reserve(ax + 1);
    // From (0, 0) to (4, 2) the points are (1, 0), (2, 0), (3, 1), (4, 1), (5, 2): ax + 1 rounds,
    // the last past the end.
    for (int k = 0; k <= ax; ++k) {
      e += ay;
      if (e > ax) {
        e -= ax;
        y += sy;
      }
      x += sx;
      m_points.emplace_back(x, y);
    }
  } else {
    m_points.reserve(ay + 1);
    // The shorter axis moves as soon as the error term is positive.
    for (int k = 0; k <= ay; ++k) {
      e += ax;
      if (e > 0) {
        e -= ay;
        x += sx;
      }
      y += sy;
      m_points.emplace_back(x, y);
    }
  }
}

QPoint CMovePath::At(int index) const {
  if (index < 0 || index >= Count()) return {};
  return m_points[index];
}

}  // namespace tarvolen
