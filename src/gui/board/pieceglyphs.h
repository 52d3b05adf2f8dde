#pragma once

#include <QPainterPath>
#include <QString>

namespace tarvolen {

// The outlines of the six chess pieces of one piece set, taken from the
// chess symbols of a free font (U+2654..U+265F), scaled into a cell of edge
// 1.0 with the pieces standing on one base line. When no font with the
// symbols is installed, plain letter discs stand in so the board still
// works.
class CPieceGlyphs {
 public:
  // The glyphs of a set: 0 Hastings, 1 Linares, anything else Zurich.
  static const CPieceGlyphs& ForSet(int pieceSet);

  // Columns: king 0, queen 1, rook 2, bishop 3, knight 4, pawn 5.
  // The outline symbol (the "white" one): lines of the piece.
  const QPainterPath& Outline(int column) const { return m_outline[column]; }
  // The solid symbol (the "black" one): filled body, inner lines left open.
  const QPainterPath& Solid(int column) const { return m_solid[column]; }
  // Extra width of the outline strokes, as a share of the cell edge.
  qreal StrokeWeight() const { return m_strokeWeight; }
  // Which font the glyphs came from; empty for the letter stand-ins.
  const QString& FontFile() const { return m_fontFile; }

 private:
  explicit CPieceGlyphs(int pieceSet);
  bool LoadFont(const QString& file);
  void UseLetters();
  void FitIntoCell();

  QPainterPath m_outline[6];
  QPainterPath m_solid[6];
  qreal m_strokeWeight = 0.0;
  QString m_fontFile;
};

}  // namespace tarvolen
