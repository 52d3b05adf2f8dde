#include "pgn/referencefile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tarvolen {

bool ReadReferenceFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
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
