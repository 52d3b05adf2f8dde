#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "library/entrystore.h"

namespace tarvolen {

// The entry numbers of a game list in entry order: all of them, or only the
// selected ones. Each iterator keeps its own place, so walks of one list may
// run side by side and nothing in the list moves; entries added during a
// walk are met by it.
class CEntryRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using pointer = const int*;
    using reference = int;

    // The end of every walk.
    Iterator() = default;
    Iterator(const CEntryStore* entries, bool selectedOnly)
        : m_entries(entries), m_selectedOnly(selectedOnly) {
      SkipUnselected();
    }

    int operator*() const { return m_number; }
    Iterator& operator++() {
      ++m_number;
      SkipUnselected();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }

    friend bool operator==(const Iterator& a, const Iterator& b) {
      const bool aEnd = a.AtEnd();
      const bool bEnd = b.AtEnd();
      return aEnd || bEnd ? aEnd == bEnd : a.m_number == b.m_number;
    }

   private:
    bool AtEnd() const { return !m_entries || static_cast<size_t>(m_number) >= m_entries->size(); }
    void SkipUnselected() {
      while (m_selectedOnly && !AtEnd() && !(*m_entries)[static_cast<size_t>(m_number)].Selected()) ++m_number;
    }

    const CEntryStore* m_entries = nullptr;
    int m_number = 0;
    bool m_selectedOnly = false;
  };

  CEntryRange(const CEntryStore& entries, bool selectedOnly)
      : m_entries(&entries), m_selectedOnly(selectedOnly) {}

  Iterator begin() const { return Iterator(m_entries, m_selectedOnly); }
  Iterator end() const { return Iterator(); }

 private:
  const CEntryStore* m_entries;
  bool m_selectedOnly;
};

static_assert(std::forward_iterator<CEntryRange::Iterator>);

}  // namespace tarvolen
