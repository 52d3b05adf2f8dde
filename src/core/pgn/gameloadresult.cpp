/*
 * Gives the text for a failed load: a string table entry when the game is gone, otherwise the
 * system's message.
 */
#include "pgn/gameloadresult.h"

#include <system_error>

#include "pgn/pgnstrings.h"
#include "resources/stringtable.h"

namespace tarvolen {

std::string CGameLoadResult::Reason() const {
  if (WasRead()) return {};
  if (m_outcome == EGameLoad::kGone) return StringText(kStrGameNoLongerInFile);
  return std::system_category().message(m_systemError);
}

}  // namespace tarvolen
