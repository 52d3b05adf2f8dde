#pragma once

#include <QImage>

namespace tarvolen {

// The adornment marks of one board size, black on transparent ground: a
// diagonal cross and a filled disc, S x S each. The 32-pixel sheet has two
// more cells for the adornment palette: a blank one and a one-pixel frame.
class CMarkSheet {
 public:
  enum Cell { kCross = 0, kDisc = 1, kBlank = 2, kFrame = 3 };

  // The marks of a board size index 0..6; null for any other index.
  static const CMarkSheet* Get(int sizeIndex, qreal devicePixelRatio = 1.0);

  int SquarePixels() const { return m_square; }
  // Null for a cell the size does not have.
  const QImage& Mark(Cell cell) const;
  int CellCount() const { return m_cellCount; }

 private:
  CMarkSheet(int sizeIndex, qreal devicePixelRatio);

  int m_square = 0;
  int m_cellCount = 2;
  QImage m_cells[4];
  QImage m_none;
};

}  // namespace tarvolen
