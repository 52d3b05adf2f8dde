#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

#include <memory>
#include <vector>

#include "chess/notation.h"
#include "score/scorelayout.h"
#include "score/scorepainter.h"
#include "settings/settings.h"

namespace tarvolen {

class CLibDoc;
class CNamedMessageEvent;
class CQtTextMeasurer;

// The score sheet of a game window: draws the document's game as laid out
// by CScoreLayout, marks the current move, scrolls by lines, and turns
// clicks on its text into messages to the game window. It never changes the
// game itself.
class CMovView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kChildId = 32966;
  static constexpr int kLeftMargin = 5;

  explicit CMovView(QWidget* parent = nullptr);
  ~CMovView() override;

  // The document shown; null shows an empty sheet.
  void SetDocument(CLibDoc* document);
  // Where click messages go; the parent widget unless set.
  void SetGameWindow(QObject* gameWindow) { m_gameWindow = gameWindow; }

  // The whole sheet is drawn again at the next paint; with layoutChanged
  // the layout is rebuilt first (the game, notation or fonts changed).
  void Draw(bool layoutChanged = false);
  // Re-reads fonts and notation from the settings, then rebuilds.
  void ReloadFonts();
  // Shows the node as the current move, scrolling only when it is not on
  // screen.
  void ScrollToNode(int node);
  void ScrollToFirst();
  void ScrollToLast();
  void ScrollLines(int delta);
  void ScrollPages(int delta);
  void ScrollToTop() { SetFirstVisibleLine(1); }
  void ScrollToBottom() { SetFirstVisibleLine(LineCount()); }

  int FirstVisibleLine() const { return m_firstVisibleLine; }
  int LineCount() const { return m_lineCount; }
  int LinesDrawn() const { return m_linesDrawn; }
  // The layout as last built (rebuilt first when out of date).
  const CScoreLayout& Layout();
  // The clickable areas of the last drawing, in viewport coordinates.
  const std::vector<CScoreRegion>& Regions() const { return m_regions; }
  // Draws the sheet now if it is out of date (tests and benchmarks).
  void RenderNow();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  qintptr OnUpdateNotation(const CNamedMessageEvent& m);
  qintptr OnUpdateFont(const CNamedMessageEvent& m);
  qintptr OnScrollFirst(const CNamedMessageEvent& m);
  qintptr OnScrollLast(const CNamedMessageEvent& m);
  qintptr OnScrollToNdx(const CNamedMessageEvent& m);

  void Rebuild();
  void EnsureLayout();
  void Render();
  CScorePaintStyle PaintStyle() const;
  void SetFirstVisibleLine(int line);
  void UpdateScrollBar();
  void Click(const QPoint& point, Qt::MouseButton button);
  bool MoveTextOf(int node, QString& text) const;

  CLibDoc* m_document = nullptr;
  QObject* m_gameWindow = nullptr;
  CSettings m_settings;
  CNotation m_notation;
  std::unique_ptr<CQtTextMeasurer> m_fonts;
  CScoreLayout m_layout;
  bool m_layoutValid = false;
  int m_layoutWidth = -1;
  int m_firstVisibleLine = 1;
  int m_lineCount = 0;
  int m_linesDrawn = 0;
  std::vector<CScoreRegion> m_regions;
  CCurrentMoveMark m_currentMove;
  QPixmap m_image;
  bool m_imageValid = false;
  bool m_settingScrollBar = false;
};

}  // namespace tarvolen
