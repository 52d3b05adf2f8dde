/*
 * Shows the game score from an off-screen image and turns clicks on it into messages to the game
 * window. Work is cached in two stages: the layout breaks the score into lines for one viewport
 * width, and Render draws the lines from m_firstVisibleLine on, recording the click regions and
 * the current move's place. Draw only marks stages as out of date; paintEvent brings them up to
 * date through RenderNow. Lines count from 1 and are also the scroll bar's values, so code that
 * uses the line count calls EnsureLayout first.
 */
#include "score/movview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "app/libdoc.h"
#include "game/gamerecord.h"
#include "ground/displaycolour.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/qttextmeasurer.h"
#include "score/scoresource.h"
#include "settings/notationstore.h"

namespace tarvolen {
namespace {

// Messages of a click, by region code: left button, right button.
struct ClickMessages {
  const char* left;
  const char* right;
  // Tells the two parentheses of a variation apart: both send the same message, with 0 for the
  // opening and 1 for the closing one.
  qintptr rightLParam;
};

// Indexed directly by the region code, so the rows have to stay in the order of the codes, up to
// kClickErrorMark. A null name means that button does nothing there.
constexpr ClickMessages kClickMessages[] = {
    {kMsgUpdateMoveNdx, kMsgUpdateMoveComment, 0},             // main-line move
    {nullptr, kMsgUpdateMoveComment, 0},                       // comment or error text
    {kMsgScrollGameStart, kMsgUpdateHeader, 0},                // heading or result
    {kMsgScrollGameStart, kMsgUpdateGameStartComment, 0},      // game-start comment, empty line
    {nullptr, kMsgUpdateMoveAnnotation, 0},                    // glyph description
    {nullptr, kMsgUpdateStamp, 0},                             // stamp
    {kMsgUpdateMoveNdx, kMsgUpdateMoveComment, 0},             // variation move
    {nullptr, kMsgUpdateVarParenComment, 0},                   // "( "
    {nullptr, kMsgUpdateVarParenComment, 1},                   // ") "
    {nullptr, kMsgUpdateDiagram, 0},                           // diagram mark
    {kMsgShowInfo, nullptr, 0},                                // error mark
};

constexpr int kWheelLines = 3;

}  // namespace

CMovView::CMovView(QWidget* parent) : QAbstractScrollArea(parent), m_gameWindow(parent) {
  setObjectName(QStringLiteral("GAME SCORE"));
  setWindowTitle(QStringLiteral("GAME SCORE"));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setRange(1, 1);
  CNotationStore::Load(m_settings, m_notation);
  m_fonts = std::make_unique<CQtTextMeasurer>(m_settings);
}

CMovView::~CMovView() = default;

void CMovView::SetDocument(CLibDoc* document) {
  // Null is allowed: Rebuild then leaves the layout empty and PaintStyle returns its defaults.
  m_document = document;
  m_firstVisibleLine = 1;
  Draw(true);
}

void CMovView::Draw(bool layoutChanged) {
  // A new layout always needs a new image, but a new image, as after scrolling, can use the old
  // layout. No drawing happens here; update() only schedules a paint.
  if (layoutChanged) m_layoutValid = false;
  m_imageValid = false;
  viewport()->update();
}

void CMovView::ReloadFonts() {
  // Starts from a fresh CNotation so that nothing of the old one can remain after loading.
  m_notation = CNotation();
  CNotationStore::Load(m_settings, m_notation);
  m_fonts = std::make_unique<CQtTextMeasurer>(m_settings);
  Draw(true);
}

// --- Layout ---

void CMovView::Rebuild() {
  m_layout.Empty();
  // Remembered because the lines are broken for this width; EnsureLayout and RenderNow compare it
  // with the viewport to notice a change.
  m_layoutWidth = viewport()->width();
  if (m_document) {
    const CScoreSource source = m_document->ScoreSource(m_settings, m_notation);
    m_layout.Layout(*m_fonts, source, kLeftMargin, -1, m_layoutWidth, false, true);
  }
  m_layoutValid = true;
  m_lineCount = m_layout.LineCount();
}

void CMovView::EnsureLayout() {
  if (m_layoutValid && m_layoutWidth == viewport()->width()) return;
  Rebuild();
  if (m_lineCount < m_firstVisibleLine) m_firstVisibleLine = std::max(1, m_layout.LastMoveLine());
}

const CScoreLayout& CMovView::Layout() {
  EnsureLayout();
  return m_layout;
}

// --- Drawing ---

CScorePaintStyle CMovView::PaintStyle() const {
  CScorePaintStyle style;
  style.rightEdge = viewport()->width();
  if (!m_document) return style;
  const CPreferences& preferences = m_document->Preferences();
  style.background = DisplayColour(preferences.m_scoreSheet);
  style.currentText = DisplayColour(preferences.m_curMove);
  style.currentBackground = DisplayColour(preferences.m_hiLite);
  style.underlineCurrent = preferences.m_underlineCurMove;
  style.currentNode = m_document->Game().CurrentNumber();
  if (m_document->Solitaire()) {
    const CGameRecord* record = &m_document->Game();
    // In solitaire play the main-line moves not yet seen are hidden; variation moves and unknown
    // numbers are not. The function keeps a pointer to the document's game, so the style must not
    // outlive the document.
    style.hidden = [record](int number) {
      const CGameNode* node = record->NodeOfNumber(number);
      return node && node->m_type == GameNodeType::kMainMove && node->m_position.m_seen == 0;
    };
  }
  return style;
}

void CMovView::Render() {
  EnsureLayout();
  // At least one pixel each way, since a QPainter cannot open an empty pixmap.
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size) * ratio).toSize();
  if (m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
    m_image = QPixmap(pixels);
    // A 300 x 200 viewport at ratio 1.5 gets 450 x 300 pixels. With the ratio set, drawing still
    // uses viewport coordinates, so the regions match mouse positions directly.
    m_image.setDevicePixelRatio(ratio);
  }
  CScorePainter painter(*m_fonts, PaintStyle());
  m_image.fill(painter.Style().background);
  m_regions.clear();
  QPainter p(&m_image);
  const int usable = size.height() - m_fonts->LineHeight(ScoreFont::kMove);
  m_linesDrawn = painter.DrawLines(p, m_layout, m_firstVisibleLine, 0, usable, &m_regions);
  p.end();
  // Kept so that ScrollToNode can later redraw just this move without its highlight.
  m_currentMove = painter.CurrentMove();
  m_imageValid = true;
  // Comes after DrawLines because the page step is the number of lines just drawn.
  UpdateScrollBar();
}

