/*
 * Orders tag names without regard to the case of ASCII letters, and equality rests on that same
 * order.
 */
#include "pgn/tagpair.h"

namespace tarvolen {
namespace {

unsigned char FoldCase(char c) {
  // Unsigned bytes keep the order the same whether char is signed or not.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool TagNamesEqual(std::string_view a, std::string_view b) { return CompareTagNames(a, b) == 0; }

int CompareTagNames(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = FoldCase(a[i]);
    const unsigned char y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // The shorter name sorts first: "White" before "WhiteElo".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace tarvolen
