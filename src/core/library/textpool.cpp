/*
 * Keeps texts in one byte array and finds them again through a hash table of slots. The header's
 * lookup probes the slots and passes a miss to Add, which appends the text, fills the free slot
 * and grows the table when needed. Append must come before SlotOf, which reads the start that
 * Append recorded.
 */
#include "library/textpool.h"

#include <cstring>

namespace tarvolen {

CTextPool::CTextPool() { Clear(); }

void CTextPool::Clear() {
  m_bytes.clear();
  m_start.assign(2, 0);
  m_slots.assign(1024, CSlot{});
  m_mapped = 0;
}

uint32_t CTextPool::Append(std::string_view text) {
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
  m_start.push_back(m_bytes.size());
  return NextIndex() - 1;
}

CTextPool::CSlot CTextPool::SlotOf(uint32_t index, uint32_t check, const CTextKey& key) const {
  const size_t length = key.Text().size();
  return CSlot{index, check, m_start[index] << 16 | (length < kLongText ? length : kLongText), {key.Head(0), key.Head(1)}};
}

void CTextPool::Place(const CSlot& entry) {
  const size_t mask = m_slots.size() - 1;
  size_t slot = entry.check & mask;
  while (m_slots[slot].index != 0) slot = (slot + 1) & mask;
  m_slots[slot] = entry;
}

bool CTextPool::SameTail(const CSlot& slot, std::string_view text) const {
  // A capped length does not tell the real one, so the whole texts are compared; otherwise
  // SameText has already matched the first 16 bytes.
  if ((slot.place & kLongText) == kLongText) return Text(slot.index) == text;
  return std::memcmp(m_bytes.data() + (slot.place >> 16) + 16, text.data() + 16, text.size() - 16) == 0;
}

void CTextPool::Grow() {
  std::vector<CSlot, CBulkAllocator<CSlot>> old;
  old.swap(m_slots);
  m_slots.assign(old.size() * 2, CSlot{});
  for (const CSlot& entry : old) {
    if (entry.index != 0) Place(entry);
  }
}

uint32_t CTextPool::Add(const CTextKey& key, size_t slot) {
  const uint32_t index = Append(key.Text());
  m_slots[slot] = SlotOf(index, static_cast<uint32_t>(key.Hash()), key);
  // The table stays at most half full, so a probe meets a free slot: the 513th mapped text doubles
  // 1024 slots to 2048.
  if (++m_mapped * 2 > m_slots.size()) Grow();
  return index;
}

uint32_t CTextPool::AppendUnmapped(std::string_view text) { return Append(text); }

void CTextPool::Truncate(uint32_t count) {
  if (count < 1 || count >= NextIndex()) return;
  m_start.resize(count + 1);
  m_bytes.resize(m_start.back());
  // Forget lookups of the dropped texts.
  std::vector<CSlot> kept;
  for (const CSlot& entry : m_slots) {
    if (entry.index != 0 && entry.index < count) kept.push_back(entry);
  }
  // The table is filled anew, since freeing single slots would cut the probe chains of texts
  // placed behind them.
  m_slots.assign(m_slots.size(), CSlot{});
  for (const CSlot& entry : kept) Place(entry);
  m_mapped = kept.size();
}

size_t CTextPool::MemoryBytes() const {
  return m_bytes.capacity() + m_start.capacity() * sizeof(uint64_t) + m_slots.capacity() * sizeof(CSlot);
}

}  // namespace tarvolen
