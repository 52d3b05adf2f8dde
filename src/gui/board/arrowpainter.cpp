/*
 * Turns the points computed for an arrow into a polygon and paints it. Outline answers unusable
 * input with an empty polygon, which Draw takes as nothing to draw.
 */
#include "board/arrowpainter.h"

#include <QPainter>

#include "chess/arrow.h"
#include "edit/arrowgeometry.h"

namespace tarvolen {

QPolygon CArrowPainter::Outline(const CArrow& arrow, int sizeIndex, bool reversed) {
  if (sizeIndex < 0 || sizeIndex >= CArrowGeometry::kSizeCount) return {};
  // Squares run from 0 to 63. An arrow from a square to itself has no direction and is dropped
  // too.
  if (arrow.m_from < 0 || arrow.m_from > 63 || arrow.m_to < 0 || arrow.m_to > 63 || arrow.m_from == arrow.m_to) {
    return {};
  }
  QPolygon polygon;
  for (const CArrowGeometry::Point& point : CArrowGeometry::Compute(arrow, sizeIndex, reversed)) {
    polygon << QPoint(point.x, point.y);
  }
  return polygon;
}

void CArrowPainter::Draw(QPainter& painter, const CArrow& arrow, int sizeIndex, bool reversed, const QColor& fill,
                         const QColor& outline) {
  const QPolygon polygon = Outline(arrow, sizeIndex, reversed);
  if (polygon.isEmpty()) return;
  // Saving and restoring keeps the pen, brush and render hint from leaking into the caller's later
  // drawing.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(fill);
  painter.drawPolygon(polygon);
  painter.restore();
}

}  // namespace tarvolen
