#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "library/progressbar.h"
#include "positions/positionkey.h"

namespace tarvolen {

class CGameList;

// Finds the games of a library that reach a position, for a window: reads
// the library's list (its current index, else a scan), loads or builds the
// move file, searches it, and copies the entries of the games found into a
// result list, keeping for each the ply at which it reached the position.
// Runs on a worker thread; the progress and the cancel flag are shared
// with the window thread, and nothing else is touched until Run returns.
class CPositionFindJob {
 public:
  enum EResult { kFound, kCancelled, kCannotOpen, kNoGames };

  CPositionFindJob(std::string libraryPath, const CPositionKey& target);
  ~CPositionFindJob();

  EResult Run(const std::atomic<bool>& cancel, CProgressBar* bar);

  // The games found, in library order; its entries name the library.
  CGameList& Result() { return *m_result; }
  std::unique_ptr<CGameList> TakeResult() { return std::move(m_result); }
  const std::vector<int>& Plies() const { return m_plies; }
  int GamesSearched() const { return m_searched; }

 private:
  std::string m_libraryPath;
  CPositionKey m_target;
  std::unique_ptr<CGameList> m_result;
  std::vector<int> m_plies;
  int m_searched = 0;
};

}  // namespace tarvolen
