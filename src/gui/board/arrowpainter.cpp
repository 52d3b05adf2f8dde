#include "board/arrowpainter.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

#include "app/boardstyle.h"
#include "board/boardgeometry.h"
#include "chess/arrow.h"

namespace tarvolen {

namespace {

struct ArrowSize {
  int headLength;
  int shaftHalfWidth;
  int headExtra;
  int startInset;
};

constexpr ArrowSize kArrowSizes[CBoardStyle::kSizeCount] = {
    {6, 2, 2, 1}, {9, 3, 3, 2}, {9, 3, 3, 3}, {15, 5, 5, 3}, {15, 5, 5, 3}, {20, 7, 7, 4}, {24, 8, 8, 5},
};

int Sign(int value) { return value < 0 ? -1 : 1; }

QPoint CellCentre(int square, int s, bool reversed, const CArrow& arrow) {
  const QPoint corner = CBoardGeometry::CellCorner(CBoardGeometry::SquareToCell(square, reversed), s);
  return corner + QPoint(s / 2 + arrow.m_xOffset, s / 2 + arrow.m_yOffset);
}

// The start moved towards the target by d pixels along the longer axis;
// the start itself when the line is shorter than that.
QPoint InsetStart(QPoint start, QPoint tip, int d) {
  const int dx = tip.x() - start.x();
  const int dy = tip.y() - start.y();
  if (dx == 0 || dy == 0) return start + QPoint(dx == 0 ? 0 : Sign(dx) * d, dy == 0 ? 0 : Sign(dy) * d);
  const int length = std::max(std::abs(dx), std::abs(dy));
  for (int n = 1; n <= length; ++n) {
    const QPoint at = CArrowPainter::Step(start, dx, dy, n);
    if (std::abs(at.x() - start.x()) >= d || std::abs(at.y() - start.y()) >= d) return at;
  }
  return start;
}

}  // namespace

QPoint CArrowPainter::Step(QPoint from, int a, int b, int n) {
  const int sx = Sign(a);
  const int sy = Sign(b);
  const int ax = std::abs(a);
  const int ay = std::abs(b);
  int x = from.x();
  int y = from.y();
  int e = 0;
  for (int k = 0; k < n; ++k) {
    if (ay < ax) {
      e += ay;
      if (e > ax) {
        e -= ax;
        y += sy;
      }
      x += sx;
    } else {
      e += ax;
      y += sy;
      if (e > 0) {
        x += sx;
        e -= ay;
      }
    }
  }
  return {x, y};
}

QPolygon CArrowPainter::Outline(const CArrow& arrow, int sizeIndex, bool reversed) {
  const int s = CBoardStyle::SquarePixels(sizeIndex);
  if (s <= 0 || arrow.m_from < 0 || arrow.m_from > 63 || arrow.m_to < 0 || arrow.m_to > 63) return {};
  const ArrowSize& size = kArrowSizes[sizeIndex];
  const int h = size.headLength;
  const int w = size.shaftHalfWidth;
  const int e = size.headExtra;
  const QPoint tip = CellCentre(arrow.m_to, s, reversed, arrow);
  QPoint start = CellCentre(arrow.m_from, s, reversed, arrow);
  const int dx = tip.x() - start.x();
  const int dy = tip.y() - start.y();
  if (dx == 0 && dy == 0) return {};
  if (arrow.m_startPiece != 0) start = InsetStart(start, tip, s / 2 - size.startInset);

  if (dx == 0 || dy == 0) {
    const QPoint axis(dx == 0 ? 0 : Sign(dx), dy == 0 ? 0 : Sign(dy));
    const QPoint side(-axis.y(), axis.x());
    const QPoint base = tip - axis * h;
    return QPolygon({tip, base + side * (w + e), base + side * w, start + side * w, start - side * w,
                     base - side * w, base - side * (w + e)});
  }
  const bool diagonal = std::abs(dx) == std::abs(dy);
  const double hk = h * kDiagonalFactor;
  const double wk = w * kDiagonalFactor;
  const int hs = static_cast<int>(diagonal ? std::floor(hk) : std::ceil(hk));
  int ws = static_cast<int>(diagonal ? std::floor(wk) : std::ceil(wk));
  if (sizeIndex == 0) ws -= 1;
  const QPoint base = Step(tip, -dx, -dy, hs + 1);
  return QPolygon({tip, Step(base, -dy, dx, ws + e + 1), Step(base, -dy, dx, ws + 1), Step(start, -dy, dx, ws + 1),
                   Step(start, dy, -dx, ws + 1), Step(base, dy, -dx, ws + 1), Step(base, dy, -dx, ws + e + 1)});
}

void CArrowPainter::Draw(QPainter& painter, const CArrow& arrow, int sizeIndex, bool reversed, const QColor& fill,
                         const QColor& outline) {
  const QPolygon polygon = Outline(arrow, sizeIndex, reversed);
  if (polygon.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(fill);
  painter.drawPolygon(polygon);
  painter.restore();
}

}  // namespace tarvolen
