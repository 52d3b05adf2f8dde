#include "library/textpool.h"

#include <cstring>

namespace tarvolen {

CTextPool::CTextPool() { Clear(); }

void CTextPool::Clear() {
  m_bytes.clear();
  m_start.assign(2, 0);
  m_slots.assign(1024, CSlot{0, 0, 0, 0});
  m_mapped = 0;
}

uint64_t CTextPool::Hash(std::string_view text) {
  // FNV-1a over 8-byte words, then a final mix: tag values are short.
  uint64_t h = 0xcbf29ce484222325ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < text.size(); ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 0x100000001b3ull;
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ull;
  h ^= h >> 32;
  return h;
}

uint32_t CTextPool::Append(std::string_view text) {
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
  m_start.push_back(m_bytes.size());
  return NextIndex() - 1;
}

void CTextPool::Grow() {
  std::vector<CSlot> old;
  old.swap(m_slots);
  m_slots.assign(old.size() * 2, CSlot{0, 0, 0, 0});
  const size_t mask = m_slots.size() - 1;
  for (const CSlot& entry : old) {
    if (entry.index == 0) continue;
    const uint64_t h = Hash(Text(entry.index));
    size_t slot = (h >> 32) & mask;
    while (m_slots[slot].index != 0) slot = (slot + 1) & mask;
    m_slots[slot] = entry;
  }
}

uint32_t CTextPool::Intern(std::string_view text) {
  if (text.empty()) return 0;
  const size_t mask = m_slots.size() - 1;
  const uint64_t h = Hash(text);
  const uint32_t check = static_cast<uint32_t>(h);
  size_t slot = (h >> 32) & mask;
  while (m_slots[slot].index != 0) {
    const CSlot& probe = m_slots[slot];
    if (probe.hash == check && probe.length == text.size() &&
        std::memcmp(m_bytes.data() + probe.start, text.data(), text.size()) == 0)
      return probe.index;
    slot = (slot + 1) & mask;
  }
  const uint32_t index = Append(text);
  m_slots[slot] = CSlot{index, check, static_cast<uint32_t>(text.size()), m_start[index]};
  if (++m_mapped * 2 > m_slots.size()) Grow();
  return index;
}

uint32_t CTextPool::AppendUnmapped(std::string_view text) { return Append(text); }

void CTextPool::Truncate(uint32_t count) {
  if (count < 1 || count >= NextIndex()) return;
  m_start.resize(count + 1);
  m_bytes.resize(m_start.back());
  // Forget lookups of the dropped texts.
  std::vector<CSlot> kept;
  for (const CSlot& entry : m_slots) {
    if (entry.index != 0 && entry.index < count) kept.push_back(entry);
  }
  m_slots.assign(m_slots.size(), CSlot{0, 0, 0, 0});
  const size_t mask = m_slots.size() - 1;
  for (const CSlot& entry : kept) {
    size_t slot = (Hash(Text(entry.index)) >> 32) & mask;
    while (m_slots[slot].index != 0) slot = (slot + 1) & mask;
    m_slots[slot] = entry;
  }
  m_mapped = kept.size();
}

size_t CTextPool::MemoryBytes() const {
  return m_bytes.capacity() + m_start.capacity() * sizeof(uint64_t) + m_slots.capacity() * sizeof(CSlot);
}

}  // namespace tarvolen
