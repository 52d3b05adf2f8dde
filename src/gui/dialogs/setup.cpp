/*
 * Paints one board widget in three modes, chosen by which of m_setup and m_adorn is set; with
 * neither, it shows the copy in m_shown. Mouse input is turned into squares and passed to the
 * active edit object, which holds the position or marks. The widget itself keeps just the passing
 * state of a gesture: the tool, the rubber band and the drag point. After a gesture has reached
 * the edit object it repaints and emits Changed(), so the dialog can follow.
 */
#include "dialogs/setup.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

#include "board/boardpainter.h"
#include "board/marksheet.h"
#include "board/piecesheet.h"
#include "edit/adornedit.h"
#include "edit/setupedit.h"
#include "ground/messagenames.h"

namespace tarvolen {
namespace {

const QColor kLightSquare(255, 255, 204);
const QColor kDarkSquare(102, 204, 0);

}  // namespace

CSetup::CSetup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("32967"));
  setFixedSize(sizeHint());
  // Move events then arrive only while a button is held, which is all that banding and dragging
  // need.
  setMouseTracking(false);
}

// Leaves room for the rank digits on the left and the file letters below: 20 + 256 + 4 wide and 4
// + 256 + 20 high, so 280 by 280.
QSize CSetup::sizeHint() const { return QSize(kLeft + 8 * kSquare + 4, kTop + 8 * kSquare + 20); }

// The pointer is kept, not the object's contents, so the edit must outlive its use by painting and
// mouse input here.
void CSetup::EditSetup(CSetupEdit* edit) {
  m_setup = edit;
  m_adorn = nullptr;
  update();
}

void CSetup::EditAdornments(CAdornEdit* edit) {
  m_adorn = edit;
  m_setup = nullptr;
  // A tool from an earlier session does not carry over; clicks do nothing until a tool message
  // arrives.
  m_tool = CAdornEdit::kToolNone;
  UpdateCursor();
  update();
}

void CSetup::ShowBoard(const EPiece board[64]) {
  m_setup = nullptr;
  m_adorn = nullptr;
  // The size is taken from the member array, because the parameter is really a pointer and its
  // sizeof would be that of a pointer.
  std::memcpy(m_shown, board, sizeof m_shown);
  update();
}

const EPiece* CSetup::Board() const {
  if (m_setup) return m_setup->m_board;
  return m_shown;
}

int CSetup::SquareAt(QPoint point) {
  const int x = point.x() - kLeft;
  const int y = point.y() - kTop;
  // One more row of 32 pixels below the board is accepted and folded onto the last rank. The point
  // (30, 265) gives x 10 and y 261, hence square 64, which becomes 56.
  if (x < 0 || y < 0 || x >= 8 * kSquare || y >= 8 * kSquare + kSquare) return -1;
  int square = x / kSquare + 8 * (y / kSquare);
  if (square >= 64) square -= 8;
  return square;
}

QPoint CSetup::CentreOf(int square) {
  return QPoint(kLeft + (square % 8) * kSquare + kSquare / 2, kTop + (square / 8) * kSquare + kSquare / 2);
}

bool CSetup::event(QEvent* e) {
  static const CMessageTable<CSetup> table{{kMsgSetupSetPiece, &CSetup::OnSetPiece},
                                           {kMsgSetupSetAdorn, &CSetup::OnSetAdorn}};
  if (table.Dispatch(this, e)) return true;
  return QWidget::event(e);
}

qintptr CSetup::OnSetPiece(const CNamedMessageEvent& m) {
  if (m_setup) m_setup->SetModel(PieceFromCode(CSetupSetPieceMessage::First(m)));
  UpdateCursor();
  return 0;
}

qintptr CSetup::OnSetAdorn(const CNamedMessageEvent& m) {
  m_tool = CSetupSetAdornMessage::First(m);
  UpdateCursor();
  return 0;
}

void CSetup::UpdateCursor() {
  EPiece piece = EPiece::kEmpty;
  // A piece being dragged takes precedence over the model piece for the cursor.
  if (m_setup) piece = m_setup->Dragging() ? m_setup->DraggedPiece() : m_setup->Model();
  if (m_setup && IsPiece(piece) && piece != CSetupEdit::kNoModel) {
    const QPixmap image = CPieceSheet::Piece(0, kSizeIndex, PieceCode(piece), devicePixelRatioF());
    if (!image.isNull()) {
      setCursor(QCursor(image));
      return;
    }
  }
  if (m_adorn && m_tool != CAdornEdit::kToolNone) {
    setCursor(m_tool == CAdornEdit::kToolArrow ? Qt::CrossCursor : Qt::PointingHandCursor);
    return;
  }
  unsetCursor();
}

