#pragma once

namespace tarvolen {

class CEngineList;
class CSettings;

// The engine list of section "Engines" in the settings file.
class CEngineListStore {
 public:
  // Reads Count, ActiveEngine and each engine. A settings file that has
  // never held an engine list gets the engines found on this machine, the
  // first of them the default.
  static void Load(const CSettings& settings, CEngineList& list);
  // Empties [Engines] and writes the list; ActiveEngine last.
  static void Save(CSettings& settings, const CEngineList& list);
};

}  // namespace tarvolen
