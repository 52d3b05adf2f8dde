/*
 * Paints laid-out lines and collects the areas that can be clicked. DrawLines feeds the top
 * returned by each DrawLine call into the next one, until the sheet ends, the bottom is passed or
 * solitaire hides the rest. Horizontal positions come from the layout, vertical ones are worked
 * out here from the line's ascent and height. Regions are appended to the caller's list, which is
 * not cleared here. The current move is remembered when it is drawn, with all that DrawMove needs
 * to paint it again.
 */
#include "score/scorepainter.h"

#include <QPainter>

#include <algorithm>

#include "ground/displaytext.h"
#include "score/qttextmeasurer.h"
#include "score/scoreitem.h"
#include "score/scorelayout.h"
#include "score/scoreline.h"

namespace tarvolen {
namespace {

// Heights the layout gives the two marks; a line holding one is at least
// this high.
constexpr int kDiagramMarkLine = 12;
constexpr int kErrorMarkLine = 15;

// Blank lines share the code of the comment before the game, and comments at the edges of a
// variation act like its parentheses. Other kinds give -1, which AddRegion drops.
int CommentClickCode(ScoreItemKind kind) {
  switch (kind) {
    case ScoreItemKind::kEmptyLine:
    case ScoreItemKind::kGameStartComment:
      return kClickGameStart;
    case ScoreItemKind::kComment:
      return kClickComment;
    case ScoreItemKind::kResult:
      return kClickHeading;
    case ScoreItemKind::kGlyphText:
      return kClickGlyphText;
    case ScoreItemKind::kVariationStartComment:
      return kClickOpenParen;
    case ScoreItemKind::kVariationEndComment:
      return kClickCloseParen;
    default:
      return -1;
  }
}

void AddRegion(std::vector<CScoreRegion>* regions, const QRect& rect, int node, int code) {
  if (regions && code >= 0) regions->push_back({rect, node, code});
}

}  // namespace

// The fonts are held by reference, so the measurer must outlive the painter. The body reads
// m_style because the parameter has been moved from. Underlining is set on copies, which leaves
// the measurer's own fonts unchanged.
CScorePainter::CScorePainter(const CQtTextMeasurer& fonts, CScorePaintStyle style)
    : m_fonts(fonts), m_style(std::move(style)) {
  m_currentMoveFont = m_fonts.Font(ScoreFont::kMove);
  m_currentVariationFont = m_fonts.Font(ScoreFont::kVariation);
  m_currentMoveFont.setUnderline(m_style.underlineCurrent);
  m_currentVariationFont.setUnderline(m_style.underlineCurrent);
}

bool CScorePainter::ItemHidden(const CScoreItem& item) const {
  return m_style.hidden && item.m_node >= 0 && m_style.hidden(item.m_node);
}

// Hidden only if the line has main moves and all of them are unseen. With one seen and one unseen
// move it is false, and DrawLine stops at the unseen one instead. A line without main moves is not
// hidden by this test.
bool CScorePainter::LineHidden(const CScoreLine& line) const {
  if (!m_style.hidden) return false;
  bool hasMove = false;
  for (const CScoreItem& item : line.m_items) {
    if (item.m_kind != ScoreItemKind::kMainMove) continue;
    hasMove = true;
    if (!m_style.hidden(item.m_node)) return false;
  }
  return hasMove;
}

void CScorePainter::DrawMove(QPainter& painter, const QRect& region, const QString& text, bool variation,
                             bool current) const {
  const ScoreFont role = variation ? ScoreFont::kVariation : ScoreFont::kMove;
  const QFont& font = current ? (variation ? m_currentVariationFont : m_currentMoveFont) : m_fonts.Font(role);
  painter.fillRect(region, current ? m_style.currentBackground : m_style.background);
  painter.setFont(font);
  painter.setPen(current ? m_style.currentText : m_fonts.Colour(role));
  // The region's top already includes the baseline offset, so adding the role's ascent lands on
  // the line's baseline: with a line ascent of 14 and a role ascent of 11, the region starts 3
  // down and 3 + 11 gives 14 again.
  painter.drawText(region.left(), region.top() + m_fonts.Ascent(role), text);
}

void CScorePainter::DrawDiagramMark(QPainter& painter, int x, int y) {
  // A board of two by two squares in a frame.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(x, y, kDiagramMarkSize, kDiagramMarkSize), Qt::white);
  painter.fillRect(QRect(x + 4, y, 4, 4), Qt::black);
  painter.fillRect(QRect(x, y + 4, 4, 4), Qt::black);
  painter.setPen(Qt::black);
  // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
  // size minus one keeps the frame within the 8 pixels.
  painter.drawRect(QRect(x, y, kDiagramMarkSize - 1, kDiagramMarkSize - 1));
  painter.restore();
}

void CScorePainter::DrawErrorMark(QPainter& painter, int x, int y) {
  // A red disc with a white exclamation mark.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QColor(0x90, 0, 0));
  painter.setBrush(QColor(0xD0, 0x10, 0x10));
  // The half-pixel inset leaves room for the outline, half of which falls outside the ellipse; the
  // disc then fills its 13 pixels exactly.
  painter.drawEllipse(QRectF(x + 0.5, y + 0.5, kErrorMarkSize - 1, kErrorMarkSize - 1));
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(x + 6, y + 3, 2, 5), Qt::white);
  painter.fillRect(QRect(x + 6, y + 9, 2, 2), Qt::white);
  painter.restore();
}

