#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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
  uint32_t Intern(std::string_view text);
  // Adds the text under the next index without entering it in the lookup.
  uint32_t AppendUnmapped(std::string_view text);
  // Drops every text from the given index on (used to undo a failed read).
  void Truncate(uint32_t count);

  // The index the next new text receives (number of texts + 1).
  uint32_t NextIndex() const { return static_cast<uint32_t>(m_start.size() - 1); }
  std::string_view Text(uint32_t index) const {
    return std::string_view(m_bytes.data() + m_start[index], m_start[index + 1] - m_start[index]);
  }
  // Bytes held by the pool and its lookup, for memory figures.
  size_t MemoryBytes() const;

 private:
  uint32_t Append(std::string_view text);
  void Grow();
  static uint64_t Hash(std::string_view text);

  std::vector<char> m_bytes;
  std::vector<uint64_t> m_start;  // m_start[i]..m_start[i+1] is text i
  // Open addressing: the text index (0 marks a free slot) and 32 bits of
  // its hash, so that a probe rarely has to compare texts.
  struct CSlot {
    uint32_t index;
    uint32_t hash;
    uint32_t length;
    uint64_t start;  // where the text's bytes begin: a probe needs no other table
  };
  std::vector<CSlot> m_slots;
  size_t m_mapped = 0;
};

}  // namespace tarvolen
