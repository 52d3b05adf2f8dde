#include "library/libscanner.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "library/gamelist.h"
#include "library/tagsectionscan.h"

#include "base/regularfile.h"

namespace tarvolen {

int CLibScanner::ScanFile(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar, int limit) {
  int openError = 0;
  std::FILE* file = OpenRegularFile(m_path, openError);
  std::error_code error;
  if (!file) {
    m_errorNumber = openError;
    return kCannotOpen;
  }
  const uintmax_t size = std::filesystem::file_size(m_path, error);
  // A whole scan of a large library would otherwise spend a fifth of its
  // time moving the list as it grows. Tag sections alone take about 250
  // bytes a game; pages of the reserve that are never used are never touched.
  if (limit == 0 && !error) list.Reserve(static_cast<size_t>(list.Count()) + static_cast<size_t>(size / 250));
  CTagSectionScan scan(list, file, nullptr, 0, error ? 0 : size, list.FileIndex(m_path));
  scan.Run(cancel, bar, limit);
  std::fclose(file);
  return scan.LimitReached() ? kLimitReached : kOk;
}

int CLibScanner::Scan(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar) {
  const int result = ScanFile(list, cancel, bar, 0);
  return result == kCannotOpen ? kCannotOpen : kOk;
}

int CLibScanner::Probe(CGameList& list) {
  const std::atomic<bool> never(false);
  return ScanFile(list, never, nullptr, 1);
}

int CLibScanner::ProbeFrom(int64_t offset, CGameList& list) {
  int openError = 0;
  std::FILE* file = OpenRegularFile(m_path, openError);
  if (!file) {
    m_errorNumber = openError;
    return -1;
  }
  if (::fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
    std::fclose(file);
    return -1;
  }
  const std::atomic<bool> never(false);
  const int before = list.Count();
  CTagSectionScan scan(list, file, nullptr, 0, 0, list.FileIndex(m_path));
  scan.Run(never, nullptr, 1);
  std::fclose(file);
  return list.Count() - before;
}

int CLibScanner::ScanText(CGameList& list, std::string_view text) {
  if (text.size() > kMaxText) text = text.substr(0, kMaxText);
  const std::atomic<bool> never(false);
  CTagSectionScan scan(list, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(), text.size(),
                       list.FileIndex(m_path));
  scan.Run(never, nullptr, 0);
  return kOk;
}

}  // namespace tarvolen
