#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/gamelist.h"
#include "library/progressbar.h"
#include "positions/positionkey.h"

namespace tarvolen {


// Finds the games that reach a position in one library or in every PGN
// file of a folder tree, for a window: for each library it reads the list
// (its current index, else a scan), loads or builds the move file, searches
// it, and copies the entries of the games found into a result list, keeping
// for each the ply at which it first reached the position. Runs on a
// worker thread; the progress and the cancel flag are shared with the
// window thread, and nothing else is touched until Run returns.
class CPositionFindJob {
 public:
  enum EResult { kFound, kCancelled, kCannotOpen, kNoGames };

  CPositionFindJob(std::string path, const CPositionKey& target);
  ~CPositionFindJob();

  EResult Run(const std::atomic<bool>& cancel, CProgressBar* bar);

  // The games found, libraries in name order and games in file order; the
  // entries name their libraries.
  CGameList& Result() { return *m_result; }
  std::unique_ptr<CGameList> TakeResult() { return std::move(m_result); }
  const std::vector<int>& Plies() const { return m_plies; }
  long long GamesSearched() const { return m_searched; }
  int LibrariesSearched() const { return m_libraries; }
  int64_t ElapsedMilliseconds() const { return m_elapsedMs; }
  // For kCannotOpen: the system error number of the file that could not be
  // read (see LibraryFileError).
  int Error() const { return m_error; }

  // The PGN files of a folder tree, in name order; hidden names are
  // skipped and links to folders are not followed.
  static std::vector<std::string> LibrariesIn(const std::string& folder);

 private:
  EResult SearchLibrary(const std::string& path, const std::atomic<bool>& cancel, CProgressBar* bar);

  std::string m_path;
  CPositionKey m_target;
  std::unique_ptr<CGameList> m_result;
  std::vector<int> m_plies;
  long long m_searched = 0;
  int m_libraries = 0;
  int64_t m_elapsedMs = 0;
  int m_error = 0;
};

}  // namespace tarvolen