void CSetup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont labels(QStringLiteral("Arial"));
  labels.setPointSize(10);
  painter.setFont(labels);
  painter.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i < 8; ++i) {
    painter.drawText(QRect(0, kTop + i * kSquare, kLeft, kSquare), Qt::AlignCenter, QString::number(8 - i));
    painter.drawText(QRect(kLeft + i * kSquare, kTop + 8 * kSquare, kSquare, 20), Qt::AlignCenter,
                     QString(QChar(u'a' + i)));
  }
  const qreal ratio = devicePixelRatioF();
  CBoardLook look;
  look.pieces = CPieceSheet::Get(0, kSizeIndex, ratio);
  look.marks = CMarkSheet::Get(kSizeIndex, ratio);
  look.sizeIndex = kSizeIndex;
  look.monochrome = false;
  look.lightSquare = kLightSquare;
  look.darkSquare = kDarkSquare;
  if (m_adorn) {
    look.crossSquares = m_adorn->Crosses();
    look.discSquares = m_adorn->Discs();
  }
  EPiece board[64];
  for (int square = 0; square < 64; ++square) {
    // The adornment edit hands out piece codes, which need converting; the other two modes already
    // hold EPiece values.
    board[square] = m_adorn ? PieceFromCode(m_adorn->PieceAt(square)) : Board()[square];
  }
  if (look.pieces && look.marks) {
    // The board painter works from the board's corner. The shift must be undone before the band
    // and the dragged piece are drawn, as their points are in widget pixels.
    painter.save();
    painter.translate(kLeft, kTop);
    CBoardPainter boardPainter(painter, look);
    boardPainter.Board(board, false);
    if (m_adorn) boardPainter.Arrows(m_adorn->Arrows(), Qt::black, Qt::white);
    painter.restore();
  }
  if (m_banding) {
    // Combining white by exclusive or inverts what lies below, so the line shows on light and dark
    // squares alike.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawLine(m_bandStart, m_bandEnd);
  }
  if (m_setup && m_setup->Dragging()) {
    const QPixmap image = CPieceSheet::Piece(0, kSizeIndex, PieceCode(m_setup->DraggedPiece()), ratio);
    // Moves the picture by half a square, 16 pixels each way, so that it is centred on the
    // pointer.
    painter.drawPixmap(m_dragPoint - QPoint(kSquare / 2, kSquare / 2), image);
  }
}

void CSetup::PressAt(QPoint point) {
  const int square = SquareAt(point);
  if (m_setup) {
    if (square < 0) return;
    const EPiece cleared = m_setup->Press(square);
    // A piece returned by Press() is reported to the direct parent, so the board has to be a child
    // of the dialog that handles this message.
    if (cleared != EPiece::kEmpty) CSetupClearCastleMessage::Send(parentWidget(), PieceCode(cleared));
    m_dragPoint = point;
    UpdateCursor();
    update();
    emit Changed();
    return;
  }
  if (!m_adorn || square < 0) return;
  if (m_tool == CAdornEdit::kToolCross || m_tool == CAdornEdit::kToolDisc) {
    m_adorn->ToggleMark(square, m_tool);
    update();
    emit Changed();
  } else if (m_tool == CAdornEdit::kToolArrow) {
    // Nothing is added to the edit yet: the arrow is made on release, from the squares under both
    // ends.
    m_banding = true;
    m_bandStart = m_bandEnd = point;
    update();
  }
}

void CSetup::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) PressAt(e->position().toPoint());
}

// Qt delivers the second press of a quick pair as a double click, not as a press. Without this
// handler, every other click in a fast series would be lost.
void CSetup::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) PressAt(e->position().toPoint());
}

void CSetup::mouseMoveEvent(QMouseEvent* e) {
  if (m_banding) {
    m_bandEnd = e->position().toPoint();
    update();
  } else if (m_setup && m_setup->Dragging()) {
    m_dragPoint = e->position().toPoint();
    update();
  }
}

void CSetup::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint point = e->position().toPoint();
  if (m_banding) {
    m_banding = false;
    const int from = SquareAt(m_bandStart);
    const int to = SquareAt(point);
    if (from >= 0 && to >= 0) m_adorn->ArrowGesture(from, to);
    update();
    emit Changed();
    return;
  }
  if (m_setup && m_setup->Dragging()) {
    const QRect boardRect(kLeft, kTop, 8 * kSquare, 8 * kSquare);
    // SquareAt() also accepts the strip below the board, so the strict rectangle is tested first;
    // a piece let go outside it is released with -1.
    m_setup->Release(boardRect.contains(point) ? SquareAt(point) : -1);
    UpdateCursor();
    update();
    emit Changed();
  }
}

}  // namespace tarvolen
