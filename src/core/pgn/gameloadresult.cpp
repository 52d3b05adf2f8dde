#include "pgn/gameloadresult.h"

#include <system_error>

namespace tarvolen {

std::string CGameLoadResult::Reason() const {
  if (WasRead()) return {};
  return std::system_category().message(m_systemError);
}

}  // namespace tarvolen
