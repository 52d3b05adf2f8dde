/*
 * Computes the seven corners of an arrow in board pixels. Compute finds the centres of the two
 * squares and, when a piece stands on the first, moves the start toward the edge of that square.
 * Arrows along a rank or file are then plain sums with a unit vector, while slanted ones are
 * walked pixel by pixel with Step, after their lengths have been scaled.
 */
#include "edit/arrowgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvolen {
namespace {

using Point = CArrowGeometry::Point;

int Sign(int v) { return v < 0 ? -1 : 1; }

Point CentreOf(int square, bool reversed, int size, const CArrow& arrow) {
  const int cell = reversed ? 63 - square : square;
  const int half = size / 2;
  return {arrow.m_xOffset + (cell % 8) * size + half, arrow.m_yOffset + (cell / 8) * size + half};
}

// A walk from p toward q that stops when x or y has moved by d, or at q.
Point Inset(Point p, Point q, int d) {
  const int a = q.x - p.x;
  const int b = q.y - p.y;
  const int length = std::max(std::abs(a), std::abs(b));
  Point walked = p;
  for (int i = 1; i <= length; ++i) {
    walked = CArrowGeometry::Step(p, a, b, i);
    if (std::abs(walked.x - p.x) >= d || std::abs(walked.y - p.y) >= d) return walked;
  }
  return p;
}

}  // namespace

Point CArrowGeometry::Step(Point p, int a, int b, int n) {
  const int sx = Sign(a);
  const int sy = Sign(b);
  const int ax = std::abs(a);
  const int by = std::abs(b);
  int error = 0;
  for (int i = 0; i < n; ++i) {
    // The shorter axis moves only when the collected remainder spills over: with (3, 1), four
    // steps from 0,0 reach 4,1. The steep branch tests against 0 instead and so moves sideways
    // sooner: with (1, 2), three steps reach 2,3.
    if (by < ax) {
      error += by;
      if (error > ax) {
        p.y += sy;
        error -= ax;
      }
      p.x += sx;
    } else {
      error += ax;
      p.y += sy;
      if (error > 0) {
        p.x += sx;
        error -= by;
      }
    }
  }
  return p;
}

CArrowGeometry::Outline CArrowGeometry::Compute(const CArrow& arrow, int sizeIndex, bool reversed,
                                                double factor) {
  if (sizeIndex < 0 || sizeIndex >= kSizeCount) sizeIndex = 1;
  const int size = kSquareSize[sizeIndex];
  const int h = kHeadLength[sizeIndex];
  const int w = kShaftHalfWidth[sizeIndex];
  const int e = kHeadExtra[sizeIndex];
  // At size index 1 this is 32 / 2 - 2 = 14 pixels, two short of the square's edge.
  const int d = size / 2 - kStartInset[sizeIndex];
  Point from = CentreOf(arrow.m_from, reversed, size, arrow);
  const Point tip = CentreOf(arrow.m_to, reversed, size, arrow);
  const bool straight = from.x == tip.x || from.y == tip.y;

  if (arrow.m_startPiece != 0) {
    if (straight) {
      if (from.x == tip.x) {
        from.y += tip.y < from.y ? -d : d;
      } else {
        from.x += tip.x < from.x ? -d : d;
      }
    } else {
      from = Inset(from, tip, d);
    }
  }

  Outline points;
  if (straight) {
    // Unit vector along the axis, from the start to the tip, and one side.
    const int ux = tip.x == from.x ? 0 : (tip.x > from.x ? 1 : -1);
    const int uy = tip.y == from.y ? 0 : (tip.y > from.y ? 1 : -1);
    // The direction turned by a quarter. The slanted case turns its own the same way, to (-dy,
    // dx), so points 1 to 3 lie on the same side of the shaft in both.
    const int sx = -uy;
    const int sy = ux;
    const Point base{tip.x - ux * h, tip.y - uy * h};
    points[0] = tip;
    points[1] = {base.x + sx * (w + e), base.y + sy * (w + e)};
    points[2] = {base.x + sx * w, base.y + sy * w};
    points[3] = {from.x + sx * w, from.y + sy * w};
    points[4] = {from.x - sx * w, from.y - sy * w};
    points[5] = {base.x - sx * w, base.y - sy * w};
    points[6] = {base.x - sx * (w + e), base.y - sy * (w + e)};
    return points;
  }
  const int dx = tip.x - from.x;
  const int dy = tip.y - from.y;
  const bool diagonal = std::abs(dx) == std::abs(dy);
  // A step on a diagonal moves a pixel on both axes, so lengths shrink by the factor. At size
  // index 1 the head of 9 becomes 6.36, rounded down to 6 on a true diagonal and up to 7 on other
  // slants.
  const int hk = diagonal ? static_cast<int>(std::floor(h * factor)) : static_cast<int>(std::ceil(h * factor));
  int wk = diagonal ? static_cast<int>(std::floor(w * factor)) : static_cast<int>(std::ceil(w * factor));
  if (sizeIndex == 0) --wk;
  const Point base = Step(tip, -dx, -dy, hk + 1);
  points[0] = tip;
  points[1] = Step(base, -dy, dx, wk + e + 1);
  points[2] = Step(base, -dy, dx, wk + 1);
  points[3] = Step(from, -dy, dx, wk + 1);
  points[4] = Step(from, dy, -dx, wk + 1);
  points[5] = Step(base, dy, -dx, wk + 1);
  points[6] = Step(base, dy, -dx, wk + e + 1);
  return points;
}

}  // namespace tarvolen
