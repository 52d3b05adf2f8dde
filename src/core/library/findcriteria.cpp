/*
 * Checks the search input, resolves a relative start folder and resets the criteria.
 */
#include "library/findcriteria.h"

#include <filesystem>

#include "library/librarystrings.h"

namespace tarvolen {

std::vector<CFindCriteria::CProblem> CFindCriteria::CheckBeforeSearch(std::string& fileMask) const {
  std::vector<CProblem> problems;
  std::error_code error;
  // Only the first failure of this chain is reported, and an empty mask is filled in only when
  // none occurs. The dot check below stands apart, so a missing folder and a mask with a dot give
  // two problems.
  if (m_player1.empty() && !m_player2.empty()) {
    problems.push_back({kMsgPlayer1Required, kFieldPlayer1});
  } else if (m_startFolder.empty()) {
    problems.push_back({kMsgEnterStartFolder, kFieldStartFolder});
  } else if (!std::filesystem::is_directory(m_startFolder, error)) {
    problems.push_back({kMsgFolderNotFound, kFieldStartFolder});
  } else if (fileMask.empty()) {
    fileMask = "*";
  }
  if (fileMask.find('.') != std::string::npos) problems.push_back({kMsgNoExtensionInMask, kFieldFileMask});
  return problems;
}

std::string CFindCriteria::ResolveStartFolder(const std::string& folder, const std::string& base) {
  namespace fs = std::filesystem;
  const fs::path path(folder);
  if (folder.empty() || path.is_absolute()) return folder;
  std::error_code error;
  fs::path from(base);
  if (base.empty() || !from.is_absolute()) from = fs::current_path(error) / from;
  // Normalising works on the text alone: "../new" from a base ending in games/old ends in
  // games/new.
  return (from / path).lexically_normal().string();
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
