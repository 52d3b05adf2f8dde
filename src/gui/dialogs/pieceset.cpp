/*
 * Draws a grid of seven by two cells and turns a click into a piece code. mousePressEvent() finds
 * the cell, PieceOfCell() gives its code, and Select() stores it and repaints before the code is
 * sent to m_target. Select() itself sends nothing, so the target can move the selection without
 * getting a message back.
 */
#include "dialogs/pieceset.h"

#include <QMouseEvent>
#include <QPainter>

#include "board/piecesheet.h"
#include "chess/chessdefs.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

namespace tarvolen {
namespace {

// The column is the index into this table, so its order is the order on screen.
constexpr EPieceKind kKinds[] = {EPieceKind::kKing,   EPieceKind::kQueen,  EPieceKind::kRook,
                                 EPieceKind::kBishop, EPieceKind::kKnight, EPieceKind::kPawn};

}  // namespace

CPieceSet::CPieceSet(QWidget* target, QWidget* parent) : QWidget(parent), m_target(target) {
  setObjectName(QStringLiteral("3003"));
  setFixedSize(7 * kCell, 2 * kCell);
}

int CPieceSet::PieceOfCell(int column, int row) {
  // Column 6 is drawn but holds no piece, so it ends here together with points outside the grid.
  if (column < 0 || column >= 6 || row < 0 || row > 1) return kNone;
  return PieceCode(PieceOf(kKinds[column], row == 1 ? EColour::kBlack : EColour::kWhite));
}

QPoint CPieceSet::CentreOfCell(int column, int row) { return QPoint(column * kCell + kCell / 2, row * kCell + kCell / 2); }

void CPieceSet::Select(int piece) {
  m_selected = piece;
  update();
}

void CPieceSet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 7; ++column) {
      const QRect cell(column * kCell, row * kCell, kCell, kCell);
      painter.fillRect(cell, QColor(255, 255, 204));
      const int piece = PieceOfCell(column, row);
      if (piece != kNone) painter.drawPixmap(cell.topLeft(), CPieceSheet::Piece(0, 1, piece, ratio));
      // Both cells of column 6 yield kNone; the extra test frames just the upper one when no model
      // is selected.
      if (piece == m_selected && (piece != kNone || (column == 6 && row == 0))) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
      }
    }
  }
}

void CPieceSet::mousePressEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint();
  Select(PieceOfCell(point.x() / kCell, point.y() / kCell));
  CSetupSetPieceMessage::Send(m_target, m_selected);
}

}  // namespace tarvolen
