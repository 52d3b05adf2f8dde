#pragma once

#include <array>

#include "chess/arrow.h"

namespace tarvolen {

// The outline of an arrow on a board: seven points from the tip round the
// head and the shaft, in pixels of a board whose top-left corner is 0,0
// (plus the arrow's own offsets). Head and shaft sizes come from the board
// size, not from the arrow.
class CArrowGeometry {
 public:
  struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
  };
  using Outline = std::array<Point, 7>;

  static constexpr int kSizeCount = 7;
  static constexpr int kSquareSize[kSizeCount] = {21, 32, 34, 40, 50, 64, 80};
  static constexpr int kHeadLength[kSizeCount] = {6, 9, 9, 15, 15, 20, 24};
  static constexpr int kShaftHalfWidth[kSizeCount] = {2, 3, 3, 5, 5, 7, 8};
  static constexpr int kHeadExtra[kSizeCount] = {2, 3, 3, 5, 5, 7, 8};
  static constexpr int kStartInset[kSizeCount] = {1, 2, 3, 3, 3, 4, 5};
  // Diagonal factor of a surface with square pixels.
  static constexpr double kSquarePixelFactor = 0.7072135785007072;

  // The outline at a board size index (0..6), on a board shown from Black's
  // side when reversed. An arrow with a start piece starts near the edge of
  // its square instead of its centre. The factor is the vertical over the
  // horizontal resolution times kSquarePixelFactor.
  static Outline Compute(const CArrow& arrow, int sizeIndex, bool reversed,
                         double factor = kSquarePixelFactor);

  // The line-stepping walk of n steps from p in direction (a, b).
  static Point Step(Point p, int a, int b, int n);
};

}  // namespace tarvolen