// The hidden test runs before an item is drawn, so on a return of -1 the items to its left are
// already painted and their regions added.
int CScorePainter::DrawLine(QPainter& painter, const CScoreLine& line, int y,
                            std::vector<CScoreRegion>* regions) {
  const int ascent = line.m_maxAscent;
  int baselineOffset = 0;
  bool drewDiagramMark = false;
  bool drewErrorMark = false;
  ScoreItemKind previousKind = ScoreItemKind::kNone;

  auto drawText = [&](ScoreFont role, const QString& text, int x, int baseline) {
    painter.setFont(m_fonts.Font(role));
    painter.setPen(m_fonts.Colour(role));
    painter.drawText(x, baseline, text);
  };
  // Text set on the line's common baseline: remembers how far below the
  // line's top its font starts.
  auto offsetOf = [&](ScoreFont role) {
    const int offset = std::max(0, ascent - m_fonts.Ascent(role));
    baselineOffset = std::max(baselineOffset, offset);
    return offset;
  };

  for (const CScoreItem& item : line.m_items) {
    const int x = item.m_x;
    const ScoreItemKind kind = item.m_kind;
    switch (kind) {
      case ScoreItemKind::kHeading: {
        const QString text = DisplayText(item.m_text);
        // Headings hang from the line's top by their own ascent and leave the baseline offset
        // alone.
        drawText(ScoreFont::kHeader, text, x, y + m_fonts.Ascent(ScoreFont::kHeader));
        if (!text.isEmpty()) {
          AddRegion(regions, QRect(x, y, std::max(1, m_style.rightEdge - x), m_fonts.LineHeight(ScoreFont::kHeader)),
                    0, kClickHeading);
        }
        break;
      }
      case ScoreItemKind::kEmptyLine:
      case ScoreItemKind::kComment:
      case ScoreItemKind::kResult:
      case ScoreItemKind::kGlyphText:
      case ScoreItemKind::kGameStartComment:
      case ScoreItemKind::kVariationStartComment:
      case ScoreItemKind::kVariationEndComment: {
        const int top = y + offsetOf(ScoreFont::kComment);
        const int height = m_fonts.LineHeight(ScoreFont::kComment);
        const QString text = DisplayText(item.m_text);
        // An item without text still gets a region, one comment line high across the sheet, so
        // that a blank line can be clicked.
        QRect rect(0, top, std::max(1, m_style.rightEdge), height);
        if (!text.isEmpty()) {
          drawText(ScoreFont::kComment, text, x, y + ascent);
          rect = QRect(x, top, std::max(1, m_fonts.TextWidth(ScoreFont::kComment, item.m_text)), height);
        }
        // An item with no node is reported as node 0.
        AddRegion(regions, rect, std::max(0, item.m_node), CommentClickCode(kind));
        break;
      }
      case ScoreItemKind::kMainMove:
      case ScoreItemKind::kVariationMove: {
        if (kind == ScoreItemKind::kMainMove && ItemHidden(item)) return -1;
        const bool variation = kind == ScoreItemKind::kVariationMove;
        const ScoreFont role = variation ? ScoreFont::kVariation : ScoreFont::kMove;
        const QString text = DisplayText(item.m_text);
        const QRect rect(x, y + offsetOf(role), std::max(1, m_fonts.TextWidth(role, item.m_text)),
                         m_fonts.LineHeight(role));
        // Without the second test, an item with node -1 would count as current whenever no current
        // move is set.
        const bool current = item.m_node == m_style.currentNode && item.m_node >= 0;
        if (current) {
          DrawMove(painter, rect, text, variation, true);
          m_current = {true, rect, text, variation, item.m_node};
        } else {
          drawText(role, text, x, y + ascent);
        }
        AddRegion(regions, rect, item.m_node, variation ? kClickVariationMove : kClickMainMove);
        break;
      }
      case ScoreItemKind::kMoveNumber:
      case ScoreItemKind::kEllipsis:
        // The number goes with its move; drawn alone, it would show that another move follows.
        if (ItemHidden(item)) return -1;
        // Called only for its effect on baselineOffset; numbers get no region, so the result is
        // not needed.
        offsetOf(ScoreFont::kMove);
        drawText(ScoreFont::kMove, DisplayText(item.m_text), x, y + ascent);
        break;
      case ScoreItemKind::kVariationNumber:
      case ScoreItemKind::kOpenParen:
      case ScoreItemKind::kCloseParen:
      case ScoreItemKind::kVariationSpace: {
        const int top = y + offsetOf(ScoreFont::kVariation);
        drawText(ScoreFont::kVariation, DisplayText(item.m_text), x, y + ascent);
        if (kind == ScoreItemKind::kOpenParen || kind == ScoreItemKind::kCloseParen) {
          const QRect rect(x, top, std::max(1, m_fonts.TextWidth(ScoreFont::kVariation, item.m_text)),
                           m_fonts.LineHeight(ScoreFont::kVariation));
          AddRegion(regions, rect, item.m_node, kind == ScoreItemKind::kOpenParen ? kClickOpenParen : kClickCloseParen);
        }
        break;
      }
      case ScoreItemKind::kStamp: {
        drawText(ScoreFont::kStamp, DisplayText(item.m_text), x, y + m_fonts.Ascent(ScoreFont::kStamp));
        const QRect rect(x, y, std::max(1, m_fonts.TextWidth(ScoreFont::kStamp, item.m_text)),
                         m_fonts.LineHeight(ScoreFont::kStamp));
        AddRegion(regions, rect, item.m_node, kClickStamp);
        break;
      }
      case ScoreItemKind::kDiagramMark:
        DrawDiagramMark(painter, x, y + 2);
        AddRegion(regions, QRect(x, y + 2, kDiagramMarkSize, kDiagramMarkSize), item.m_node, kClickDiagramMark);
        drewDiagramMark = true;
        break;
      case ScoreItemKind::kErrorMark:
        // After a move on the same line the mark stands below it.
        if (previousKind == ScoreItemKind::kMainMove) y += line.m_maxHeight + baselineOffset;
        // The shift above stays in y for the rest of the line and for the result. With a height of
        // 18 and no offset, the mark is drawn 20 below the line's top and the next line starts 36
        // below it.
        DrawErrorMark(painter, x, y + 2);
        AddRegion(regions, QRect(x, y + 2, kErrorMarkSize, kErrorMarkSize), item.m_node, kClickErrorMark);
        drewErrorMark = true;
        break;
      case ScoreItemKind::kDiagramTop:
      case ScoreItemKind::kDiagramRank:
      case ScoreItemKind::kDiagramBottom:
        // Skipped diagram text still takes up its line's height, since the returned top does not
        // depend on what was painted.
        if (m_style.textDiagrams && m_fonts.HasFont(ScoreFont::kDiagram)) {
          drawText(ScoreFont::kDiagram, DisplayText(item.m_text), x, y + m_fonts.Ascent(ScoreFont::kDiagram));
        }
        break;
      case ScoreItemKind::kDiagramCaption:
        if (m_style.textDiagrams) {
          drawText(ScoreFont::kComment, DisplayText(item.m_text), x, y + m_fonts.Ascent(ScoreFont::kComment));
        }
        break;
      default:
        break;
    }
    previousKind = kind;
  }

  int height = line.m_maxHeight;
  // Marks start 2 pixels down, so the board ends at 10 of its 12 and the disc at exactly 15. In a
  // line of small text, the next line could otherwise run into them.
  if (drewDiagramMark) height = std::max(height, kDiagramMarkLine);
  if (drewErrorMark) height = std::max(height, kErrorMarkLine);
  return y + height + baselineOffset;
}

int CScorePainter::DrawLines(QPainter& painter, const CScoreLayout& layout, int firstLine, int top, int bottom,
                             std::vector<CScoreRegion>* regions) {
  const auto& lines = layout.Lines();
  int drawn = 0;
  int y = top;
  // Lines are numbered in the order they are stored.
  for (size_t index = static_cast<size_t>(std::max(1, firstLine) - 1); index < lines.size(); ++index) {
    const CScoreLine& line = lines[index];
    if (LineHidden(line)) break;
    const int next = DrawLine(painter, line, y, regions);
    // A line cut short by a hidden move still counts as drawn.
    ++drawn;
    if (next < 0) break;
    y = next;
    if (y > bottom) break;
  }
  return drawn;
}

}  // namespace tarvolen
