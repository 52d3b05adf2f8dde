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
    const uint64_t* keep = kHeadMasks.word[text.size() < kHeadBytes ? text.size() : kHeadBytes];
    for (size_t w = 0; w < kWords; ++w) m_head[w] &= keep[w];
    m_hash = text.size() <= kHeadBytes ? HashHead() : HashOf(text);
  }

  std::string_view Text() const { return m_text; }
  uint64_t Hash() const { return m_hash; }
  uint64_t Head(size_t word) const { return m_head[word]; }
  bool ShortText() const { return m_text.size() <= kHeadBytes; }

  // A text of up to kHeadBytes bytes: from its head words; a longer one:
  // FNV-1a over 8-byte words (the last one zero-padded). Then a final mix.
  static uint64_t HashOf(std::string_view text) {
    if (text.size() <= kHeadBytes) return CTextKey(text).Hash();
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
  // The words are multiplied side by side, not in a chain, and all of them
  // (zero beyond the text): a tag value's hash costs a few cycles.
  uint64_t HashHead() const {
    static_assert(kWords == 3, "one multiplier a word");
    return Finish((kSeed ^ m_text.size()) + m_head[0] * 0x9E3779B97F4A7C15ull + m_head[1] * 0xC2B2AE3D27D4EB4Full +
                  m_head[2] * 0x165667B19E3779F9ull);
  }
  // Row n keeps the first n bytes of the head.
  struct CHeadMasks {
    uint64_t word[kHeadBytes + 1][kWords];
  };
  static constexpr CHeadMasks MakeHeadMasks() {
    CHeadMasks masks{};
    for (size_t n = 0; n <= kHeadBytes; ++n) {
      for (size_t w = 0; w < kWords; ++w) {
        const size_t bytes = n <= 8 * w ? 0 : n - 8 * w < 8 ? n - 8 * w : 8;
        masks.word[n][w] = bytes == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * bytes)) - 1;
      }
    }
    return masks;
  }
  static const CHeadMasks kHeadMasks;

  std::string_view m_text;
  uint64_t m_hash = 0;
  uint64_t m_head[kWords] = {};
};

inline constexpr CTextKey::CHeadMasks CTextKey::kHeadMasks = CTextKey::MakeHeadMasks();

}  // namespace tarvolen
