#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/filestate.h"

namespace tarvolen {

class CProgressBar;

// A library rewritten with one stretch of its bytes replaced, never in
// place: the new library is written whole to a file beside the old one,
// flushed to the disk, and then renamed over it, so that a reader finds
// either the old library or the new one, and a failure at any step leaves
// the old one as it was. A library that is a link is rewritten where the
// link points.
class CLibraryRewrite {
 public:
  explicit CLibraryRewrite(const std::string& libraryPath);
  ~CLibraryRewrite();  // a new file that was not committed is removed
  CLibraryRewrite(const CLibraryRewrite&) = delete;
  CLibraryRewrite& operator=(const CLibraryRewrite&) = delete;

  // Writes the library's bytes before begin, then text, then its bytes from
  // end on (begin = end = size appends). 0, ECANCELED when cancelled, or a
  // system error number. The bar shows the bytes written.
  int Write(int64_t begin, int64_t end, std::string_view text, const std::atomic<bool>& cancel,
            CProgressBar* bar = nullptr);
  const std::string& NewFilePath() const { return m_newPath; }

  // Puts the new file in the library's place when the library is still in
  // the expected state (a library that did not exist must still not
  // exist): 0, ESTALE when it changed, or a system error number.
  int Commit(const CFileState& expected);

 private:
  void RemoveNewFile();

  std::string m_targetPath;  // where the library's bytes really are
  std::string m_newPath;
  bool m_committed = false;
};

}  // namespace tarvolen
