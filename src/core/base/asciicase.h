#pragma once

#include <string>
#include <string_view>

namespace tarvolen {

// Case-blind comparison of 8-bit texts. Only the ASCII letters fold; every
// other byte, those from 0x80 up among them, compares as it stands, whatever
// the C locale says, so a name matches the same way in every program and
// under every language setting.
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UpperAsciiText(std::string_view text);
std::string LowerAsciiText(std::string_view text);

// Orders as the lower-case forms do, byte by byte as unsigned values, a
// shorter text before a longer one that starts with it: negative, 0 or
// positive.
int CompareNoCase(std::string_view a, std::string_view b);

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

inline bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// Where word first occurs in text; npos when nowhere. An empty word occurs
// at 0.
std::size_t FindNoCase(std::string_view text, std::string_view word);

}  // namespace tarvolen
