#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tarvolen {

class CGameList;
class CLibScanner;
class CProgressBar;

// The jobs of the "Reading..." dialog without the dialog: scan a library
// into a list, write the list as an index, read an index into the list. A
// worker thread runs one step at a time and owns the list until the step
// returns; the window thread may only call RequestCancel meanwhile.
class CReadingJob {
 public:
  enum EMode { kModeScan = 0, kModeWriteIndex = 1, kModeReadIndex = 2 };

  CReadingJob(CLibScanner& scanner, CGameList& list, int mode);

  // Writing an index after a scan is not allowed over a foreign file.
  void SetWritingAllowed(bool allowed) { m_writingAllowed = allowed; }
  // Size of the library, so that an index pointing beyond it counts as damaged.
  void SetLibrarySize(int64_t size) { m_librarySize = size; }

  int Mode() const { return m_mode; }
  bool ScannedFileIsPgn() const { return m_isPgn; }
  // The dialog's status line: the index path, or the library path when scanning.
  std::string StatusText() const;

  // One job of the current mode. A damaged index is dropped and the library
  // scanned instead.
  void RunStep(CProgressBar* bar);
  // After a scan of more than one game of a ".pgn" file, when writing is
  // allowed: switches to writing the index and returns true.
  bool SwitchToWriting();
  // Runs the steps one after the other as the dialog does; false when cancelled.
  bool RunToEnd(CProgressBar* bar);

  void RequestCancel() { m_cancel.store(true); }
  bool Cancelled() const { return m_cancel.load(); }
  // The system error number of a failed index write (0 when none).
  int WriteError() const { return m_writeError; }
  // Result of the last index read (CIndexFile::EReadResult).
  int ReadResult() const { return m_readResult; }
  int64_t ElapsedMilliseconds() const { return m_elapsedMs; }

 private:
  CLibScanner& m_scanner;
  CGameList& m_list;
  int m_mode;
  bool m_isPgn;
  bool m_writingAllowed = true;
  int64_t m_librarySize = -1;
  std::atomic<bool> m_cancel{false};
  int m_writeError = 0;
  int m_readResult = 0;
  int64_t m_elapsedMs = 0;
};

}  // namespace tarvolen
