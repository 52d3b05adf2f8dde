#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// One configured engine as stored in the [Engines] section: the keys
// EngineN, PathN, InitStringN, FormatOutputN, ChangeDirN, EngineNCmdCount
// and EngineNCmdM.
struct CEngineSettings {
  std::string m_name;
  std::string m_path;
  std::string m_initString;
  bool m_formatOutput = true;
  bool m_changeDir = false;
  std::vector<std::string> m_commands;

  bool operator==(const CEngineSettings&) const = default;
};

}  // namespace tarvolen
