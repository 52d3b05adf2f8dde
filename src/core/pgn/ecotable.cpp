/*
 * Keeps opening descriptions in a map from code to text, filled from lines of reference text and
 * looked up by exact code or by its shorter forms. Each load replaces the whole table, and a
 * failed file read leaves it empty rather than with the earlier entries.
 */
#include "pgn/ecotable.h"

#include <algorithm>

#include "pgn/referencefile.h"

namespace tarvolen {

int CEcoTable::LoadFromFile(const std::string& path, int* error) {
  std::string text;
  int readError = 0;
  const bool read = ReadReferenceFile(path, text, readError);
  if (error) *error = readError;
  if (!read) {
    m_descriptions.clear();
    return 1;
  }
  LoadFromText(text);
  return 0;
}

void CEcoTable::LoadFromText(const std::string& text) {
  m_descriptions.clear();
  for (const std::string& line : ReferenceLines(text)) {
    const std::size_t codeStart = line.find_first_not_of(' ');
    if (codeStart == std::string::npos) continue;
    // The minimum turns npos into the line's length when the code is all there is; such a code is
    // kept with an empty description.
    const std::size_t codeEnd = std::min(line.find_first_of("\t\r\n ", codeStart), line.size());
    if (codeEnd == codeStart) continue;  // a line that starts with a TAB has no code
    std::string description;
    const std::size_t start = line.find_first_not_of("\t\r\n ", codeEnd);
    if (start != std::string::npos) {
      description = line.substr(start, line.find_first_of("\t\r\n", start) - start);
      const std::size_t last = description.find_last_not_of(' ');
      description.resize(last == std::string::npos ? 0 : last + 1);
    }
    // A code listed twice keeps its later description.
    m_descriptions[line.substr(codeStart, codeEnd - codeStart)] = std::move(description);
  }
}

std::string CEcoTable::Description(const std::string& code) const {
  std::string key = code;
  while (!key.empty()) {
    const auto found = m_descriptions.find(key);
    if (found != m_descriptions.end()) return found->second;
    const std::size_t slash = key.rfind('/');
    if (slash == std::string::npos) break;
    // For "A00/b/c" the keys tried are "A00/b/c", "A00/b" and "A00".
    key.resize(slash);
  }
  return {};
}

std::vector<std::string> CEcoTable::List() const {
  std::vector<std::string> lines;
  lines.reserve(m_descriptions.size());
  for (const auto& [code, description] : m_descriptions) lines.push_back(code + '\t' + description);
  return lines;
}

}  // namespace tarvolen
