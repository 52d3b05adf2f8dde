#include "pgn/nagtable.h"

#include <algorithm>

#include "pgn/referencefile.h"

namespace tarvolen {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of the text, as the C library's atoi reads it
// (0 when there is none); kept within int.
long long LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

int CNagTable::LoadFromFile(const std::string& path) {
  std::string text;
  if (!ReadReferenceFile(path, text)) {
    m_entries.clear();
    return 1;
  }
  LoadFromText(text);
  return 0;
}

void CNagTable::LoadFromText(const std::string& text) {
  m_entries.clear();
  for (const std::string& line : ReferenceLines(text)) {
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    const std::size_t numberEnd = std::min(line.find(' ', at), line.size());
    const long long number = LeadingNumber(line.substr(at, numberEnd - at));
    if (number < 0 || number > 0x7fffffff) continue;
    if (number == 0 && !m_entries.empty()) continue;
    at = line.find_first_not_of(' ', numberEnd);
    m_entries.emplace_back(static_cast<int>(number), at == std::string::npos ? std::string() : line.substr(at));
  }
}

std::string CNagTable::Text(int nag) const {
  static const char* const kFixed[] = {"!", "?", "!!", "??", "!?", "?!"};
  if (nag >= 1 && nag <= 6) return kFixed[nag - 1];
  if (nag <= 6 || static_cast<std::size_t>(nag) >= m_entries.size()) return {};
  for (const auto& entry : m_entries) {
    if (entry.first == nag) return entry.second;
  }
  return {};
}

}  // namespace tarvolen
