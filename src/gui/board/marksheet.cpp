/*
 * Draws small transparent pictures of board marks and keeps them for reuse. Get looks up the sheet
 * for a square size and pixel ratio, and the constructor draws it on the first request; Mark then
 * hands out its cells. The sheets belong to a static map, so callers must not delete them.
 */
#include "board/marksheet.h"

#include <QPainter>
#include <QPainterPath>

#include <map>
#include <memory>
#include <utility>

#include "app/boardstyle.h"

namespace tarvolen {

const CMarkSheet* CMarkSheet::Get(int sizeIndex, qreal devicePixelRatio) {
  if (CBoardStyle::SquarePixels(sizeIndex) <= 0) return nullptr;
  if (devicePixelRatio <= 0.0) devicePixelRatio = 1.0;
  static std::map<std::pair<int, int>, std::unique_ptr<CMarkSheet>> sheets;
  // Whole hundredths make a steady key: 1.25 becomes 125, and 1.251 shares that sheet.
  const std::pair<int, int> key{sizeIndex, qRound(devicePixelRatio * 100)};
  auto found = sheets.find(key);
  if (found == sheets.end()) {
    found = sheets.emplace(key, std::unique_ptr<CMarkSheet>(new CMarkSheet(sizeIndex, devicePixelRatio))).first;
  }
  return found->second.get();
}

const QImage& CMarkSheet::Mark(Cell cell) const {
  // Sizes other than 1 have two cells, so a higher cell yields m_none there.
  if (cell < 0 || cell >= m_cellCount) return m_none;
  return m_cells[cell];
}

CMarkSheet::CMarkSheet(int sizeIndex, qreal devicePixelRatio) : m_square(CBoardStyle::SquarePixels(sizeIndex)) {
  const int pixels = std::max(1, qRound(m_square * devicePixelRatio));
  m_cellCount = sizeIndex == 1 ? 4 : 2;
  for (int cell = 0; cell < m_cellCount; ++cell) {
    m_cells[cell] = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    m_cells[cell].fill(Qt::transparent);
  }
  const qreal s = m_square;
  // Thick enough to read over any piece, thin enough not to hide it.
  const qreal weight = std::max(1.5, s / 12.0);
  {
    QPainter painter(&m_cells[kCross]);
    painter.setRenderHint(QPainter::Antialiasing);
    // The image carries no ratio of its own until the end of the constructor, so the painter is
    // scaled by hand; setting the ratio before drawing would scale twice.
    painter.scale(devicePixelRatio, devicePixelRatio);
    painter.setPen(QPen(Qt::black, weight, Qt::SolidLine, Qt::RoundCap));
    const qreal inset = s * 0.18;
    painter.drawLine(QPointF(inset, inset), QPointF(s - inset, s - inset));
    painter.drawLine(QPointF(s - inset, inset), QPointF(inset, s - inset));
  }
  {
    QPainter painter(&m_cells[kDisc]);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(devicePixelRatio, devicePixelRatio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.2, s * 0.2);
  }
  if (m_cellCount == 4) {
    QPainter painter(&m_cells[kFrame]);
    painter.scale(devicePixelRatio, devicePixelRatio);
    // A zero-width pen draws one device pixel at any scale. The s - 1 below keeps the far edges in
    // the image: at ratio 1 and 34 pixels they fall on 33.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(QRectF(0, 0, s - 1, s - 1));
  }
  for (int cell = 0; cell < m_cellCount; ++cell) m_cells[cell].setDevicePixelRatio(devicePixelRatio);
}

}  // namespace tarvolen
