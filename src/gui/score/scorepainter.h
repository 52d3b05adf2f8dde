#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace tarvolen {

class CQtTextMeasurer;
class CScoreItem;
class CScoreLayout;
class CScoreLine;

// What a click on a drawn score item means.
enum ScoreClickCode {
  kClickMainMove = 0,
  kClickComment = 1,
  kClickHeading = 2,
  kClickGameStart = 3,
  kClickGlyphText = 4,
  kClickStamp = 5,
  kClickVariationMove = 6,
  kClickOpenParen = 7,
  kClickCloseParen = 8,
  kClickDiagramMark = 9,
  kClickErrorMark = 10,
};

// One clickable area of the drawn sheet.
struct CScoreRegion {
  QRect rect;
  int node = -1;
  int code = kClickMainMove;
};

// How the sheet is drawn beyond the fonts the layout was measured with.
struct CScorePaintStyle {
  QColor background = Qt::white;
  QColor currentText = Qt::black;
  QColor currentBackground = QColor(0xC0, 0xC0, 0xC0);
  bool underlineCurrent = false;
  // The node drawn as the current move; -1 for none.
  int currentNode = -1;
  // Where regions that span the sheet end (the window's width).
  int rightEdge = 0;
  // Printing draws the text diagrams of a full-diagram layout; the window
  // never has them.
  bool textDiagrams = false;
  // Solitaire: true for a main-line move that has not been seen yet. The
  // sheet stops before it, so the moves still to guess stay hidden.
  std::function<bool(int node)> hidden;
};

// Where and how the current move was drawn, so that it can be drawn again
// in the normal style when the current move changes.
struct CCurrentMoveMark {
  bool valid = false;
  QRect rect;
  QString text;
  bool variation = false;
  int node = -1;
};

// Draws the lines of a score sheet layout onto a painter, with the fonts and
// colours the layout was measured with. Used by the score window and by
// printing.
class CScorePainter {
 public:
  CScorePainter(const CQtTextMeasurer& fonts, CScorePaintStyle style);

  // Draws one line whose top is at y and returns the top of the next line,
  // or -1 when solitaire hides the rest of the sheet from this line on.
  // Regions, when given, receive the clickable areas of the drawn items.
  int DrawLine(QPainter& painter, const CScoreLine& line, int y, std::vector<CScoreRegion>* regions);

  // Lines from number firstLine (counted from 1), the first at top, until a
  // line has been drawn whose end passes bottom. Returns how many were drawn.
  int DrawLines(QPainter& painter, const CScoreLayout& layout, int firstLine, int top, int bottom,
                std::vector<CScoreRegion>* regions);

  // Draws a move's text in the region, in the current-move style or the
  // normal one (its background is filled first).
  void DrawMove(QPainter& painter, const QRect& region, const QString& text, bool variation, bool current) const;

  const CCurrentMoveMark& CurrentMove() const { return m_current; }
  const CScorePaintStyle& Style() const { return m_style; }

  // The two small marks, drawn by us.
  static constexpr int kDiagramMarkSize = 8;
  static constexpr int kErrorMarkSize = 13;
  static void DrawDiagramMark(QPainter& painter, int x, int y);
  static void DrawErrorMark(QPainter& painter, int x, int y);

 private:
  // True when solitaire hides this line and everything after it.
  bool LineHidden(const CScoreLine& line) const;
  bool ItemHidden(const CScoreItem& item) const;

  const CQtTextMeasurer& m_fonts;
  CScorePaintStyle m_style;
  QFont m_currentMoveFont;
  QFont m_currentVariationFont;
  CCurrentMoveMark m_current;
};

}  // namespace tarvolen
