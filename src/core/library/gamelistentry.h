#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "library/entryblock.h"
#include "library/listfield.h"

namespace tarvolen {

// One game of a list, as the list hands it out: a handle on the entry
// where the list keeps it, read in place, and changed in place unless it
// comes from a const list (Block is then a const block and the setters are
// gone). The entry number is its position in the list and its "Nr" text is
// derived when shown. Offsets are kept to 47 bits, so that games beyond
// the 32-bit range of index files still open. A handle stays good while
// the list does not grow or shrink.
template <typename Block>
class CGameListEntryHandle {
  static constexpr bool kWritable = !std::is_const_v<Block>;

 public:
  CGameListEntryHandle(Block& block, size_t number) : m_block(&block), m_number(number) {}
  // A writing handle is also a reading one.
  template <typename Other>
    requires std::is_convertible_v<Other*, Block*>
  CGameListEntryHandle(const CGameListEntryHandle<Other>& other)
      : m_block(other.m_block), m_number(other.m_number) {}

  int64_t Offset() const { return Packed().Offset(); }
  uint16_t Reserved() const { return Packed().Reserved(); }
  uint16_t LibraryFlag() const { return Packed().LibraryFlag(); }
  bool Selected() const { return Packed().Selected(); }
  uint32_t TextIndex(int field) const { return m_block->TextIndex(m_number, field); }

  void SetOffset(int64_t offset) requires kWritable { Packed().SetOffset(offset); }
  void SetReserved(uint16_t value) requires kWritable { Packed().SetReserved(value); }
  void SetLibraryFlag(uint16_t value) requires kWritable { Packed().SetLibraryFlag(value); }
  void SetSelected(bool selected) requires kWritable { Packed().SetSelected(selected); }
  void SetTextIndex(int field, uint32_t index) requires kWritable {
    m_block->SetTextIndex(m_number, field, index);
  }

 private:
  template <typename>
  friend class CGameListEntryHandle;

  auto& Packed() const { return m_block->Packed(m_number); }

  Block* m_block;
  size_t m_number;
};

using CGameListEntry = CGameListEntryHandle<CEntryBlock>;
using CGameListEntryView = CGameListEntryHandle<const CEntryBlock>;

static_assert(!std::is_convertible_v<CGameListEntryView, CGameListEntry>,
              "an entry of a const list is never written through");

}  // namespace tarvolen
