/*
 * Walks folders recursively in the sorted order of FolderEntries and passes matching files to the
 * searcher. The atomic stop flag is checked before each entry and also handed to SearchFile. A
 * false result from WalkFolder passes up through all levels and ends the walk.
 */
#include "library/folderwalker.h"

#include <chrono>
#include <vector>

#include "base/asciicase.h"
#include "library/findprogress.h"
#include "library/folderentries.h"
#include "library/gamesearcher.h"

namespace tarvolen {

CFolderWalker::CFolderWalker(CGameSearcher& searcher, std::string folder, bool lookInSubfolders,
                             const std::string& mask, CFindProgress* progress)
    : m_searcher(searcher), m_folder(std::move(folder)), m_lookInSubfolders(lookInSubfolders), m_progress(progress) {
  if (m_folder.empty() || m_folder.back() != '/') m_folder += '/';
  if (!mask.empty() && mask[0] != '*') {
    m_everyName = false;
    // Upper-cased once here because MaskMatches folds only the name.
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
    // The mask "KAR?" fits "karpov.pgn" but not "kar.pgn", where "?" meets the dot.
    if (i >= name.size() || name[i] == '.') return false;
    if (upperMask[i] != '?' && upperMask[i] != UpperAscii(name[i])) return false;
  }
  return true;
}

std::string CFolderWalker::ElapsedText(int64_t milliseconds) {
  // Cuts off rather than rounds: 12380 ms gives 123 tenths, shown as "12.3 s".
  const int64_t tenths = milliseconds / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

bool CFolderWalker::WalkFolder(const std::string& folder) {
  for (const CFolderEntry& entry : FolderEntries(folder)) {
    // Returns true because a stop is not the game limit; the calling levels see the same flag at
    // their next entry.
    if (m_stop.load(std::memory_order_relaxed)) return true;
    if (m_progress) m_progress->SetStatus(entry.path);
    if (entry.kind == CFolderEntry::kLibrary) {
      if (!m_everyName && !MaskMatches(entry.name, m_mask)) continue;
      if (m_searcher.SearchFile(folder, entry.name, m_stop)) return false;
    } else if (entry.kind == CFolderEntry::kFolder && m_lookInSubfolders) {
      if (!WalkFolder(entry.path + "/")) return false;
    }
  }
  return true;
}

}  // namespace tarvolen
