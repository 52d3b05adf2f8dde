#pragma once

#include <string>

namespace tarvolen {

// Figures of the last search, shown with its result.
class CFindStats {
 public:
  void Clear() { *this = CFindStats(); }

  bool m_limitReached = false;
  int m_gamesFound = 0;
  int m_pgnFilesFound = 0;
  long long m_gamesSearched = 0;
  std::string m_elapsedText;
};

}  // namespace tarvolen
