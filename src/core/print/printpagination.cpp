/*
 * Walks the layout lines once and decides where each column and page ends. The state is the
 * running y, a flag for the current column and the last page in the vector, which the two lambdas
 * startRightColumn and startPage change together. Lines are only referred to by index; their
 * heights and item kinds are all that counts here.
 */
#include "print/printpagination.h"

#include <algorithm>

#include "score/scoreitem.h"
#include "score/scoreline.h"

namespace tarvolen {
namespace {

// Both ends are included and the enum's numbers are compared, so the order of the values in
// ScoreItemKind matters: kDiagramTop to kDiagramCaption is 16 to 19.
bool HasKind(const CScoreLine& line, ScoreItemKind from, ScoreItemKind to) {
  return std::any_of(line.m_items.begin(), line.m_items.end(),
                     [&](const CScoreItem& item) { return item.m_kind >= from && item.m_kind <= to; });
}

}  // namespace

bool CPrintPagination::StartsDiagram(const CScoreLine& line) {
  return HasKind(line, ScoreItemKind::kDiagramTop, ScoreItemKind::kDiagramTop);
}

bool CPrintPagination::BelongsToDiagram(const CScoreLine& line) {
  return HasKind(line, ScoreItemKind::kDiagramTop, ScoreItemKind::kDiagramCaption);
}

bool CPrintPagination::EndsHeading(const CScoreLine& line) {
  return HasKind(line, ScoreItemKind::kGameStartComment, ScoreItemKind::kMoveNumber);
}

std::vector<CPrintPage> CPrintPagination::Paginate(const std::vector<CScoreLine>& lines, int top,
                                                   int bottom) {
  // There is a page even without lines; it then ends with m_leftColumnEnd -1 and m_endLine 0.
  std::vector<CPrintPage> pages(1);
  pages[0].m_firstLine = 0;
  int y = top;
  bool inLeftColumn = true;

  // Looked up anew at each use, since push_back may move the pages in memory.
  const auto page = [&]() -> CPrintPage& { return pages.back(); };
  const auto startRightColumn = [&](int lastLeftLine) {
    page().m_leftColumnEnd = lastLeftLine;
    // Still open when the left column filled up before any line ended the heading.
    if (page().m_rightColumnY < 0) page().m_rightColumnY = top;
    y = page().m_rightColumnY;
    inLeftColumn = false;
  };
  const auto startPage = [&](int firstLine) {
    if (inLeftColumn) page().m_leftColumnEnd = firstLine - 1;
    page().m_endLine = firstLine;
    CPrintPage next;
    next.m_number = page().m_number + 1;
    next.m_firstLine = firstLine;
    pages.push_back(next);
    y = top;
    inLeftColumn = true;
  };

  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    const CScoreLine& line = lines[static_cast<std::size_t>(i)];
    const int height = line.m_maxHeight;

    if (page().m_rightColumnY < 0) {
      if (page().m_number > 1) {
        page().m_rightColumnY = top;
      } else if (EndsHeading(line)) {
        // y is still the top of this line: with top 100 and three heading lines of 20, the right
        // column starts at 160.
        page().m_rightColumnY = y;
      }
    }
    if (inLeftColumn && y + height > bottom) startRightColumn(i - 1);

    if (StartsDiagram(line)) {
      int diagramHeight = 0;
      // Only the top line looks ahead like this; the diagram's other lines then take the ordinary
      // path below.
      for (int j = i; j < count && BelongsToDiagram(lines[static_cast<std::size_t>(j)]); ++j) {
        diagramHeight += lines[static_cast<std::size_t>(j)].m_maxHeight;
      }
      // A diagram that would not fit even at the top of a column is printed
      // where it falls; moving it on would never end.
      const bool fitsNowhere = top + diagramHeight + height > bottom;
      if (fitsNowhere || y + diagramHeight + height <= bottom) {
        y += height;
      } else if (inLeftColumn) {
        startRightColumn(i - 1);
        --i;  // the line is examined again in the right column
      } else {
        startPage(i);
        --i;  // and again at the top of the next page
      }
      continue;
    }

    y += height;
    if (y > bottom) {
      startPage(i);
      // The line is placed at once and not examined again, so even a line taller than the page
      // cannot hold up the loop.
      y = top + height;
    }
  }

  if (inLeftColumn) page().m_leftColumnEnd = count - 1;
  page().m_endLine = count;
  return pages;
}

}  // namespace tarvolen
