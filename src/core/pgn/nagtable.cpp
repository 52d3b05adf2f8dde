/*
 * Fills the glyph table from lines of text, replacing what it held, and finds texts by searching
 * it in order; glyphs 1 to 6 come from a constant array and need no load.
 */
#include "pgn/nagtable.h"

#include <algorithm>
#include <climits>

#include "base/integertext.h"
#include "pgn/referencefile.h"

namespace tarvolen {

int CNagTable::LoadFromFile(const std::string& path, int* error) {
  std::string text;
  int readError = 0;
  const bool read = ReadReferenceFile(path, text, readError);
  if (error) *error = readError;
  if (!read) {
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
    // A line without a space after its number makes find return npos, which min turns into the
    // line's size.
    const std::size_t numberEnd = std::min(line.find(' ', at), line.size());
    const long long number = ReadLeadingInteger(std::string_view(line).substr(at, numberEnd - at), LLONG_MIN, LLONG_MAX);
    if (number < 0 || number > 0x7fffffff) continue;
    // Zero is taken only while the table is empty, so it can only be the first entry.
    if (number == 0 && !m_entries.empty()) continue;
    at = line.find_first_not_of(' ', numberEnd);
    m_entries.emplace_back(static_cast<int>(number), at == std::string::npos ? std::string() : line.substr(at));
  }
}

std::string CNagTable::Text(int nag) const {
  static const char* const kFixed[] = {"!", "?", "!!", "??", "!?", "?!"};
  if (nag >= 1 && nag <= 6) return kFixed[nag - 1];
  // Only zero and negatives still meet the first test; with 11 entries, 10 is looked up and 11 is
  // not.
  if (nag <= 6 || static_cast<std::size_t>(nag) >= m_entries.size()) return {};
  for (const auto& entry : m_entries) {
    if (entry.first == nag) return entry.second;
  }
  return {};
}

}  // namespace tarvolen
