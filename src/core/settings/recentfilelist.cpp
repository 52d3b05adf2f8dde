/*
 * Keeps a list of distinct paths, newest first and bounded by m_capacity, and stores it under
 * numbered keys.
 */
#include "settings/recentfilelist.h"

#include <algorithm>

#include "settings/inifile.h"

namespace tarvolen {

CRecentFileList::CRecentFileList(int capacity) : m_capacity(CapacityFromSetting(capacity)) {}

int CRecentFileList::CapacityFromSetting(int stored) {
  return stored < 0 || stored > kMaxCapacity ? kDefaultCapacity : stored;
}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  // Removing first makes a repeated path move up: adding C to A, B, C gives C, A, B.
  Remove(path);
  m_entries.insert(m_entries.begin(), path);
  // With capacity 0 the new entry is dropped again at once.
  if (static_cast<int>(m_entries.size()) > m_capacity) m_entries.resize(m_capacity);
}

void CRecentFileList::Remove(const std::string& path) {
  m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
}

void CRecentFileList::Load(const CIniFile& ini) {
  m_entries.clear();
  for (int i = 1; i <= m_capacity; ++i) {
    std::string path;
    // Gaps and empty values are skipped; a later Save numbers the entries from File1 without gaps.
    if (!ini.Read(kSection, "File" + std::to_string(i), path) || path.empty()) continue;
    if (std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end()) m_entries.push_back(path);
  }
}

int CRecentFileList::Save(CIniFile& ini) const {
  // Emptying first drops FileN keys left from a longer list.
  int result = ini.EmptySection(kSection);
  for (size_t i = 0; i < m_entries.size() && result == CIniFile::kOk; ++i) {
    result = ini.Write(kSection, "File" + std::to_string(i + 1), m_entries[i]);
  }
  return result;
}

}  // namespace tarvolen
