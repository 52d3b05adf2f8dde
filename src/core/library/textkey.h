#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarvolen {

// A text made ready for lookups: its hash and its first bytes as words,
// zero beyond the text, so that the short texts of tag values are compared
// a word at a time instead of through a call.
class CTextKey {
 public:
  static constexpr size_t kWords = 3;
  static constexpr size_t kHeadBytes = 8 * kWords;

  CTextKey() = default;
  explicit CTextKey(std::string_view text) : m_text(text) {
    const size_t n = text.size() < kHeadBytes ? text.size() : kHeadBytes;
    for (size_t i = 0; i < n; ++i) m_head[i / 8] |= uint64_t(static_cast<unsigned char>(text[i])) << (8 * (i % 8));
    m_hash = text.size() <= kHeadBytes ? HashHead() : HashOf(text);
  }
  // For a text followed by at least kHeadBytes readable bytes (a scan's
  // buffer), whose head is read whole and masked.
  CTextKey(std::string_view text, const unsigned char* readableEnd) : m_text(text) {
    if (text.empty() || reinterpret_cast<const unsigned char*>(text.data()) + kHeadBytes > readableEnd ||
        !LittleEndian()) {
      *this = CTextKey(text);
      return;
    }
    std::memcpy(m_head, text.data(), kHeadBytes);
    for (size_t w = 0; w < kWords; ++w) {
      const size_t from = 8 * w;
      if (text.size() <= from) {
        m_head[w] = 0;
      } else if (text.size() < from + 8) {
        m_head[w] &= (uint64_t(1) << (8 * (text.size() - from))) - 1;
      }
    }
    m_hash = text.size() <= kHeadBytes ? HashHead() : HashOf(text);
  }

  std::string_view Text() const { return m_text; }
  uint64_t Hash() const { return m_hash; }
  uint64_t Head(size_t word) const { return m_head[word]; }
  bool ShortText() const { return m_text.size() <= kHeadBytes; }

  // FNV-1a over 8-byte words (the last one zero-padded), then a final mix.
  static uint64_t HashOf(std::string_view text) {
    uint64_t h = kSeed ^ text.size();
    for (size_t i = 0; i < text.size(); i += 8) {
      uint64_t word = 0;
      const size_t n = text.size() - i < 8 ? text.size() - i : 8;
      for (size_t k = 0; k < n; ++k) word |= uint64_t(static_cast<unsigned char>(text[i + k])) << (8 * k);
      h = Mix(h, word);
    }
    return Finish(h);
  }

 private:
  static constexpr uint64_t kSeed = 0xcbf29ce484222325ull;
  static uint64_t Mix(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0x100000001b3ull;
    return h ^ (h >> 29);
  }
  static uint64_t Finish(uint64_t h) {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    return h ^ (h >> 32);
  }
  static bool LittleEndian() {
    const uint16_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 1;
  }
  uint64_t HashHead() const {
    uint64_t h = kSeed ^ m_text.size();
    for (size_t w = 0; 8 * w < m_text.size(); ++w) h = Mix(h, m_head[w]);
    return Finish(h);
  }

  std::string_view m_text;
  uint64_t m_hash = 0;
  uint64_t m_head[kWords] = {};
};

}  // namespace tarvolen
