/*
 * Paints a sample of the chosen colours and fonts from fixed content: a position on the left, a
 * few lines of a score on the right. Show() copies the settings and asks for a repaint;
 * paintEvent() then divides the widget and calls PaintBoard and PaintScore, which work from those
 * copies. Painting order matters, since later steps cover earlier ones.
 */
#include "prefs/colorpreview.h"

#include <QPainter>
#include <QPainterPath>

#include "base/asciicase.h"
#include "board/piecesheet.h"
#include "ground/displaycolour.h"
#include "ground/displayfont.h"
#include "score/qttextmeasurer.h"

namespace tarvolen {
namespace {

QColor ToColor(int color) { return DisplayColour(color); }

// The position after 1. e4 e5 2. Nf3 Nc6 3. Bb5, a8 first.
constexpr const char kBoard[] = "r.bqkbnr" "pppp.ppp" "..n....." ".B..p..." "....P..." ".....N.." "PPPP.PPP" "RNBQK..R";

// White pieces give 1 to 6 in the order of kinds, black ones the same plus 8: N is 2 and n is 10.
// A dot or another character gives 0, which PaintBoard takes for an empty square.
int PieceCode(char c) {
  const char* kinds = "pnbrqk";
  for (int i = 0; i < 6; ++i) {
    if (c == kinds[i]) return i + 1 + 8;
    if (c == UpperAscii(kinds[i])) return i + 1;
  }
  return 0;
}

}  // namespace

CColorPreview::CColorPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("COLOR PREVIEW"));
  setMinimumSize(398, 200);
}

void CColorPreview::Show(const CPreferences& preferences, const std::array<CFontSettings, kFontRoleCount>& fonts,
                         char bishopLetter, char knightLetter) {
  m_preferences = preferences;
  m_fonts = fonts;
  m_bishop = bishopLetter;
  m_knight = knightLetter;
  update();
}

void CColorPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ToColor(m_preferences.m_background));
  // The board is a square as large as the height and half the width allow, with a margin of 4. At
  // the smallest size, 398 by 200, it is min(192, 191) = 191, and the score starts at 203 and is
  // 398 - 191 - 16 = 191 wide.
  const int boardSide = std::min(height() - 8, width() / 2 - 8);
  PaintBoard(painter, QRect(4, 4, boardSide, boardSide));
  PaintScore(painter, QRect(boardSide + 12, 4, width() - boardSide - 16, height() - 8));
}

void CColorPreview::PaintBoard(QPainter& painter, const QRect& area) const {
  const int frame = 3;
  painter.fillRect(area, ToColor(m_preferences.m_boardBorder));
  // Whole pixels: a board of 191 gives (191 - 6) / 8 = 23, and the pixel left over shows as border
  // at the right and bottom.
  const int square = (area.width() - 2 * frame) / 8;
  const QPoint origin = area.topLeft() + QPoint(frame, frame);
  for (int s = 0; s < 64; ++s) {
    const QRect cell(origin + QPoint((s % 8) * square, (s / 8) * square), QSize(square, square));
    // Square 0 is a8, a light square, so an odd sum of column and row is dark.
    const bool dark = (s % 8 + s / 8) % 2 == 1;
    if (m_preferences.m_monochrome) {
      painter.fillRect(cell, Qt::white);
      if (dark) painter.fillRect(cell, QBrush(Qt::black, Qt::BDiagPattern));
    } else {
      painter.fillRect(cell, ToColor(dark ? m_preferences.m_darkSquare : m_preferences.m_liteSquare));
    }
  }
  // A legal-move square of the bishop, then the pieces.
  const QRect legal(origin + QPoint(0 * square, 4 * square), QSize(square, square));
  painter.fillRect(legal.adjusted(2, 2, -2, -2), ToColor(m_preferences.m_legalMove));
  for (int s = 0; s < 64; ++s) {
    const int code = PieceCode(kBoard[s]);
    if (code == 0) continue;
    const QPixmap piece = CPieceSheet::Piece(1, 0, code, devicePixelRatioF());
    painter.drawPixmap(QRect(origin + QPoint((s % 8) * square, (s / 8) * square), QSize(square, square)), piece);
  }
  // A sample arrow from b8 to c6 in the arrow colours.
  QPainterPath arrow;
  const QPointF from = origin + QPointF(1.5 * square, 0.5 * square);
  const QPointF to = origin + QPointF(2.5 * square, 2.5 * square);
  const QLineF line(from, to);
  // A unit vector across the arrow, scaled below to an eighth of a square for each side: the band
  // is a quarter of a square wide, 5.75 pixels when a square is 23.
  const QLineF normal = line.normalVector().unitVector();
  const QPointF side(normal.dx() * square / 8, normal.dy() * square / 8);
  arrow.moveTo(from + side);
  arrow.lineTo(to + side);
  arrow.lineTo(to - side);
  arrow.lineTo(from - side);
  arrow.closeSubpath();
  painter.setPen(ToColor(m_preferences.m_arrowPen));
  painter.setBrush(ToColor(m_preferences.m_arrowBrush));
  painter.drawPath(arrow);
  // The hand on e2.
  painter.setPen(m_preferences.m_hand == 1 ? Qt::black : Qt::white);
  painter.setBrush(m_preferences.m_hand == 1 ? Qt::black : Qt::white);
  painter.drawEllipse(QRect(origin + QPoint(4 * square + square / 3, 6 * square + square / 3),
                            QSize(square / 3, square / 3)));
}

