/*
 * Passes the engine list between the settings and a CEngineList, with the default engine
 * identified by name.
 */
#include "settings/engineliststore.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/enginelist.h"
#include "settings/settings.h"

namespace tarvolen {

void CEngineListStore::Load(const CSettings& settings, CEngineList& list) {
  std::string active;
  std::vector<CEngineSettings> engines;
  // The presence of Count decides, not its value: a stored list of no engines does not start the
  // search again.
  if (settings.HasKey("Engines", "Count")) {
    engines = settings.ReadEngines(&active);
  } else {
    engines = CEngineList::FoundEngines();
    if (!engines.empty()) active = engines.front().m_name;
  }
  list.Assign(std::move(engines), active);
}

void CEngineListStore::Save(CSettings& settings, const CEngineList& list) {
  const CEngineSettings* defaultEngine = list.DefaultEngine();
  settings.WriteEngines(list.Engines(), defaultEngine != nullptr ? defaultEngine->m_name : std::string());
}

}  // namespace tarvolen
