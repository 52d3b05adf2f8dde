/*
 * Raises a line's greatest height and ascent as needed, then moves the item into it.
 */
#include "score/scoreline.h"

#include <algorithm>
#include <utility>

namespace tarvolen {

void CScoreLine::Add(CScoreItem item, int ascent) {
  m_maxHeight = std::max<int>(m_maxHeight, item.m_height);
  m_maxAscent = std::max(m_maxAscent, ascent);
  m_items.push_back(std::move(item));
}

}  // namespace tarvolen