void CColorPreview::PaintScore(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, ToColor(m_preferences.m_scoreSheet));
  const auto font = [this](int role) { return DisplayFont(m_fonts[static_cast<std::size_t>(role)]); };
  const auto colour = [this](int role) { return ToColor(m_fonts[static_cast<std::size_t>(role)].m_color); };
  int y = area.top() + 2;
  const int left = area.left() + 4;
  // Draws one piece of text with its top at y and leaves y alone; next() moves down. That way the
  // number, both moves and the stamp can share a row.
  auto line = [&](int role, const QString& text, int x) {
    painter.setFont(font(role));
    painter.setPen(colour(role));
    const QFontMetrics metrics(font(role), this);
    painter.drawText(x, y + metrics.ascent(), text);
    return metrics.horizontalAdvance(text);
  };
  auto next = [&](int role) { y += QFontMetrics(font(role), this).lineSpacing(); };
  line(kHeaderFont, QStringLiteral("Smith - Dravin  "), left);
  next(kHeaderFont);
  next(kMoveFont);
  // Columns are measured on sample texts, leaving room for a three-digit move number and for a
  // move a little longer than Nf3.
  const int column = left + QFontMetrics(font(kMoveFont), this).horizontalAdvance(QStringLiteral("999. "));
  const int black = column + QFontMetrics(font(kMoveFont), this).horizontalAdvance(QStringLiteral("Nf3mm  "));
  line(kMoveFont, QStringLiteral("1."), left);
  line(kMoveFont, QStringLiteral("e4"), column);
  line(kMoveFont, QStringLiteral("e5"), black);
  next(kMoveFont);
  line(kCommentFont, QStringLiteral("Black is solid."), left);
  next(kCommentFont);
  line(kMoveFont, QStringLiteral("2."), left);
  line(kMoveFont, QString(QLatin1Char(m_knight)) + QStringLiteral("f3"), column);
  line(kMoveFont, QString(QLatin1Char(m_knight)) + QStringLiteral("c6"), black);
  // The offset is measured in the move font, as it has to clear a move drawn in that font.
  line(kStampFont, QStringLiteral("01/02/1998"), black + QFontMetrics(font(kMoveFont), this).horizontalAdvance(QStringLiteral("Nc6 ")));
  next(kMoveFont);
  line(kMoveFont, QStringLiteral("3."), left);
  // The current move in its highlight.
  QFont current = font(kMoveFont);
  // Drawn without line(), because the highlight has to lie under the text and the font may be
  // underlined.
  current.setUnderline(m_preferences.m_underlineCurMove);
  const QString move = QString(QLatin1Char(m_bishop)) + QStringLiteral("b5");
  const QFontMetrics metrics(current, this);
  painter.fillRect(QRect(column, y, metrics.horizontalAdvance(move), metrics.height()), ToColor(m_preferences.m_hiLite));
  painter.setFont(current);
  painter.setPen(ToColor(m_preferences.m_curMove));
  painter.drawText(column, y + metrics.ascent(), move);
  next(kMoveFont);
  line(kVariationFont, QStringLiteral("(3. ") + QLatin1Char(m_knight) + QStringLiteral("c3)"), left);
}

}  // namespace tarvolen
