#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarvolen {

// The texts of the numeric annotation glyphs, from NAG.TXT: lines of a
// number, spaces and the text, in file order.
class CNagTable {
 public:
  // 0, or 1 when the file cannot be read or is refused (the table is then
  // empty); error, when given, gets the system error number (0 when read).
  int LoadFromFile(const std::string& path, int* error = nullptr);
  void LoadFromText(const std::string& text);

  // Glyphs 1 to 6 have fixed texts ("!", "?", "!!", "??", "!?", "?!"); a
  // higher number has the text of its first entry, but only when it is less
  // than the number of entries; otherwise the text is empty.
  std::string Text(int nag) const;

  const std::vector<std::pair<int, std::string>>& Entries() const { return m_entries; }

 private:
  std::vector<std::pair<int, std::string>> m_entries;
};

}  // namespace tarvolen
