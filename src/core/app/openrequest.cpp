/*
 * Gives a request its default state; construction and reuse share one Reset, so both start alike.
 */
#include "app/openrequest.h"

namespace tarvolen {

COpenRequest::COpenRequest() { Reset(); }

void COpenRequest::Reset() {
  m_libraryFlag = 0;
  m_kind = kNewGame;
  m_path.clear();
  m_header = std::make_unique<CGameHeader>();
  m_openAs = kOpenAsWhite;
  m_solitaire = 0;
  m_goToPly = -1;
}

}  // namespace tarvolen
