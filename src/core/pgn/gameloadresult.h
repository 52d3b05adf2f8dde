#pragma once

#include <string>

namespace tarvolen {

// How loading one game from a file ended.
enum class EGameLoad {
  kRead,            // the game was read without an error
  kReadWithErrors,  // read; errors are recorded in the game record
  kCannotRead       // the file could not be opened or sought; nothing was read
};

struct CGameLoadResult {
  EGameLoad m_outcome = EGameLoad::kRead;
  // The system error number when the file could not be read.
  int m_systemError = 0;

  bool WasRead() const { return m_outcome != EGameLoad::kCannotRead; }
  bool HasErrors() const { return m_outcome == EGameLoad::kReadWithErrors; }
  // The system's words for the failure, empty when the file was read.
  std::string Reason() const;
};

}  // namespace tarvolen
