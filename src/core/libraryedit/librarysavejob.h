#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/filestate.h"
#include "library/gamelist.h"
#include "libraryedit/librarysplice.h"

namespace tarvolen {

class CProgressBar;

// Saves one game's PGN text into a library: added at its end, or in place
// of the game at a given offset. The other games' bytes stay exactly as
// they were. The library is rewritten beside itself and renamed into place
// (CLibraryRewrite); its index is brought up to date from the old one, the
// index a fresh scan would write, and so is the move file of the position
// search when it belonged to the old library. A library that changed since
// its game was read is refused.
//
// Run() does the work and may run on a worker thread; the job's other
// members are read once it has returned.
class CLibrarySaveJob {
 public:
  enum EKind { kAppend, kReplace };
  enum EResult {
    kDone = 0,
    kCancelled,    // nothing changed
    kChanged,      // the library is not in the state its game was read in
    kGameMissing,  // no game of the library starts at the offset
    kReadOnly,     // the library may not be written
    kNotLibrary,   // a folder, an index, or a file with no PGN game in it
    kFailed        // writing failed; the library is as it was
  };

  CLibrarySaveJob(EKind kind, std::string libraryPath, std::string indexPath, std::string gameText);

  // The state the library must still be in (unset: any state will do).
  void SetExpectedState(const CFileState& state) { m_expected = state; }
  // The offset of the game that kReplace replaces.
  void SetGameOffset(int64_t offset) { m_gameOffset = offset; }

  EResult Run(const std::atomic<bool>& cancel, CProgressBar* bar = nullptr);
  const std::string& LibraryPath() const { return m_libraryPath; }

  // The user's message for a result other than kDone and kCancelled.
  std::string Message() const;

  // After kDone: the library's new state, where the game now starts, and
  // how the other games moved.
  const CFileState& OldState() const { return m_oldState; }
  const CFileState& NewState() const { return m_newState; }
  int64_t GameOffset() const { return m_gameOffset; }
  const CLibrarySplice& Splice() const { return m_splice; }
  // The library's list before the save (empty when it had no games), and
  // the list the index was written from.
  const CGameList& OldList() const { return m_oldList; }
  const CGameList& NewList() const { return m_newList; }
  // System error numbers of the index and move file writes (0 when they
  // were written or not needed): those files are then left to be rebuilt.
  // Brings another list of the same library, as it was, up to date (or
  // makes it a copy of the new list when it does not match the old one).
  bool ApplyToList(CGameList& list) const;
  int IndexError() const { return m_indexError; }
  int MoveFileError() const { return m_moveFileError; }
  int ErrorNumber() const { return m_error; }

 private:
  EResult Refuse(EResult result, int error = 0);
  bool ReadList(const CFileState& state, const std::atomic<bool>& cancel, CProgressBar* bar);
  std::string SplicedText(int64_t begin, int64_t end, int64_t size, int64_t& gameStart);
  void WriteIndex(const CGameList& newGame);

  EKind m_kind;
  std::string m_libraryPath;
  std::string m_indexPath;
  std::string m_gameText;
  CFileState m_expected;
  int64_t m_gameOffset = -1;

  EResult m_result = kDone;
  int m_error = 0;
  CFileState m_oldState;
  CFileState m_newState;
  CLibrarySplice m_splice;
  CGameList m_oldList;
  CGameList m_newList;
  CGameList m_newGame;  // the new game's tags as the scan finds them
  int m_indexError = 0;
  int m_moveFileError = 0;
};

}  // namespace tarvolen
