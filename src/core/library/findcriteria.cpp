#include "library/findcriteria.h"

#include <filesystem>

#include "library/librarystrings.h"

namespace tarvolen {

std::vector<CFindCriteria::CProblem> CFindCriteria::CheckBeforeSearch(std::string& fileMask) const {
  std::vector<CProblem> problems;
  std::error_code error;
  if (m_player1.empty() && !m_player2.empty()) {
    problems.push_back({kMsgPlayer1Required, kFieldPlayer1});
  } else if (m_startFolder.empty()) {
    problems.push_back({kMsgEnterStartFolder, kFieldStartFolder});
  } else if (std::filesystem::current_path(m_startFolder, error), error) {
    problems.push_back({kMsgFolderNotFound, kFieldStartFolder});
  } else if (fileMask.empty()) {
    fileMask = "*";
  }
  if (fileMask.find('.') != std::string::npos) problems.push_back({kMsgNoExtensionInMask, kFieldFileMask});
  return problems;
}

void CFindCriteria::ClearCriteria() {
  m_player1.clear();
  m_player2.clear();
  m_event.clear();
  m_eco.clear();
  m_round.clear();
  m_site.clear();
  m_date.clear();
  m_plyCount.clear();
  m_plyCountRule = kPlyLesser;
  m_colour = kColourAny;
  m_result = kResultAny;
}

}  // namespace tarvolen
