/*
 * Paints a small picture of a printed page with its two text columns, scaled to fit the widget.
 * The setters store sizes in inches and ask for a repaint. No rectangle is cached: painting works
 * them all out again from the widget's size and the stored inches, so a resize needs no extra
 * handling. Lengths stay in inches until they are multiplied by Scale().
 */
#include "gamewindow/marginpreview.h"

#include <QPainter>

#include <algorithm>

namespace tarvolen {

CMarginPreview::CMarginPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MARGIN PREVIEW"));
  setMinimumSize(270, 140);
}

void CMarginPreview::SetPage(const QSizeF& inches) {
  // An empty or negative size keeps the previous page, so Scale() does not divide by zero.
  if (inches.width() > 0 && inches.height() > 0) m_page = inches;
  update();
}

void CMarginPreview::SetMargins(const std::array<double, 5>& inches) {
  m_margins = inches;
  update();
}

// Pixels per inch, the smaller of the two fits so that the whole page shows. A 270 by 140 widget
// with an 8.5 by 11 page allows 258 / 8.5 = 30.4 across and 128 / 11 = 11.6 down, so 11.6 is used.
// A widget smaller than its border gives 0.
double CMarginPreview::Scale() const {
  constexpr int kBorder = 6;
  return std::max(0.0, std::min((width() - 2 * kBorder) / m_page.width(), (height() - 2 * kBorder) / m_page.height()));
}

QRectF CMarginPreview::PageRect() const {
  const double scale = Scale();
  const QSizeF size(m_page.width() * scale, m_page.height() * scale);
  return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

// The same geometry as printing: both columns take the left column's
// width, the right one starting half a gutter right of the middle.
QRectF CMarginPreview::LeftColumnRect() const {
  const double scale = Scale();
  const QRectF page = PageRect();
  const double top = m_margins[0], bottom = m_margins[1], left = m_margins[2], gutter = m_margins[4];
  // With the default margins this is 4.25 - 0.25 - 1 = 3 inches.
  const double column = m_page.width() / 2 - gutter / 2 - left;
  return QRectF(page.left() + left * scale, page.top() + top * scale, column * scale,
                (m_page.height() - top - bottom) * scale);
}

QRectF CMarginPreview::RightColumnRect() const {
  const QRectF left = LeftColumnRect();
  // With the default margins the column starts 4.25 + 0.25 = 4.5 inches from the paper's left
  // edge.
  const double x = PageRect().left() + (m_page.width() / 2 + m_margins[4] / 2) * Scale();
  return QRectF(x, left.top(), left.width(), left.height());
}

void CMarginPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QRectF page = PageRect();
  painter.fillRect(page.translated(2, 2), Qt::darkGray);
  painter.fillRect(page, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(page);

  // Negative or oversized margins can push a column past the paper, and the clip hides that part.
  painter.setClipRect(page);
  for (const QRectF& column : {LeftColumnRect(), RightColumnRect()}) {
    // Large margins can leave a column with no size or a negative one, so there is nothing to
    // draw.
    if (column.width() <= 0 || column.height() <= 0) continue;
    // Lines of text as grey bars.
    painter.setPen(QPen(Qt::lightGray, 1));
    for (double y = column.top() + 2; y < column.bottom(); y += 4) {
      painter.drawLine(QPointF(column.left(), y), QPointF(column.right(), y));
    }
    painter.setPen(QPen(Qt::blue, 1, Qt::DotLine));
    painter.drawRect(column);
  }
}

}  // namespace tarvolen
