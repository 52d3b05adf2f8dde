#include "pgn/referencefile.h"

#include <algorithm>
#include <cstdint>

#include "base/regularfile.h"

namespace tarvolen {

bool ReadReferenceFile(const std::string& path, std::string& text, int& error) {
  // The reference files are small tables: a device, a pipe or a huge file
  // named in their place is refused rather than read without end.
  constexpr std::uint64_t kMaxReferenceFile = std::uint64_t(16) << 20;
  return ReadSmallFile(path, kMaxReferenceFile, text, error);
}

std::vector<std::string> ReferenceLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, std::min(end - start, kMaxReferenceLine));
    // CR LF is one line end; a lone CR ends a line too.
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    if (line.empty() || line.front() == '*') continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tarvolen
