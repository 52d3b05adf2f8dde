#pragma once

#include <cstdint>
#include <string>

namespace tarvolen {

class CGameList;
class CLibScanner;

// How a library is opened: a current index is read, a stale or missing one
// is rebuilt by scanning, and a file that holds at most one game is only
// probed. The small cases are done at once; for the large ones the caller
// runs a CReadingJob (under the "Reading..." dialog) with ReadingMode() and
// WritingAllowed().
class CLibraryOpen {
 public:
  enum ERoad {
    kRoadFileNotFound,    // nothing done
    kRoadIndexRead,       // the index was read into the list
    kRoadIndexReadJob,    // run the job in read-index mode
    kRoadScanned,         // scanned; an index was written when the list holds more than one game
    kRoadScanJob,         // the list is empty; run the job in scan mode
    kRoadProbed           // at most one game: the probe's entries are the list
  };
  static constexpr int64_t kDirectIndexSize = 1000000;  // smaller indexes are read without a dialog
  static constexpr int64_t kDirectScanSize = 10000;     // smaller libraries are scanned without a dialog

  // The path up to its last "." (unless that is its first character; a "."
  // in a folder name counts too), then "." and the extension.
  static std::string IndexPathFor(const std::string& path, const std::string& extension = "pxh");
  // Current means strictly newer, in whole seconds.
  static bool IndexIsCurrent(const std::string& libraryPath, const std::string& indexPath);

  // Prepares the list (path, index path) and takes the road for the file.
  ERoad Open(const std::string& path, CGameList& list, CLibScanner& scanner, const std::string& extension = "pxh");
  // After the road (and its job): flags every entry as a library game when
  // there are several.
  static void MarkLibrary(CGameList& list);

  const std::string& IndexPath() const { return m_indexPath; }
  // An index file exists whose trailer is not ours: report it, and never
  // write over it.
  bool IndexNotRecognized() const { return m_notRecognized; }
  int ReadingMode() const;
  bool WritingAllowed() const { return !m_notRecognized; }
  int64_t LibrarySize() const { return m_librarySize; }
  // System error number of a direct index write that failed (0 when none).
  int WriteError() const { return m_writeError; }

 private:
  ERoad m_road = kRoadFileNotFound;
  std::string m_indexPath;
  bool m_notRecognized = false;
  int64_t m_librarySize = 0;
  int m_writeError = 0;
};

}  // namespace tarvolen
