/*
 * Keeps packed entries and, beside them, the optional high halves of their text indexes. An empty
 * m_high stands for high halves of zero; otherwise it has one element per entry, so a change of
 * size must reach both vectors. SetHighHalf creates it on first need.
 */
#include "library/entryblock.h"

#include <algorithm>

namespace tarvolen {

void CEntryBlock::Reserve(size_t count) {
  m_entries.reserve(count);
  if (!m_high.empty()) m_high.reserve(count);
}

void CEntryBlock::Truncate(size_t count) {
  if (count >= m_entries.size()) return;
  m_entries.resize(count);
  if (!m_high.empty()) m_high.resize(count);
}

void CEntryBlock::SetHighHalf(size_t number, int field, uint16_t half) {
  if (m_high.empty()) {
    m_high.reserve(m_entries.capacity());
    // Entries already present get zero halves, so their indexes still read the same.
    m_high.resize(m_entries.size(), CHighHalves{});
  }
  m_high[number].text[field] = half;
}

void CEntryBlock::AppendCopies(const CEntryBlock& other) {
  m_entries.reserve(m_entries.size() + other.size());
  for (size_t i = 0; i < other.size(); ++i) {
    const size_t number = Add();
    m_entries[number] = other.m_entries[i];
    if (!other.m_high.empty()) {
      for (int field = 0; field < kFieldCount; ++field) SetTextIndex(number, field, other.TextIndex(i, field));
    }
  }
}

void CEntryBlock::MapTexts(int first, const std::vector<uint32_t>& newIndex) {
  // While every index stays within 16 bits only the low halves change.
  if (m_high.empty() && (newIndex.empty() || *std::max_element(newIndex.begin(), newIndex.end()) <= 0xFFFF)) {
    for (CPackedEntry& entry : m_entries) {
      for (int field = first; field < kFieldCount; ++field) {
        entry.SetLowIndex(field, static_cast<uint16_t>(newIndex[entry.LowIndex(field)]));
      }
    }
    return;
  }
  for (size_t number = 0; number < m_entries.size(); ++number) {
    for (int field = first; field < kFieldCount; ++field) {
      // With 3 mapped to 70000, the low half becomes 4464 and the high half 1. If this creates
      // m_high, entries not yet mapped still read as their old index.
      SetTextIndex(number, field, newIndex[TextIndex(number, field)]);
    }
  }
}

}  // namespace tarvolen
