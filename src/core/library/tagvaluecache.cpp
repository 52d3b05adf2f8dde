/*
 * Remembers short texts' pool indexes in per-field tables, where a new text overwrites whatever
 * held its slot.
 */
#include "library/tagvaluecache.h"

namespace tarvolen {

void CTagValueCache::Remember(int field, const CTextKey& key, uint32_t index) {
  if (!key.ShortText()) return;
  // Zeroed lines make an unused slot answer 0, Find's miss.
  if (!m_lines[field]) m_lines[field].reset(new CLine[kSlots]());
  CLine& line = m_lines[field][SlotOf(key.Hash())];
  line.index = index;
  line.length = static_cast<uint32_t>(key.Text().size());
  for (size_t w = 0; w < CTextKey::kWords; ++w) line.head[w] = key.Head(w);
}

}  // namespace tarvolen
