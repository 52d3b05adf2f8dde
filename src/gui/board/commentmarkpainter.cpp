/*
 * Parses the mark commands out of a comment's text and paints them over a board. Squares go first
 * and arrows second, so an arrow lies on top of an outline it crosses. SquareRect turns the square
 * into a cell for the board's orientation before working out its pixels.
 */
#include "board/commentmarkpainter.h"

#include <QPainter>

#include <algorithm>

#include "board/arrowpainter.h"
#include "board/boardgeometry.h"
#include "edit/arrowgeometry.h"
#include "ground/displaycolour.h"
#include "pgn/commentmarks.h"

namespace tarvolen {

QRect CCommentMarkPainter::SquareRect(int square, int squarePixels, bool reversed) {
  return CBoardGeometry::CellRect(CBoardGeometry::SquareToCell(square, reversed), squarePixels);
}

bool CCommentMarkPainter::Draw(QPainter& painter, const std::string& comment, int sizeIndex, bool reversed) {
  if (sizeIndex < 0 || sizeIndex >= CArrowGeometry::kSizeCount || !CCommentMarks::HasCommands(comment)) return false;
  const CCommentMarks marks = CCommentMarks::Parse(comment);
  const int size = CArrowGeometry::kSquareSize[sizeIndex];
  painter.save();
  const int width = std::max(2, size / 12);
  for (const CMarkedSquare& mark : marks.m_squares) {
    painter.setPen(QPen(DisplayColour(CCommentMarks::ColourOf(mark.m_colour)), width, Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so the path moves inwards: a 48-pixel square gives width 4 and
    // half 3, and the outline stays inside the square.
    const int half = width / 2 + 1;
    painter.drawRect(SquareRect(mark.m_square, size, reversed).adjusted(half, half, -half - 1, -half - 1));
  }
  painter.restore();
  for (const CArrow& arrow : marks.m_arrows) {
    CArrowPainter::Draw(painter, arrow, sizeIndex, reversed, DisplayColour(arrow.m_fillColour), Qt::black);
  }
  return true;
}

}  // namespace tarvolen
