#pragma once

#include <cstddef>
#include <cstdint>

#include "library/entryblock.h"
#include "library/listfield.h"

namespace tarvolen {

// One game of a list, as the list hands it out: a handle on the entry
// where the list keeps it, read and changed in place. The entry number is
// its position in the list and its "Nr" text is derived when shown.
// Offsets are kept to 47 bits, so that games beyond the 32-bit range of
// index files still open. A handle stays good while the list does not
// grow or shrink.
class CGameListEntry {
 public:
  CGameListEntry(CEntryBlock& block, size_t number) : m_block(&block), m_number(number) {}

  int64_t Offset() const { return Packed().Offset(); }
  void SetOffset(int64_t offset) { Packed().SetOffset(offset); }
  uint16_t Reserved() const { return Packed().Reserved(); }
  void SetReserved(uint16_t value) { Packed().SetReserved(value); }
  uint16_t LibraryFlag() const { return Packed().LibraryFlag(); }
  void SetLibraryFlag(uint16_t value) { Packed().SetLibraryFlag(value); }
  bool Selected() const { return Packed().Selected(); }
  void SetSelected(bool selected) { Packed().SetSelected(selected); }
  uint32_t TextIndex(int field) const { return m_block->TextIndex(m_number, field); }
  void SetTextIndex(int field, uint32_t index) { m_block->SetTextIndex(m_number, field, index); }

 private:
  CPackedEntry& Packed() const { return m_block->Packed(m_number); }

  CEntryBlock* m_block;
  size_t m_number;
};

}  // namespace tarvolen
