#pragma once

#include <string>

namespace tarvolen {

// The Find Games dialog's remembered choices, section [FindGames].
struct CFindSettings {
  std::string m_folder;           // Folder
  std::string m_fileMask = "*";   // FileMask
  bool m_checkSubFolders = true;  // CheckSubFolders
  bool m_matchCase = false;       // MatchCase
  int m_stringOption = 0;         // StringOption: 0 occurs, 1 matches, 2 starts

  bool operator==(const CFindSettings&) const = default;
};

}  // namespace tarvolen
