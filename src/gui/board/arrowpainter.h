#pragma once

#include <QColor>
#include <QPolygon>

class QPainter;

namespace tarvolen {

class CArrow;

// Draws the arrows of a position: the outline the core computes for the
// board size, filled and edged in the given colours.
class CArrowPainter {
 public:
  // The polygon of one arrow in board coordinates.
  static QPolygon Outline(const CArrow& arrow, int sizeIndex, bool reversed);
  static void Draw(QPainter& painter, const CArrow& arrow, int sizeIndex, bool reversed, const QColor& fill,
                   const QColor& outline);
};

}  // namespace tarvolen
