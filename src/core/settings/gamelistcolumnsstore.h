#pragma once

namespace tarvolen {

class CGameListColumns;
class CSettings;

// The game list's columns as [GameListCols] ColId0, ColWidth0, ColId1, ...
// in the settings file.
class CGameListColumnsStore {
 public:
  static constexpr const char* kSection = "GameListCols";

  // Reads pairs up to the first negative or absent id; the default columns
  // when none is read.
  static void Load(const CSettings& settings, CGameListColumns& columns);
  // Empties the section, then writes every pair.
  static void Save(CSettings& settings, const CGameListColumns& columns);
};

}  // namespace tarvolen
