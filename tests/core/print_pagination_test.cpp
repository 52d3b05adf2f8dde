#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/printpagination.h"
#include "score/scoreitem.h"
#include "score/scoreline.h"

namespace tarvolen {
namespace {

// A sheet written one character per line, every line 10 high unless a
// digit before the character gives another height in tens ("3D" is a
// diagram top 30 high): h heading, e empty line, m move line, c comment,
// g game-start comment, D diagram top, r rank, b bottom edge, p caption.
std::vector<CScoreLine> Sheet(const std::string& text) {
  std::vector<CScoreLine> lines;
  int height = 10;
  for (char c : text) {
    if (c >= '1' && c <= '9') {
      height = 10 * (c - '0');
      continue;
    }
    ScoreItemKind kind = ScoreItemKind::kNone;
    switch (c) {
      case 'h': kind = ScoreItemKind::kHeading; break;
      case 'e': kind = ScoreItemKind::kEmptyLine; break;
      case 'm': kind = ScoreItemKind::kMoveNumber; break;
      case 'c': kind = ScoreItemKind::kComment; break;
      case 'g': kind = ScoreItemKind::kGameStartComment; break;
      case 'D': kind = ScoreItemKind::kDiagramTop; break;
      case 'r': kind = ScoreItemKind::kDiagramRank; break;
      case 'b': kind = ScoreItemKind::kDiagramBottom; break;
      case 'p': kind = ScoreItemKind::kDiagramCaption; break;
      default: continue;
    }
    CScoreLine line;
    CScoreItem item;
    item.m_kind = kind;
    item.m_height = static_cast<uint16_t>(height);
    line.Add(item, height);
    line.m_maxHeight = height;
    lines.push_back(line);
    height = 10;
  }
  return lines;
}

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Each page as "first-leftEnd|rightY|end".
std::vector<std::string> Describe(const std::vector<CPrintPage>& pages) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const CPrintPage& page = pages[i];
    EXPECT_EQ(page.m_number, static_cast<int>(i) + 1);
    out.push_back(std::to_string(page.m_firstLine) + "-" + std::to_string(page.m_leftColumnEnd) + "|" +
                  std::to_string(page.m_rightColumnY) + "|" + std::to_string(page.m_endLine));
  }
  return out;
}

struct PaginationCase {
  const char* name;
  std::string sheet;
  std::vector<std::string> pages;
};

// Columns run from y = 0 to y = 100: ten lines of 10 each.
const PaginationCase kCases[] = {
    {"EmptySheet", "", {"0--1|-1|0"}},
    {"OneColumn", "hhe" + Repeat('m', 5), {"0-7|30|8"}},
    // Page 1's right column starts below the heading (y 30), later pages'
    // at the top.
    {"ColumnAndPageBreaks", "hhe" + Repeat('m', 30),
     {"0-9|30|17", "17-26|0|33"}},
    {"FullPageThenOneLine", Repeat('m', 21), {"0-9|0|20", "20-20|-1|21"}},
    // A game-start comment also ends the heading.
    {"GameStartCommentEndsHeading", "hhhhe" + std::string("g") + Repeat('m', 9), {"0-9|50|15"}},
    // Lines 0-6 fill y to 70; the diagram (4 lines, 40) and one more line
    // do not fit below, so it starts the right column.
    {"DiagramMovesToTheRightColumn", Repeat('m', 7) + "Drrp" + Repeat('m', 3),
     {"0-6|0|14"}},
    // It just fits: 50 + 40 + 10 = 100.
    {"DiagramFitsExactly", Repeat('m', 5) + "Drrp" + "m", {"0-9|0|10"}},
    // The right column is full to 70: the diagram goes to the next page.
    {"DiagramMovesToTheNextPage", Repeat('m', 17) + "Drrp" + "mm",
     {"0-9|0|17", "17-22|0|23"}},
    // On page 1 the right column below a heading of 30 holds 7 lines.
    {"DiagramBelowTheHeadingGoesOn", "hhe" + Repeat('m', 12) + "Drrp",
     {"0-9|30|15", "15-18|0|19"}},
    // 90 high and one line more: fits no column, printed where it falls and
    // carried over line by line.
    {"DiagramTallerThanAColumn", "mm" + std::string("D") + Repeat('r', 7) + "bp" + "m",
     {"0-9|0|13"}},
    {"DiagramTallerThanTwoColumns", "m" + std::string("D") + Repeat('r', 20) + "b",
     {"0-9|0|20", "20-22|0|23"}},
    // A line taller than a column gets a column of its own.
    {"LineTallerThanAColumn", "mm" + std::string("9m9m9m") + "mm",
     {"0-1|0|3", "3-3|0|6", "6-6|-1|7"}},
};

TEST(PrintPagination, ColumnsAndPages) {
  for (const PaginationCase& row : kCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Describe(CPrintPagination::Paginate(Sheet(row.sheet), 0, 100)), row.pages);
  }
}

// Every line is on exactly one page, in order, and every page but the last
// ends where the next begins.
TEST(PrintPagination, PagesCoverEveryLineOnce) {
  const std::string sheet = "hhe" + Repeat('m', 13) + "Drrrrrrrbp" + Repeat('m', 9) + "c" + "Drrrrrrrbp" +
                            Repeat('m', 40);
  for (int bottom : {40, 95, 100, 131, 250}) {
    SCOPED_TRACE(bottom);
    const auto pages = CPrintPagination::Paginate(Sheet(sheet), 20, bottom);
    int next = 0;
    for (const CPrintPage& page : pages) {
      EXPECT_EQ(page.m_firstLine, next);
      EXPECT_GE(page.m_leftColumnEnd, page.m_firstLine - 1);
      EXPECT_LT(page.m_leftColumnEnd, page.m_endLine);
      EXPECT_GE(page.m_endLine, page.m_firstLine);
      next = page.m_endLine;
    }
    EXPECT_EQ(next, static_cast<int>(Sheet(sheet).size()));
  }
}

}  // namespace
}  // namespace tarvolen
