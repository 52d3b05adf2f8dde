#pragma once

#include <QPoint>
#include <vector>

namespace tarvolen {

// The corners a moving piece passes on its way from one square to another:
// one point per pixel along the longer axis, the shorter one following by
// the line-stepping rule. Point k lies k + 1 steps from the start, so the
// point before the last is the end corner along the longer axis.
class CMovePath {
 public:
  CMovePath() = default;
  CMovePath(QPoint from, QPoint to);

  int Count() const { return static_cast<int>(m_points.size()); }
  // (0, 0) for an index outside the path.
  QPoint At(int index) const;

 private:
  std::vector<QPoint> m_points;
};

}  // namespace tarvolen
