#include "pgn/ratingsources.h"

#include <algorithm>

#include "pgn/referencefile.h"

namespace tarvolen {
namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace

CRatingSources::CRatingSources() { LoadFromText({}); }

int CRatingSources::LoadFromFile(const std::string& path) {
  std::string text;
  const bool read = ReadReferenceFile(path, text);
  LoadFromText(read ? text : std::string());
  return read ? 0 : 1;
}

void CRatingSources::LoadFromText(const std::string& text) {
  m_names.clear();
  for (const std::string& line : ReferenceLines(text)) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::size_t end = std::min(line.find_first_of("\t\r\n ", start), line.size());
    if (end > start) m_names.push_back(line.substr(start, end - start));
  }
  for (const char* builtIn : {"BCCA", "Elo", "ICCF", "USCF"}) {
    bool listed = false;
    for (const std::string& name : m_names) listed = listed || SameName(name, builtIn);
    if (!listed) m_names.emplace_back(builtIn);
  }
}

}  // namespace tarvolen
