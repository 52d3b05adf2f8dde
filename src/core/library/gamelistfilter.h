#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

class CGameList;

// Narrows a game list to the rows that show a text in any of their columns.
// The text is given in each encoding a file may hold it in (UTF-8 and
// Windows-1252 differ for accented names) and compared without regard to
// ASCII case. Each distinct text of the list's pool is compared once, so a
// million rows cost little more than a lookup per cell.
class CGameListFilter {
 public:
  explicit CGameListFilter(std::vector<std::string> needles);

  // True when there is nothing to look for: every row matches.
  bool Empty() const { return m_needles.empty(); }
  bool Matches(std::string_view text) const;
  // Positions in the list's display order whose row shows the text in one
  // of the columns (column ids as in CGameListColumns), in display order.
  std::vector<int> MatchingRows(const CGameList& list, const std::vector<int>& columnIds) const;

 private:
  std::vector<std::string> m_needles;  // lower-case, distinct, not empty
};

}  // namespace tarvolen
