/*
 * Connects the columns to their settings section through callbacks, so that CGameListColumns
 * chooses which keys are read and written.
 */
#include "settings/gamelistcolumnsstore.h"

#include <string>

#include "library/gamelistcolumns.h"
#include "settings/settings.h"

namespace tarvolen {

void CGameListColumnsStore::Load(const CSettings& settings, CGameListColumns& columns) {
  // The fallback of -1 makes an absent id negative, which ends the list.
  columns.Load([&settings](const std::string& key) { return settings.GetInt(kSection, key, -1); });
}

void CGameListColumnsStore::Save(CSettings& settings, const CGameListColumns& columns) {
  columns.Save([&settings] { settings.EmptySection(kSection); },
               [&settings](const std::string& key, int value) { settings.WriteInt(kSection, key, value); });
}

}  // namespace tarvolen
