#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/bulkallocator.h"
#include "library/packedentry.h"

namespace tarvolen {

// Entries numbered from 0 in one run of memory (in huge pages when there
// are millions). The high halves of their pool indexes are kept only once
// one of them is set to an index beyond 16 bits: until then a list of a
// library with fewer texts costs 32 bytes a game.
class CEntryBlock {
 public:
  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  size_t CapacityBytes() const {
    return m_entries.capacity() * sizeof(CPackedEntry) + m_high.capacity() * sizeof(CHighHalves);
  }
  CPackedEntry& Packed(size_t number) { return m_entries[number]; }
  const CPackedEntry& Packed(size_t number) const { return m_entries[number]; }

  uint32_t TextIndex(size_t number, int field) const {
    const uint32_t low = m_entries[number].LowIndex(field);
    return m_high.empty() ? low : low | uint32_t(m_high[number].text[field]) << 16;
  }
  void SetTextIndex(size_t number, int field, uint32_t index) {
    m_entries[number].SetLowIndex(field, static_cast<uint16_t>(index));
    if (index > 0xFFFF || !m_high.empty()) SetHighHalf(number, field, static_cast<uint16_t>(index >> 16));
  }

  // Appends an empty entry; returns its number.
  size_t Add() {
    m_entries.emplace_back();
    if (!m_high.empty()) m_high.emplace_back();
    return m_entries.size() - 1;
  }
  void Reserve(size_t count);
  // Drops every entry from count on.
  void Truncate(size_t count);
  // Appends copies of the other block's entries.
  void AppendCopies(const CEntryBlock& other);
  // Replaces every text index i of the fields from `first` on by newIndex[i].
  void MapTexts(int first, const std::vector<uint32_t>& newIndex);

 private:
  struct CHighHalves {
    uint16_t text[kFieldCount];
  };
  void SetHighHalf(size_t number, int field, uint16_t half);

  std::vector<CPackedEntry, CBulkAllocator<CPackedEntry>> m_entries;
  std::vector<CHighHalves, CBulkAllocator<CHighHalves>> m_high;  // empty, or one per entry
};

}  // namespace tarvolen
