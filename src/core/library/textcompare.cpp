/*
 * Compares texts byte by byte with only ASCII case folded, whatever the locale, and reads leading
 * integers.
 */
#include "library/textcompare.h"

namespace tarvolen {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

static unsigned char LowerByte(char c) {
  // Unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
  return static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = LowerByte(a[i]);
    const unsigned char y = LowerByte(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With a common prefix the shorter text sorts first: "Ab" against "abc" gives -1.
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

long long LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  // One sign at most is taken: "-12x" gives -12, while "--5" or a lone "-" gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 1000000000000000000ll) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace tarvolen
