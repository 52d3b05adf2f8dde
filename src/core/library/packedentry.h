#pragma once

#include <cstdint>

#include "library/listfield.h"

namespace tarvolen {

// One game of a list as it is stored: where it starts in its file, its
// reserved word and library flag, and the low 16 bits of the pool indexes
// of its file name and ten tags (a list whose pool outgrows 16 bits keeps
// the high halves beside its entries). 32 bytes, because libraries hold
// millions of games and every byte of a new entry is a byte of fresh
// memory. The offset keeps 47 bits; the top bit of its high word marks
// the selection.
class CPackedEntry {
 public:
  int64_t Offset() const {
    return static_cast<int64_t>(m_offsetLow) | (static_cast<int64_t>(m_offsetHigh & kOffsetBits) << 32);
  }
  void SetOffset(int64_t offset) {
    m_offsetLow = static_cast<uint32_t>(offset);
    m_offsetHigh = static_cast<uint16_t>((m_offsetHigh & kSelectedBit) |
                                         (static_cast<uint64_t>(offset) >> 32 & kOffsetBits));
  }
  uint16_t Reserved() const { return m_reserved; }
  void SetReserved(uint16_t value) { m_reserved = value; }
  uint16_t LibraryFlag() const { return m_libraryFlag; }
  void SetLibraryFlag(uint16_t value) { m_libraryFlag = value; }
  bool Selected() const { return (m_offsetHigh & kSelectedBit) != 0; }
  void SetSelected(bool selected) {
    m_offsetHigh = static_cast<uint16_t>(selected ? m_offsetHigh | kSelectedBit : m_offsetHigh & kOffsetBits);
  }
  uint16_t LowIndex(int field) const { return m_text[field]; }
  void SetLowIndex(int field, uint16_t index) { m_text[field] = index; }

 private:
  static constexpr uint16_t kSelectedBit = 0x8000;
  static constexpr uint16_t kOffsetBits = 0x7FFF;
  uint32_t m_offsetLow = 0;
  uint16_t m_offsetHigh = 0;
  uint16_t m_reserved = 0;
  uint16_t m_libraryFlag = 0;
  uint16_t m_text[kFieldCount] = {};
};

static_assert(sizeof(CPackedEntry) == 32, "an entry fills half a cache line");

}  // namespace tarvolen
