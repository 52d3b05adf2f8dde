/*
 * Decides how the game list of a library gets filled and tells the caller by the road it returns.
 * Small indexes and libraries are read at once, while larger ones are left to a reading job, for
 * which ReadingMode gives the mode. An index of ours that is stale or damaged leads to a new scan;
 * with none of ours, a probe is tried first.
 */
#include "library/libraryopen.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/regularfile.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libscanner.h"
#include "library/readingjob.h"

namespace tarvolen {
namespace {

bool ModificationSeconds(const std::string& path, int64_t& seconds) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return false;
  seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
  // The cast drops the fraction toward zero: -1.5 s gives -1, and as -1.5 is less than -1 the
  // result becomes -2.
  if (time.time_since_epoch() < std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                                     std::chrono::seconds(seconds)))
    --seconds;  // floor for times before the epoch
  return true;
}

}  // namespace

std::string CLibraryOpen::IndexPathFor(const std::string& path, const std::string& extension) {
  const size_t dot = path.rfind('.');
  std::string stem = path;
  // A lone leading dot starts no extension: with "pxh", ".pgn" gives ".pgn.pxh", while "a.pgn"
  // gives "a.pxh".
  if (dot != std::string::npos && dot != 0) stem = path.substr(0, dot);
  return stem + "." + extension;
}

bool CLibraryOpen::IndexIsCurrent(const std::string& libraryPath, const std::string& indexPath) {
  int64_t library = 0, index = 0;
  // Strictly later, in whole seconds: times 100.2 and 100.9 both read 100, so that index counts as
  // stale, since the library may have changed after it within the second. A time that cannot be
  // read also gives false.
  return ModificationSeconds(libraryPath, library) && ModificationSeconds(indexPath, index) && index > library;
}

int CLibraryOpen::ReadingMode() const {
  return m_road == kRoadIndexReadJob ? CReadingJob::kModeReadIndex : CReadingJob::kModeScan;
}

void CLibraryOpen::MarkLibrary(CGameList& list) {
  if (list.Count() > 1) list.MarkAsLibrary(1);
}

CLibraryOpen::ERoad CLibraryOpen::Open(const std::string& path, CGameList& list, CLibScanner& scanner,
                                       const std::string& extension) {
  m_notRecognized = false;
  m_writeError = 0;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return m_road = kRoadFileNotFound;
  const auto size = std::filesystem::file_size(path, error);
  m_librarySize = error ? 0 : static_cast<int64_t>(size);
  scanner.SetPath(path);
  // ReadIndex checks the first and last game against the library at the list's path, so the path
  // is set before it runs.
  list.SetPath(path);
  m_indexPath = IndexPathFor(path, extension);
  list.SetIndexPath(m_indexPath);

  bool indexExists = false;
  int indexError = 0;
  if (std::FILE* index = OpenRegularFile(m_indexPath, indexError)) {
    indexExists = true;
    m_notRecognized = !CIndexFile::IsIndexFile(index);
    std::fclose(index);
  } else if (indexError != ENOENT) {
    // A folder, a pipe or a device under the index's name is never ours.
    indexExists = true;
    m_notRecognized = true;
  }
  // Never set, so the direct reads and scans here cannot be stopped; the size limits below leave
  // large ones to a job.
  const std::atomic<bool> go(false);
  if (indexExists && !m_notRecognized) {
    if (IndexIsCurrent(path, m_indexPath)) {
      const auto indexSize = std::filesystem::file_size(m_indexPath, error);
      if (!error && static_cast<int64_t>(indexSize) >= kDirectIndexSize) return m_road = kRoadIndexReadJob;
      if (CIndexFile::ReadIndex(list, go, m_librarySize) == CIndexFile::kReadOk) return m_road = kRoadIndexRead;
      list.Clear();  // damaged: rebuilt below as a stale index would be
    }
    if (m_librarySize >= kDirectScanSize) return m_road = kRoadScanJob;
    scanner.Scan(list, go);
    if (list.Count() > 1) m_writeError = CIndexFile::WriteIndex(list, go);
    return m_road = kRoadScanned;
  }
  if (scanner.Probe(list) == CLibScanner::kOk) return m_road = kRoadProbed;
  // Drops whatever the failed probe put into the list before the scan is left to a job.
  list.Clear();
  return m_road = kRoadScanJob;
}

}  // namespace tarvolen
