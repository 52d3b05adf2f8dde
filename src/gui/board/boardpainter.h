#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>
#include <vector>

#include "chess/chessdefs.h"

class QPainter;

namespace tarvolen {

class CArrow;
class CMarkSheet;
class CPieceSheet;

// What a picture of the board is drawn with.
struct CBoardLook {
  const CPieceSheet* pieces = nullptr;
  const CMarkSheet* marks = nullptr;
  int sizeIndex = 2;
  bool reversed = false;
  bool monochrome = true;
  bool adornments = true;
  QColor lightSquare;
  QColor darkSquare;
  // Adornment marks: bit s of the cross set puts a cross on square s.
  std::uint64_t crossSquares = 0;
  std::uint64_t discSquares = 0;
};

// Draws squares, marks, pieces, highlights, the selection frame and arrows
// onto a painter in board coordinates (the board's top left at 0, 0).
class CBoardPainter {
 public:
  CBoardPainter(QPainter& painter, const CBoardLook& look);


  // Every square with its marks and the pieces on it; only pawns when
  // pawnsOnly is set.
  void Board(const EPiece board[64], bool pawnsOnly);
  // One square with its marks, as if empty.
  void Square(int square);
  void Piece(int square, int pieceCode);
  // A square filled with a highlight colour (hatched when dark), its marks,
  // then its piece.
  void Highlight(int square, const QColor& colour, int pieceCode);
  // The black border of the selection frame over a square.
  void Frame(int square);
  void Arrows(const std::vector<CArrow>& arrows, const QColor& pen, const QColor& brush);

 private:
  QRect Cell(int square) const;
  void Marks(int square);

  QPainter& m_painter;
  const CBoardLook& m_look;
  int m_square;
};

}  // namespace tarvolen
