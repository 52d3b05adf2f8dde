/*
 * Draws a board in layers: squares, then marks, then pieces, with highlights, frame and arrows
 * added as the caller asks. Square numbers are turned into display cells here, so callers need no
 * special case for a reversed board. Later drawing covers earlier, so the order of calls decides
 * what stays visible.
 */
#include "board/boardpainter.h"

#include <QPainter>

#include "app/boardstyle.h"
#include "board/arrowpainter.h"
#include "board/boardgeometry.h"
#include "board/marksheet.h"
#include "board/piecesheet.h"
#include "chess/arrow.h"

namespace tarvolen {

// Painter and look are kept by reference, so both must outlive this object.
CBoardPainter::CBoardPainter(QPainter& painter, const CBoardLook& look)
    : m_painter(painter), m_look(look), m_square(CBoardStyle::SquarePixels(look.sizeIndex)) {}

// On a reversed board square 0 maps to cell 63, which at an edge of 40 starts at 280, 280.
QRect CBoardPainter::Cell(int square) const {
  return CBoardGeometry::CellRect(CBoardGeometry::SquareToCell(square, m_look.reversed), m_square);
}

void CBoardPainter::Board(const EPiece board[64], bool pawnsOnly) {
  for (int square = 0; square < 64; ++square) {
    Square(square);
    const EPiece piece = board[square];
    const bool pawn = piece == EPiece::kWhitePawn || piece == EPiece::kBlackPawn;
    if (IsPiece(piece) && (!pawnsOnly || pawn)) Piece(square, PieceCode(piece));
  }
}

void CBoardPainter::Square(int square) {
  if (m_square <= 0) return;
  const QRect cell = Cell(square);
  const bool dark = CBoardGeometry::IsDarkCell(CBoardGeometry::SquareToCell(square, m_look.reversed));
  // The hatched look needs the cell pictures of the piece sheet; without a sheet the plain colours
  // are used.
  if (m_look.monochrome && m_look.pieces) {
    m_painter.drawImage(cell.topLeft(), dark ? m_look.pieces->HatchedCell() : m_look.pieces->LightCell());
  } else {
    m_painter.fillRect(cell, dark ? m_look.darkSquare : m_look.lightSquare);
  }
  Marks(square);
}

void CBoardPainter::Marks(int square) {
  if (!m_look.adornments || !m_look.marks) return;
  // The one must be 64 bits wide, since shifting an int by 32 or more is undefined.
  const std::uint64_t bit = std::uint64_t{1} << square;
  const QPoint corner = Cell(square).topLeft();
  // A square in both sets shows both marks, the cross first.
  if (m_look.crossSquares & bit) m_painter.drawImage(corner, m_look.marks->Mark(CMarkSheet::kCross));
  if (m_look.discSquares & bit) m_painter.drawImage(corner, m_look.marks->Mark(CMarkSheet::kDisc));
}

void CBoardPainter::Piece(int square, int pieceCode) {
  if (!m_look.pieces) return;
  const QImage& image = m_look.pieces->PieceImage(pieceCode);
  if (!image.isNull()) m_painter.drawImage(Cell(square).topLeft(), image);
}

void CBoardPainter::Highlight(int square, const QColor& colour, int pieceCode) {
  const QRect cell = Cell(square);
  m_painter.fillRect(cell, colour);
  // The fill has wiped the whole cell, so hatching, marks and piece are laid over it again in that
  // order.
  if (m_look.pieces && CBoardGeometry::IsDarkCell(CBoardGeometry::SquareToCell(square, m_look.reversed))) {
    m_painter.drawImage(cell.topLeft(), m_look.pieces->HatchOverlay());
  }
  Marks(square);
  // Code 0 leaves the square empty; CBoardWnd::Render uses it for pieces that must stay hidden.
  if (pieceCode > 0) Piece(square, pieceCode);
}

void CBoardPainter::Frame(int square) {
  if (m_look.pieces) m_painter.drawImage(Cell(square).topLeft(), m_look.pieces->FrameOverlay());
}

void CBoardPainter::Arrows(const std::vector<CArrow>& arrows, const QColor& pen, const QColor& brush) {
  // Draw takes the fill before the outline, so brush and pen change places here.
  for (const CArrow& arrow : arrows) CArrowPainter::Draw(m_painter, arrow, m_look.sizeIndex, m_look.reversed, brush, pen);
}

}  // namespace tarvolen
