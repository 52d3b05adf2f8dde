#include "library/libscanner.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "library/gamelist.h"
#include "library/progressbar.h"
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
  const uint32_t fileIndex = list.FileIndex(m_path);
  m_lastScanParts = 1;
  if (limit == 0 && !error && m_splitSize > 0 && size >= m_splitSize &&
      ScanInTwo(list, cancel, bar, file, size, fileIndex)) {
    std::fclose(file);
    return kOk;
  }
  CTagSectionScan scan(list, file, nullptr, 0, error ? 0 : size, fileIndex, 0, -1, m_readBlock);
  scan.Run(cancel, bar, limit);
  std::fclose(file);
  return scan.LimitReached() ? kLimitReached : kOk;
}

namespace {

// Where the second half of a split scan starts: a "[" that opens a line
// after an empty line, from the middle of the file on, where a game begins
// in all but contrived files. 0 when there is none near the middle.
uint64_t SplitPoint(std::FILE* file, uint64_t size) {
  const uint64_t middle = size / 2;
  if (middle < 2 || ::fseeko(file, static_cast<off_t>(middle - 2), SEEK_SET) != 0) return 0;
  std::vector<char> window(size_t(1) << 20);
  const size_t got = std::fread(window.data(), 1, window.size(), file);
  const std::string_view text(window.data(), got);
  for (size_t at = text.find("\n["); at != std::string_view::npos; at = text.find("\n[", at + 1)) {
    const size_t before = at > 0 && text[at - 1] == '\r' ? at - 1 : at;
    if (before > 0 && text[before - 1] == '\n') return middle - 2 + at + 1;
  }
  return 0;
}

}  // namespace

// The second half is scanned into a list of its own on another thread while
// this one scans the first. When the first scan arrives at the split with a
// new game about to begin, the second half's texts are interned here in the
// order they first appeared there (the order one scan gives them) and its
// entries appended; otherwise the first scan goes on alone. False when no
// split was made; the file is then where it was.
bool CLibScanner::ScanInTwo(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar, std::FILE* file,
                            uint64_t size, uint32_t fileIndex) {
  int openError = 0;
  std::FILE* second = OpenRegularFile(m_path, openError);
  if (!second) return false;
  const uint64_t split = SplitPoint(second, size);
  if (split == 0 || ::fseeko(second, static_cast<off_t>(split), SEEK_SET) != 0) {
    std::fclose(second);
    return false;
  }
  CGameList part;
  std::atomic<bool> abandon(false);
  std::thread worker;
  try {
    worker = std::thread([&] {
      part.Reserve(static_cast<size_t>((size - split) / 250));
      CTagSectionScan scan(part, second, nullptr, 0, size, fileIndex, split, '\n', m_readBlock);
      scan.SetAbandonFlag(&abandon);
      scan.Run(cancel, nullptr, 0);
    });
  } catch (const std::system_error&) {
    std::fclose(second);
    return false;
  }
  // The bar follows the first half, which goes as fast as the second.
  CTagSectionScan first(list, file, nullptr, 0, split, fileIndex, 0, -1, m_readBlock);
  first.Run(cancel, bar, 0, split);
  const bool joined = first.StoppedAtGameStart(split) && !cancel.load(std::memory_order_relaxed);
  if (!joined) abandon.store(true, std::memory_order_relaxed);
  worker.join();
  std::fclose(second);
  if (!joined) {
    if (!cancel.load(std::memory_order_relaxed)) {
      first.SetTotalSize(size);
      first.Run(cancel, bar, 0);
    }
    return true;
  }
  m_lastScanParts = 2;
  std::vector<uint32_t> index(part.NextPoolIndex(), 0);
  for (uint32_t i = 1; i < part.NextPoolIndex(); ++i) index[i] = list.Intern(part.PoolText(i));
  list.TakeEntriesOf(part, index);
  if (bar) bar->SetPosition(0);
  return true;
}

int CLibScanner::Scan(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar) {
  const int result = ScanFile(list, cancel, bar, 0);
  return result == kCannotOpen ? kCannotOpen : kOk;
}

int CLibScanner::ScanOffsets(std::vector<uint64_t>& offsets, const std::atomic<bool>& cancel) {
  int openError = 0;
  std::FILE* file = OpenRegularFile(m_path, openError);
  if (!file) {
    m_errorNumber = openError;
    return kCannotOpen;
  }
  CGameList unused;
  CTagSectionScan scan(unused, file, nullptr, 0, 0, 0, 0, -1, m_readBlock);
  scan.SetOffsetsOnly(&offsets);
  scan.Run(cancel, nullptr, 0);
  std::fclose(file);
  return kOk;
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
  CTagSectionScan scan(list, file, nullptr, 0, 0, list.FileIndex(m_path), 0, -1, m_readBlock);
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
