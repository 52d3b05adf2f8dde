#pragma once

#include <map>
#include <string>
#include <vector>

namespace tarvolen {

// The descriptions of ECO opening codes, from ECO.TXT: lines of a code,
// blanks and the description.
class CEcoTable {
 public:
  // 0, or 1 when the file cannot be read or is refused (the table is then
  // empty); error, when given, gets the system error number (0 when read).
  int LoadFromFile(const std::string& path, int* error = nullptr);
  void LoadFromText(const std::string& text);

  // The description of the code, compared exactly; when the code is not
  // listed and holds a "/", the part before its last "/" is tried, and so
  // on. Empty when nothing matches.
  std::string Description(const std::string& code) const;

  // Every entry as code, TAB, description, in code order.
  std::vector<std::string> List() const;

  std::size_t Size() const { return m_descriptions.size(); }

 private:
  std::map<std::string, std::string> m_descriptions;
};

}  // namespace tarvolen
