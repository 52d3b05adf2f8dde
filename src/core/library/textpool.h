#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/bulkallocator.h"
#include "library/textkey.h"

namespace tarvolen {

// The distinct texts of a game list, stored back to back in one byte array.
// Index 0 is the empty text. Interned texts are found again through a hash
// table; texts appended from an index file are not entered there, so that
// interning such a text again gives it a second index (the lists written
// back keep the same numbering as the file they came from).
class CTextPool {
 public:
  CTextPool();

  void Clear();

  // Index of the text, adding it when it is new.
  uint32_t Intern(std::string_view text) { return Intern(CTextKey(text)); }
  // Inline for the texts already here (nearly every tag value of a scan):
  // only a new text pays for a call.
  uint32_t Intern(const CTextKey& key) {
    if (key.Text().empty()) return 0;
    const uint64_t hash = key.Hash();
    const size_t mask = m_slots.size() - 1;
    const uint32_t check = static_cast<uint32_t>(hash);
    size_t slot = check & mask;
    while (m_slots[slot].index != 0) {
      const CSlot& probe = m_slots[slot];
      if (probe.check == check && SameText(probe, key)) return probe.index;
      slot = (slot + 1) & mask;
    }
    return Add(key, slot);
  }
  // Adds the text under the next index without entering it in the lookup.
  uint32_t AppendUnmapped(std::string_view text);
  // Drops every text from the given index on (used to undo a failed read).
  void Truncate(uint32_t count);

  // The index the next new text receives (number of texts + 1).
  uint32_t NextIndex() const { return static_cast<uint32_t>(m_start.size() - 1); }
  std::string_view Text(uint32_t index) const {
    return std::string_view(m_bytes.data() + m_start[index], m_start[index + 1] - m_start[index]);
  }
  // Asks the processor for the lookup slot of a text about to be interned,
  // so that the lookups of a game's tags overlap instead of waiting in turn.
  void Prefetch(uint64_t hash) const {
#if defined(__GNUC__)
    __builtin_prefetch(&m_slots[static_cast<uint32_t>(hash) & (m_slots.size() - 1)]);
#else
    (void)hash;
#endif
  }
  // Bytes held by the pool and its lookup, for memory figures.
  size_t MemoryBytes() const;

 private:
  uint32_t Append(std::string_view text);
  // Adds a new text whose lookup ends at the free slot.
  uint32_t Add(const CTextKey& key, size_t slot);
  void Grow();

  std::vector<char> m_bytes;
  std::vector<uint64_t> m_start;  // m_start[i]..m_start[i+1] is text i
  // Open addressing: the text index (0 marks a free slot), the low 32 bits
  // of its hash (which also choose its first slot, so that the lookup grows
  // without hashing again), where its bytes lie, and its first bytes, so
  // that a probe for a short text (most tag values) is answered from one
  // cache line.
  struct CSlot {
    uint32_t index;
    uint32_t check;
    uint64_t place;  // start << 16 | length, the length capped at kLongText
    uint64_t head[2];  // the first bytes as CTextKey has them
  };
  static constexpr uint64_t kLongText = 0xFFFF;
  CSlot SlotOf(uint32_t index, uint32_t check, const CTextKey& key) const;
  // Enters a slot in the first free place of its probe.
  void Place(const CSlot& entry);
  bool SameText(const CSlot& slot, const CTextKey& key) const {
    const std::string_view text = key.Text();
    const uint64_t length = slot.place & kLongText;
    if (length != (text.size() < kLongText ? text.size() : kLongText)) return false;
    if (slot.head[0] != key.Head(0) || slot.head[1] != key.Head(1)) return false;
    return text.size() <= 16 || SameTail(slot, text);
  }
  bool SameTail(const CSlot& slot, std::string_view text) const;
  // In huge pages when large: a prefetch that misses the address cache waits.
  std::vector<CSlot, CBulkAllocator<CSlot>> m_slots;
  size_t m_mapped = 0;
};

}  // namespace tarvolen
