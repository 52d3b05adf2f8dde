#pragma once

#include <QPoint>
#include <QRect>

namespace tarvolen {

// Where the squares of a board lie. Display cells run row by row from the
// top left; on a reversed board cell d shows square 63 - d, so the mapping
// is its own inverse.
class CBoardGeometry {
 public:
  static constexpr int SquareToCell(int square, bool reversed) { return reversed ? 63 - square : square; }
  static constexpr int CellToSquare(int cell, bool reversed) { return reversed ? 63 - cell : cell; }
  static constexpr bool IsDarkCell(int cell) { return (cell / 8 + cell % 8) % 2 == 1; }

  // Rectangle of a cell for square edge s.
  static QRect CellRect(int cell, int s) { return QRect((cell % 8) * s, (cell / 8) * s, s, s); }
  static QPoint CellCorner(int cell, int s) { return QPoint((cell % 8) * s, (cell / 8) * s); }

  // The square under a point. Points beyond the board count as the nearest
  // edge square, so a point just below the last row is in the last row.
  static int HitTest(QPoint point, int s, bool reversed);
};

}  // namespace tarvolen
