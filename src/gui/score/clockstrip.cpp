/*
 * Paints two clock texts side by side, with a coloured frame around the side to move. ShowClocks
 * turns the seconds into text once and asks for a repaint; paintEvent works from the stored texts
 * alone.
 */
#include "score/clockstrip.h"

#include <QFontMetrics>
#include <QPainter>

#include "pgn/clockevalmarks.h"

namespace tarvolen {
namespace {

constexpr int kFrameWidth = 3;
constexpr int kPadding = 4;

QString ClockText(long seconds) {
  return seconds < 0 ? QStringLiteral("-") : QString::fromStdString(CClockEvalMarks::ClockText(seconds));
}

}  // namespace

const QColor CClockStrip::kMoverFrame(230, 120, 0);

CClockStrip::CClockStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CLOCKS"));
  setFocusPolicy(Qt::NoFocus);
  // Qt does not clear the background under this attribute, so paintEvent has to cover the whole
  // widget, including the gap between the boxes.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CClockStrip::ShowClocks(long white, long black, bool whiteToMove) {
  m_white = ClockText(white);
  m_black = ClockText(black);
  m_whiteToMove = whiteToMove;
  update();
}

QFont CClockStrip::ClockFont() const {
  QFont clockFont = font();
  clockFont.setBold(true);
  clockFont.setPointSizeF(clockFont.pointSizeF() * 1.25);
  return clockFont;
}

// Room for one line of text plus frame and padding above and below: a font height of 20 gives 20 +
// 2 * (3 + 4) = 34.
int CClockStrip::StripHeight() const { return QFontMetrics(ClockFont()).height() + 2 * (kFrameWidth + kPadding); }

void CClockStrip::paintEvent(QPaintEvent* /*e*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setFont(ClockFont());
  // At width 201 half is 100: White's box is 96 wide, Black's starts at 104 and is 97 wide, with a
  // gap of 8 between them.
  const int half = width() / 2;
  const QRect whiteBox(0, 0, half - kPadding, height());
  const QRect blackBox(half + kPadding, 0, width() - half - kPadding, height());
  const auto drawBox = [&painter](const QRect& box, const QColor& back, const QColor& text, const QString& clock,
                                  bool mover) {
    // The whole box is filled first and the inside painted over it, which leaves a rim of
    // kFrameWidth pixels as the frame.
    painter.fillRect(box, mover ? kMoverFrame : QColor(Qt::black));
    painter.fillRect(box.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth), back);
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, clock);
  };
  drawBox(whiteBox, QColor(250, 250, 250), Qt::black, m_white, m_whiteToMove);
  drawBox(blackBox, QColor(30, 30, 30), QColor(250, 250, 250), m_black, !m_whiteToMove);
}

}  // namespace tarvolen
