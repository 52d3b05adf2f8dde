#include "base/bulkallocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace tarvolen {
namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Below this a block takes its pages from new, as everything else does.
constexpr size_t kBulk = size_t(2) << 20;

size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateBulk(size_t bytes) {
  if (bytes < kBulk) return ::operator new(bytes);
  const size_t size = MappedSize(bytes);
  // Mapped with a huge page's worth of slack so that the block can start on
  // a huge-page boundary; the slack is given back at once.
  void* mapped = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(mapped, aligned - start);
  const uintptr_t end = start + size + kHugePage;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void FreeBulk(void* block, size_t bytes) {
  if (!block) return;
  if (bytes < kBulk) {
    ::operator delete(block);
    return;
  }
  ::munmap(block, MappedSize(bytes));
}

}  // namespace tarvolen
