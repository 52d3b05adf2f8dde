#include "library/folderwalker.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "base/asciicase.h"
#include "library/findprogress.h"
#include "library/gamesearcher.h"

namespace tarvolen {

CFolderWalker::CFolderWalker(CGameSearcher& searcher, std::string folder, bool lookInSubfolders,
                             const std::string& mask, CFindProgress* progress)
    : m_searcher(searcher), m_folder(std::move(folder)), m_lookInSubfolders(lookInSubfolders), m_progress(progress) {
  if (m_folder.empty() || m_folder.back() != '/') m_folder += '/';
  if (!mask.empty() && mask[0] != '*') {
    m_everyName = false;
    for (char c : mask) m_mask += UpperAscii(c);
  }
}

void CFolderWalker::Walk() {
  const auto start = std::chrono::steady_clock::now();
  WalkFolder(m_folder);
  m_elapsedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

bool CFolderWalker::MaskMatches(const std::string& name, const std::string& upperMask) {
  for (size_t i = 0; i < upperMask.size(); ++i) {
    if (upperMask[i] == '*') return true;
    if (i >= name.size() || name[i] == '.') return false;
    if (upperMask[i] != '?' && upperMask[i] != UpperAscii(name[i])) return false;
  }
  return true;
}

std::string CFolderWalker::ElapsedText(int64_t milliseconds) {
  const int64_t tenths = milliseconds / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

bool CFolderWalker::WalkFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (m_stop.load(std::memory_order_relaxed)) return true;
    if (name.empty() || name[0] == '.') continue;  // hidden, and "." and ".."
    const std::string path = folder + name;
    if (m_progress) m_progress->SetStatus(path);
    const fs::file_status own = fs::symlink_status(path, error);
    if (error) continue;
    const fs::file_status target = fs::is_symlink(own) ? fs::status(path, error) : own;
    if (error) continue;
    if (fs::is_regular_file(target)) {
      if (!EndsWithNoCase(name, ".pgn")) continue;
      if (!m_everyName && !MaskMatches(name, m_mask)) continue;
      if (m_searcher.SearchFile(folder, name, m_stop)) return false;
    } else if (fs::is_directory(own) && m_lookInSubfolders) {
      if (!WalkFolder(path + "/")) return false;
    }
  }
  return true;
}

}  // namespace tarvolen
