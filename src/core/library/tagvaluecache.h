#pragma once

#include <cstdint>
#include <memory>

#include "library/gamelistentry.h"
#include "library/textkey.h"

namespace tarvolen {

// The pool indexes of tag values a scan met lately, a small table per
// field, so that the values a library repeats (results, rounds, events,
// sites, openings) are found without a trip to the pool's large lookup.
// It only remembers what the pool answered, so it never changes an index.
// Values longer than a key's head always go to the pool.
class CTagValueCache {
 public:
  // The remembered index of the text, or 0.
  uint32_t Find(int field, const CTextKey& key) const {
    const CLine* lines = m_lines[field].get();
    if (!lines || !key.ShortText()) return 0;
    const CLine& line = lines[SlotOf(key.Hash())];
    if (line.length != key.Text().size()) return 0;
    for (size_t w = 0; w < CTextKey::kWords; ++w) {
      if (line.head[w] != key.Head(w)) return 0;
    }
    return line.index;
  }
  void Remember(int field, const CTextKey& key, uint32_t index);
  // Asks the processor for the line a later Find reads.
  void Prefetch(int field, uint64_t hash) const {
#if defined(__GNUC__)
    if (const CLine* lines = m_lines[field].get()) __builtin_prefetch(&lines[SlotOf(hash)]);
#else
    (void)field;
    (void)hash;
#endif
  }

 private:
  static constexpr size_t kSlots = 1024;
  struct CLine {
    uint32_t index;
    uint32_t length;
    uint64_t head[CTextKey::kWords];
  };
  static size_t SlotOf(uint64_t hash) { return (hash >> 20) & (kSlots - 1); }

  std::unique_ptr<CLine[]> m_lines[kFieldCount];
};

}  // namespace tarvolen
