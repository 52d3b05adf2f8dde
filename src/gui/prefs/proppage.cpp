/*
 * Runs a page's Store only when it has unsaved changes.
 */
#include "prefs/proppage.h"

namespace tarvolen {

void CPropPage::Apply() {
  if (!m_modified) return;
  m_modified = false;
  Store();
  m_applied = true;
}

}  // namespace tarvolen
