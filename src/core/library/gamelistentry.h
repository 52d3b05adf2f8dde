#pragma once

#include <cstdint>
#include <vector>

#include "base/bulkallocator.h"

namespace tarvolen {

// The texts an entry refers to, in the order of the index file's records.
enum EListField {
  kFieldFile = 0,
  kFieldEvent,
  kFieldSite,
  kFieldDate,
  kFieldRound,
  kFieldWhite,
  kFieldBlack,
  kFieldResult,
  kFieldEco,
  kFieldPlyCount,
  kFieldOpening,
  kFieldCount
};

// One game of a list: where it starts in its file and the pool indexes of
// its file name and ten tags. Kept small (56 bytes) because libraries hold
// millions of games: the entry number is its position in the list and its
// "Nr" text is derived when shown. Offsets are 48-bit so that games beyond
// the 32-bit range of index files still open.
class CGameListEntry {
 public:
  int64_t Offset() const { return static_cast<int64_t>(m_offsetLow) | (static_cast<int64_t>(m_offsetHigh) << 32); }
  void SetOffset(int64_t offset) {
    m_offsetLow = static_cast<uint32_t>(offset);
    m_offsetHigh = static_cast<uint16_t>(static_cast<uint64_t>(offset) >> 32);
  }
  uint16_t Reserved() const { return m_reserved; }
  void SetReserved(uint16_t value) { m_reserved = value; }
  uint16_t LibraryFlag() const { return m_libraryFlag; }
  void SetLibraryFlag(uint16_t value) { m_libraryFlag = value; }
  bool Selected() const { return m_selected != 0; }
  void SetSelected(bool selected) { m_selected = selected ? 1 : 0; }
  uint32_t TextIndex(int field) const { return m_text[field]; }
  void SetTextIndex(int field, uint32_t index) { m_text[field] = index; }

 private:
  uint32_t m_offsetLow = 0;
  uint16_t m_offsetHigh = 0;
  uint16_t m_reserved = 0;
  uint16_t m_libraryFlag = 0;
  uint8_t m_selected = 0;
  uint32_t m_text[kFieldCount] = {};
};

// The entries of a list, held in huge pages when there are millions.
using CEntryVector = std::vector<CGameListEntry, CBulkAllocator<CGameListEntry>>;

}  // namespace tarvolen
