/*
 * Runs a library job one step at a time, with m_mode choosing between scanning, writing an index
 * and reading one. RunToEnd performs the first step, then a second only if SwitchToWriting turns a
 * finished scan into an index write.
 */
#include "library/readingjob.h"

#include <chrono>

#include "base/asciicase.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libscanner.h"

namespace tarvolen {

CReadingJob::CReadingJob(CLibScanner& scanner, CGameList& list, int mode)
    : m_scanner(scanner), m_list(list), m_mode(mode) {
  const std::string& path = scanner.Path();
  m_isPgn = EndsWithNoCase(path, ".pgn");
}

std::string CReadingJob::StatusText() const { return m_mode == kModeScan ? m_scanner.Path() : m_list.IndexPath(); }

void CReadingJob::RunStep(CProgressBar* bar) {
  const auto start = std::chrono::steady_clock::now();
  if (m_mode == kModeReadIndex) {
    m_readResult = CIndexFile::ReadIndex(m_list, m_cancel, m_librarySize);
    // Entries left from a damaged index are dropped first, or the scan would add to them. The new
    // mode makes the next test true, so the scan runs within this same step.
    if (m_readResult == CIndexFile::kReadDamaged) {
      m_list.Clear();
      m_mode = kModeScan;
    }
  }
  if (m_mode == kModeScan) {
    m_scanner.Scan(m_list, m_cancel, bar);
  } else if (m_mode == kModeWriteIndex) {
    m_writeError = CIndexFile::WriteIndex(m_list, m_cancel, bar);
  }
  // Each step overwrites the time, so after a scan and a write it is the write's alone.
  m_elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

bool CReadingJob::SwitchToWriting() {
  if (Cancelled() || m_mode != kModeScan || m_list.Count() <= 1 || !m_isPgn || !m_writingAllowed) return false;
  m_mode = kModeWriteIndex;
  return true;
}

bool CReadingJob::RunToEnd(CProgressBar* bar) {
  RunStep(bar);
  if (SwitchToWriting()) RunStep(bar);
  return !Cancelled();
}

}  // namespace tarvolen
