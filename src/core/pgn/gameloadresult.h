#pragma once

#include <string>

namespace tarvolen {

// How loading one game from a file ended.
enum class EGameLoad {
  kRead,            // the game was read without an error
  kReadWithErrors,  // read; errors are recorded in the game record
  kCannotRead,      // the file could not be opened or sought; nothing was read
  kGone,            // nothing is left at the game's place: the file was cut short
  kCancelled        // the user stopped the reading; the game is incomplete
};

struct CGameLoadResult {
  EGameLoad m_outcome = EGameLoad::kRead;
  // The system error number when the file could not be read.
  int m_systemError = 0;

  bool WasRead() const { return m_outcome == EGameLoad::kRead || m_outcome == EGameLoad::kReadWithErrors; }
  bool HasErrors() const { return m_outcome == EGameLoad::kReadWithErrors; }
  // Why the game could not be read (the system's words for a system
  // error), empty when it was read.
  std::string Reason() const;
};

}  // namespace tarvolen
