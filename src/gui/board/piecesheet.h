#pragma once

#include <QImage>
#include <QPixmap>

namespace tarvolen {

// The artwork of one piece set at one board size: a sheet of 7 x 4 cells of
// S x S pixels.
//   row 0: white king, queen, rook, bishop, knight, pawn | plain white cell
//   row 1: black pieces in the same order               | hatched cell
//   row 2: masks of the white pieces (black on white)   | selection frame
//   row 3: masks of the black pieces                    | (blank)
// The pieces are drawn by the program from the chess glyphs of free fonts
// (one font per set), so no artwork files are shipped. Sheets are drawn at
// the screen's device pixel ratio and kept for the rest of the run. The
// 32-pixel size (index 1) has one sheet for all three sets.
class CPieceSheet {
 public:
  static constexpr int kColumns = 7;
  static constexpr int kRows = 4;
  static constexpr int kSpecialColumn = 6;

  // The sheet of a set (0 Hastings, 1 Linares, anything else Zurich) at a
  // board size index 0..6; null for a size out of range.
  static const CPieceSheet* Get(int pieceSet, int sizeIndex, qreal devicePixelRatio = 1.0);
  // One piece with transparent surroundings, S x S logical pixels; a null
  // pixmap for a code that is not a piece or a size out of range.
  static QPixmap Piece(int pieceSet, int sizeIndex, int pieceCode, qreal devicePixelRatio = 1.0);
  // Draws every sheet at start-up so the first board shows at once.
  static void Preload(qreal devicePixelRatio = 1.0);

  // Sheet cell of a piece code: column king 0 ... pawn 5; image row 0 for
  // White, 1 for Black; mask row 2 or 3. Other codes give column 0, row 0.
  static int Column(int pieceCode);
  static int ImageRow(int pieceCode);
  static int MaskRow(int pieceCode);

  int SquarePixels() const { return m_square; }
  qreal DevicePixelRatio() const { return m_ratio; }
  // The whole sheet in the layout above, opaque.
  const QImage& Sheet() const { return m_sheet; }
  // A piece with transparent surroundings (the image through its mask);
  // null for a code that is not a piece.
  const QImage& PieceImage(int pieceCode) const;
  // Black silhouette on white.
  const QImage& MaskImage(int pieceCode) const;
  const QImage& LightCell() const { return m_lightCell; }
  const QImage& HatchedCell() const { return m_hatchedCell; }
  // The black diagonals of the hatched cell on transparent ground, laid
  // over a highlighted dark square.
  const QImage& HatchOverlay() const { return m_hatchOverlay; }
  // The black border of the selection frame on transparent ground.
  const QImage& FrameOverlay() const { return m_frameOverlay; }

 private:
  CPieceSheet(int pieceSet, int sizeIndex, qreal devicePixelRatio);
  void Build(int pieceSet);
  void ComposeSheet();
  QImage NewCell(const QColor& fill) const;

  int m_square = 0;
  int m_pixels = 0;  // device pixels of a cell edge
  qreal m_ratio = 1.0;
  QImage m_pieces[2][6];
  QImage m_masks[2][6];
  QImage m_lightCell;
  QImage m_hatchedCell;
  QImage m_hatchOverlay;
  QImage m_frameCell;
  QImage m_frameOverlay;
  QImage m_sheet;
  QImage m_none;
};

}  // namespace tarvolen
