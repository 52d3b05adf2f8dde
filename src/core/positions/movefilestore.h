#pragma once

#include <atomic>
#include <string>

namespace tarvolen {

class CGameList;
class CMoveFile;
class CProgressBar;

// Gives the move file of a library: the one beside it when it belongs to
// the library as it is now, else one built from the library's game list
// and written beside it for the next search.
class CMoveFileStore {
 public:
  enum EResult { kOk, kCannotOpen, kNoGames, kCancelled };

  // list, when given, is the library's current game list; otherwise a
  // current index is read or the library is scanned. writeError, when
  // given, receives the system error number of a move file that could not
  // be written (0 when none): the search goes on without it.
  static EResult Load(const std::string& libraryPath, const CGameList* list, CMoveFile& file,
                      const std::atomic<bool>& cancel, CProgressBar* bar = nullptr, int* writeError = nullptr);
};

}  // namespace tarvolen
