#pragma once

#include <vector>

namespace tarvolen {

class CScoreLine;

// One printed page: which layout lines stand in its two columns.
struct CPrintPage {
  int m_number = 1;
  // Index of the page's first line.
  int m_firstLine = 0;
  // Top of the right column; on page 1 below the heading.
  int m_rightColumnY = -1;
  // Index of the left column's last line (m_firstLine - 1 when it is empty).
  int m_leftColumnEnd = -1;
  // Index after the page's last line.
  int m_endLine = 0;
};

// Divides the lines of a printed score sheet into two columns per page,
// between y = top and y = bottom. A diagram is never split between columns
// or pages: one that does not fit at the bottom of the left column starts
// the right column, one that does not fit at the bottom of the right column
// starts the next page. Only a diagram taller than a whole column is printed
// where it falls.
class CPrintPagination {
 public:
  static std::vector<CPrintPage> Paginate(const std::vector<CScoreLine>& lines, int top, int bottom);

  // Line kinds that steer the division.
  static bool StartsDiagram(const CScoreLine& line);
  static bool BelongsToDiagram(const CScoreLine& line);
  // The game-start comment or the first move number: the heading is above.
  static bool EndsHeading(const CScoreLine& line);
};

}  // namespace tarvolen
