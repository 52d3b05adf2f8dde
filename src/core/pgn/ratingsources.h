#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// The names of rating systems, from RSOURCE.TXT (one name at the start of
// each line), followed by the built-in "BCCA", "Elo", "ICCF" and "USCF"
// where the file does not name them.
class CRatingSources {
 public:
  CRatingSources();

  // 0, or 1 when the file cannot be read or is refused (only the built-in
  // names remain); error, when given, gets the system error number (0 when
  // read).
  int LoadFromFile(const std::string& path, int* error = nullptr);
  void LoadFromText(const std::string& text);

  const std::vector<std::string>& Names() const { return m_names; }

 private:
  std::vector<std::string> m_names;
};

}  // namespace tarvolen
