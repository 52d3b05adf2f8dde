#pragma once

#include <cstddef>
#include <utility>

#include "library/entryblock.h"
#include "library/gamelistentry.h"

namespace tarvolen {

// The entries of a list, numbered from 0, in one block or in two: a scan
// that reads a large library in two halves on two threads hands over the
// second half's block as it is, so that its entries are neither copied nor
// given fresh memory a second time.
class CEntryStore {
 public:
  size_t size() const { return m_head.size() + m_tail.size(); }
  CGameListEntry operator[](size_t number) { return Find(m_head, m_tail, number); }
  CGameListEntryView operator[](size_t number) const { return Find(m_head, m_tail, number); }
  // Appends an empty entry; returns its number.
  size_t Add();
  // Room for count entries in all, without moving them as they are added.
  void Reserve(size_t count);
  // Drops every entry from count on.
  void Truncate(size_t count);
  void Clear();
  // Appends the entries of the block, taking it over when that saves a copy.
  void Append(CEntryBlock&& block);
  // Hands over all entries as one block and leaves the store empty.
  CEntryBlock TakeAll();
  size_t CapacityBytes() const { return m_head.CapacityBytes() + m_tail.CapacityBytes(); }

  template <typename Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < m_head.size(); ++i) visit(CGameListEntry(m_head, i));
    for (size_t i = 0; i < m_tail.size(); ++i) visit(CGameListEntry(m_tail, i));
  }

 private:
  bool HasTail() const { return !m_tail.empty() || m_tailTaken; }
  // The handle writes when the blocks may be written. Without a second
  // block no size is worked out.
  template <typename Block>
  static CGameListEntryHandle<Block> Find(Block& head, Block& tail, size_t number) {
    return tail.empty() || number < head.size() ? CGameListEntryHandle<Block>(head, number)
                                                : CGameListEntryHandle<Block>(tail, number - head.size());
  }

  CEntryBlock m_head;
  CEntryBlock m_tail;  // empty unless a block was taken over
  bool m_tailTaken = false;
};

}  // namespace tarvolen