void CMovView::RenderNow() {
  if (!m_imageValid || !m_layoutValid || m_layoutWidth != viewport()->width()) Render();
}

void CMovView::paintEvent(QPaintEvent* /*e*/) {
  RenderNow();
  QPainter p(viewport());
  p.drawPixmap(0, 0, m_image);
}

void CMovView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A change of height alone keeps the layout and only needs a new image.
  Draw(viewport()->width() != m_layoutWidth);
}

bool CMovView::MoveTextOf(int node, QString& text) const {
  const int lineNumber = m_layout.LineOfNode(node);
  if (lineNumber < 1 || lineNumber > static_cast<int>(m_layout.Lines().size())) return false;
  for (const CScoreItem& item : m_layout.Lines()[static_cast<size_t>(lineNumber - 1)].m_items) {
    // Other items, such as comments, can carry the same node number, so the kind is checked too.
    if (item.m_node == node && (item.m_kind == ScoreItemKind::kMainMove || item.m_kind == ScoreItemKind::kVariationMove)) {
      text = DisplayText(item.m_text);
      return true;
    }
  }
  return false;
}

void CMovView::ScrollToNode(int node) {
  // The short way below paints into the existing image and uses its regions, so both have to match
  // the current layout and width.
  const bool upToDate = m_layoutValid && m_imageValid && m_layoutWidth == viewport()->width();
  if (upToDate) {
    const auto found = std::find_if(m_regions.begin(), m_regions.end(), [node](const CScoreRegion& region) {
      return region.node == node && (region.code == kClickMainMove || region.code == kClickVariationMove);
    });
    QString text;
    if (found != m_regions.end() && MoveTextOf(node, text)) {
      // Only the old and the new current move change.
      CScorePainter painter(*m_fonts, PaintStyle());
      QPainter p(&m_image);
      if (m_currentMove.valid) {
        painter.DrawMove(p, m_currentMove.rect, m_currentMove.text, m_currentMove.variation, false);
        viewport()->update(m_currentMove.rect);
      }
      const bool variation = found->code == kClickVariationMove;
      painter.DrawMove(p, found->rect, text, variation, true);
      // Records the new move as the one to restore on the next call, as Render would have done.
      m_currentMove = {true, found->rect, text, variation, node};
      viewport()->update(found->rect);
      return;
    }
  }
  // Drawn where the sheet stands, the lines drawn tell whether the move
  // shows; the sheet then moves only as far as needed, so that an edit near
  // the bottom does not throw the earlier moves out of sight.
  EnsureLayout();
  const int line = m_layout.LineOfNode(node);
  // Drawn at the present position to learn m_linesDrawn, which depends on the heights of the lines
  // shown and decides below whether the node is in view.
  Render();
  // A node without a line shows the top of the sheet.
  if (line <= 0) {
    m_firstVisibleLine = 1;
  } else if (line < m_firstVisibleLine) {
    m_firstVisibleLine = line;
  } else if (line > m_firstVisibleLine + m_linesDrawn - 1) {
    m_firstVisibleLine = std::max(1, line - std::max(1, m_linesDrawn) + 1);
    Render();
    // Taller lines may leave it just below: one more line at a time.
    while (line > m_firstVisibleLine + m_linesDrawn - 1 && m_firstVisibleLine < line) {
      ++m_firstVisibleLine;
      Render();
    }
  }
  // The last Render may have been for another first line, so the image is marked for redrawing.
  Draw();
}

