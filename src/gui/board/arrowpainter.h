#pragma once

#include <QColor>
#include <QPolygon>

class QPainter;

namespace tarvolen {

class CArrow;

// Draws the arrows of a position: a seven-point polygon from the centre of
// the start square (or near its edge when the arrow was drawn from a piece)
// to the centre of the target square, sized by the board size.
class CArrowPainter {
 public:
  // Diagonal arrows are measured along the diagonal: lengths shrink by this.
  static constexpr double kDiagonalFactor = 0.7072135785007072;

  // The polygon of one arrow in board coordinates.
  static QPolygon Outline(const CArrow& arrow, int sizeIndex, bool reversed);
  static void Draw(QPainter& painter, const CArrow& arrow, int sizeIndex, bool reversed, const QColor& fill,
                   const QColor& outline);
  // (x, y) after n steps in direction (a, b) by the line-stepping rule.
  static QPoint Step(QPoint from, int a, int b, int n);
};

}  // namespace tarvolen
