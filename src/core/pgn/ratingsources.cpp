/*
 * Builds the list of rating system names: the first word of each data line in file order, then the
 * built-in names not yet listed, compared without regard to case. Each load replaces the whole
 * list, and a failed read loads an empty text.
 */
#include "pgn/ratingsources.h"

#include <algorithm>

#include "base/asciicase.h"
#include "pgn/referencefile.h"

namespace tarvolen {
namespace {

}  // namespace

CRatingSources::CRatingSources() { LoadFromText({}); }

int CRatingSources::LoadFromFile(const std::string& path, int* error) {
  std::string text;
  int readError = 0;
  const bool read = ReadReferenceFile(path, text, readError);
  if (error) *error = readError;
  LoadFromText(read ? text : std::string());
  return read ? 0 : 1;
}

void CRatingSources::LoadFromText(const std::string& text) {
  m_names.clear();
  for (const std::string& line : ReferenceLines(text)) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) continue;
    const std::size_t end = std::min(line.find_first_of("\t\r\n ", start), line.size());
    // A tab right after the leading spaces gives an empty word, which is skipped.
    if (end > start) m_names.push_back(line.substr(start, end - start));
  }
  for (const char* builtIn : {"BCCA", "Elo", "ICCF", "USCF"}) {
    bool listed = false;
    for (const std::string& name : m_names) listed = listed || EqualNoCase(name, builtIn);
    if (!listed) m_names.emplace_back(builtIn);
  }
}

}  // namespace tarvolen
