/*
 * Converts, orders and searches 8-bit texts byte by byte through the header's ASCII folding.
 */
#include "base/asciicase.h"

namespace tarvolen {

std::string UpperAsciiText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

std::string LowerAsciiText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    // Where char is signed, bytes from 0x80 up would otherwise sort before the letters.
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // The shared part is equal here, so length decides: "AB" against "abc" gives -1.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return std::string_view::npos;
  // An empty word matches at once, even in an empty text, since 0 + 0 <= 0.
  for (std::size_t start = 0; start + word.size() <= text.size(); ++start) {
    if (EqualNoCase(text.substr(start, word.size()), word)) return start;
  }
  return std::string_view::npos;
}

}  // namespace tarvolen
