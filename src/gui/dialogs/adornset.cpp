/*
 * Draws a strip of four tool cells and turns a mouse press into the current tool. Choose maps the
 * pressed point to a column, ToolOfCell maps the column to a tool number, and that number is kept
 * in m_tool, sent to the target widget and shown by a repaint. paintEvent uses the same ToolOfCell
 * mapping to frame the current cell, so the frame follows the number that was sent.
 */
#include "dialogs/adornset.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "board/marksheet.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

namespace tarvolen {

CAdornSet::CAdornSet(QWidget* target, QWidget* parent) : QWidget(parent), m_target(target) {
  setObjectName(QStringLiteral("3003"));
  // With 32-pixel cells this is 130 by 34: one pixel of border on each side, which is why cells
  // start at offset 1.
  setFixedSize(4 * kCell + 2, kCell + 2);
}

int CAdornSet::ToolOfCell(int column) {
  switch (column) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 17;
  }
}

void CAdornSet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const CMarkSheet* marks = CMarkSheet::Get(1, devicePixelRatioF());
  for (int column = 0; column < 4; ++column) {
    const QRect cell(column * kCell + 1, 1, kCell, kCell);
    painter.fillRect(cell, QColor(255, 255, 204));
    switch (column) {
      case 0:
      case 1:
        // Without a mark sheet the first two cells show just their background; they can still be
        // chosen.
        if (marks) painter.drawImage(cell.topLeft(), marks->Mark(column == 0 ? CMarkSheet::kCross : CMarkSheet::kDisc));
        break;
      case 2: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        const QPoint o = cell.topLeft();
        const QPolygon arrow({o + QPoint(6, 26), o + QPoint(19, 13), o + QPoint(15, 9), o + QPoint(26, 6),
                              o + QPoint(23, 17), o + QPoint(19, 13) + QPoint(2, 2), o + QPoint(9, 29)});
        painter.drawPolygon(arrow);
        painter.restore();
        break;
      }
      default: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        const QPoint o = cell.topLeft();
        const QPolygon pointer({o + QPoint(10, 5), o + QPoint(10, 25), o + QPoint(15, 20), o + QPoint(19, 28),
                                o + QPoint(22, 27), o + QPoint(18, 19), o + QPoint(24, 19)});
        painter.drawPolygon(pointer);
        painter.restore();
        break;
      }
    }
    if (ToolOfCell(column) == m_tool) {
      painter.setPen(QPen(Qt::black, 2));
      painter.setBrush(Qt::NoBrush);
      // The inset keeps the two-pixel frame inside its cell; the next cell's background fill would
      // otherwise cut its right edge.
      painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
  }
}

void CAdornSet::Choose(QPoint point) {
  // x 1 to 32 gives column 0 and x 33 gives column 1. The border and points above or below the
  // cells give column 3, and x 129 gives column 4, so they all end at tool 17.
  const int column = point.x() >= 1 && point.y() >= 1 && point.y() <= kCell ? (point.x() - 1) / kCell : 3;
  m_tool = ToolOfCell(column);
  CSetupSetAdornMessage::Send(m_target, m_tool);
  update();
}

void CAdornSet::mousePressEvent(QMouseEvent* e) { Choose(e->position().toPoint()); }
// Qt reports the second press of a quick pair as a double click, so without this handler a fast
// change of cell would be lost.
void CAdornSet::mouseDoubleClickEvent(QMouseEvent* e) { Choose(e->position().toPoint()); }

}  // namespace tarvolen
