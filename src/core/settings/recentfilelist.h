#pragma once

#include <string>
#include <vector>

namespace tarvolen {

class CIniFile;

// The recently used files of the File menu, most recent first.
class CRecentFileList {
 public:
  static constexpr int kDefaultCapacity = 8;
  static constexpr int kMaxCapacity = 16;
  static constexpr const char* kSection = "Recent File List";

  // A capacity outside 0..16 gives 8.
  explicit CRecentFileList(int capacity = kDefaultCapacity);

  static int CapacityFromSetting(int stored);
  int Capacity() const { return m_capacity; }

  // Puts the path at the top; an entry for the same path moves up rather
  // than appearing twice; the oldest entry falls off when the list is full.
  // An empty path is ignored.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  const std::vector<std::string>& Entries() const { return m_entries; }

  // Reads and writes keys "File1".."FileN" of the list's own section.
  void Load(const CIniFile& ini);
  int Save(CIniFile& ini) const;

 private:
  int m_capacity;
  std::vector<std::string> m_entries;
};

}  // namespace tarvolen