void CMovView::ScrollToFirst() {
  EnsureLayout();
  SetFirstVisibleLine(1);
}

void CMovView::ScrollToLast() {
  EnsureLayout();
  SetFirstVisibleLine(m_layout.LastMoveLine());
}

// --- Scrolling ---

void CMovView::SetFirstVisibleLine(int line) {
  m_firstVisibleLine = std::clamp(line, 1, std::max(1, m_lineCount));
  Draw();
  UpdateScrollBar();
}

void CMovView::ScrollLines(int delta) {
  EnsureLayout();
  SetFirstVisibleLine(m_firstVisibleLine + delta);
}

void CMovView::ScrollPages(int delta) {
  EnsureLayout();
  // A page is as many lines as the last Render drew, and at least one, so paging also moves before
  // anything has been drawn.
  SetFirstVisibleLine(m_firstVisibleLine + delta * std::max(1, m_linesDrawn));
}

void CMovView::UpdateScrollBar() {
  // setRange and setValue call scrollContentsBy before they return. Without the flag, a value
  // clamped by the new range would overwrite m_firstVisibleLine, and the image just drawn would be
  // marked out of date.
  m_settingScrollBar = true;
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(1, std::max(1, m_lineCount));
  bar->setPageStep(std::max(1, m_linesDrawn));
  bar->setSingleStep(1);
  bar->setValue(m_firstVisibleLine);
  m_settingScrollBar = false;
}

void CMovView::scrollContentsBy(int /*dx*/, int /*dy*/) {
  if (m_settingScrollBar) return;
  // The pixel offsets are ignored, as the bar's value is itself a line number.
  m_firstVisibleLine = std::clamp(verticalScrollBar()->value(), 1, std::max(1, m_lineCount));
  Draw();
}

void CMovView::wheelEvent(QWheelEvent* e) {
  // Qt reports 120 for one notch of a common wheel, positive away from the user. So 240 gives 2
  // steps and moves 6 lines up, while a single event below 120 gives 0 and does not scroll.
  const int steps = e->angleDelta().y() / 120;
  if (steps != 0) ScrollLines(-steps * kWheelLines);
  e->accept();
}

// The game window handles the keys; the sheet only scrolls when told.
void CMovView::keyPressEvent(QKeyEvent* e) { e->ignore(); }

// --- Clicks ---

void CMovView::Click(const QPoint& point, Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  for (const CScoreRegion& region : m_regions) {
    if (!region.rect.contains(point)) continue;
    // Guards the table lookup below against a code that has no row.
    if (region.code < 0 || region.code > kClickErrorMark) return;
    const ClickMessages& messages = kClickMessages[region.code];
    const char* name = button == Qt::LeftButton ? messages.left : messages.right;
    const qintptr lParam = button == Qt::LeftButton ? 0 : messages.rightLParam;
    if (name) PostNamedMessage(m_gameWindow, name, region.node, lParam);
    // The first region that holds the point decides, even if it has no message for this button.
    return;
  }
}

void CMovView::mousePressEvent(QMouseEvent* e) { Click(e->position().toPoint(), e->button()); }

// Qt delivers the second press of a quick pair as a double click instead of a press, so it is
// handled the same way and no click is lost.
void CMovView::mouseDoubleClickEvent(QMouseEvent* e) { Click(e->position().toPoint(), e->button()); }

// --- Messages ---

bool CMovView::event(QEvent* e) {
  // Built once and shared by all views; Dispatch gets the view to call. Events it does not take go
  // on to the base class.
  static const CMessageTable<CMovView> table{
      {kMsgUpdateNotation, &CMovView::OnUpdateNotation}, {kMsgUpdateFont, &CMovView::OnUpdateFont},
      {kMsgScrollFirst, &CMovView::OnScrollFirst},       {kMsgScrollLast, &CMovView::OnScrollLast},
      {kMsgScrollToNdx, &CMovView::OnScrollToNdx},
  };
  if (table.Dispatch(this, e)) return true;
  return QAbstractScrollArea::event(e);
}

qintptr CMovView::OnUpdateNotation(const CNamedMessageEvent& /*m*/) {
  m_notation = CNotation();
  CNotationStore::Load(m_settings, m_notation);
  // Other notation can change the text and so the line breaks, hence a new layout; the fonts stay
  // as they are, unlike in ReloadFonts.
  Draw(true);
  return 0;
}

qintptr CMovView::OnUpdateFont(const CNamedMessageEvent& /*m*/) {
  ReloadFonts();
  return 0;
}

qintptr CMovView::OnScrollFirst(const CNamedMessageEvent& /*m*/) {
  ScrollToFirst();
  return 0;
}

qintptr CMovView::OnScrollLast(const CNamedMessageEvent& /*m*/) {
  ScrollToLast();
  return 0;
}

qintptr CMovView::OnScrollToNdx(const CNamedMessageEvent& m) {
  ScrollToNode(CScrollToNdxMessage::First(m));
  return 0;
}

}  // namespace tarvolen
