#pragma once

#include <cstddef>

#include "library/gamelistentry.h"

namespace tarvolen {

// The entries of a list, numbered from 0, in one block or in two: a scan
// that reads a large library in two halves on two threads hands over the
// second half's block as it is, so that its entries are neither copied nor
// given fresh memory a second time.
class CEntryStore {
 public:
  size_t size() const { return m_head.size() + m_tail.size(); }
  // Without a second block no size is worked out: a size is a division.
  const CGameListEntry& operator[](size_t number) const {
    return m_tail.empty() || number < m_head.size() ? m_head[number] : m_tail[number - m_head.size()];
  }
  CGameListEntry& operator[](size_t number) {
    return m_tail.empty() || number < m_head.size() ? m_head[number] : m_tail[number - m_head.size()];
  }
  // Appends an empty entry; returns its number.
  size_t Add();
  // Room for count entries in all, without moving them as they are added.
  void Reserve(size_t count);
  // Drops every entry from count on.
  void Truncate(size_t count);
  void Clear();
  // Appends the entries of the block, taking it over when that saves a copy.
  void Append(CEntryVector&& block);
  // Hands over all entries as one block and leaves the store empty.
  CEntryVector TakeAll();
  size_t CapacityBytes() const { return (m_head.capacity() + m_tail.capacity()) * sizeof(CGameListEntry); }

  template <typename Visit>
  void ForEach(Visit visit) {
    for (CGameListEntry& entry : m_head) visit(entry);
    for (CGameListEntry& entry : m_tail) visit(entry);
  }

 private:
  CEntryVector m_head;
  CEntryVector m_tail;  // empty unless a block was taken over
};

}  // namespace tarvolen
