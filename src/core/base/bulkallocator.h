#pragma once

#include <cstddef>
#include <new>

namespace tarvolen {

// Large blocks (the entries of a library of millions of games) are mapped
// in huge pages where the system offers them on request: a scan then fills
// its list without a page fault every 4 KB. Small blocks come from new.
void* AllocateBulk(size_t bytes);
void FreeBulk(void* block, size_t bytes);

template <typename T>
class CBulkAllocator {
 public:
  using value_type = T;
  CBulkAllocator() = default;
  template <typename U>
  CBulkAllocator(const CBulkAllocator<U>&) {}

  T* allocate(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBulk(count * sizeof(T)));
  }
  void deallocate(T* block, size_t count) { FreeBulk(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const CBulkAllocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const CBulkAllocator<U>&) const {
    return false;
  }
};

}  // namespace tarvolen
