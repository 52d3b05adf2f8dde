#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// How the program talks to an engine. Entries written before the key
// existed are xboard engines.
enum class EEngineProtocol { Xboard, Uci };

// One configured engine as stored in the [Engines] section: the keys
// EngineN, PathN, InitStringN, FormatOutputN, ChangeDirN, EngineNCmdCount
// and EngineNCmdM, and ProtocolN ("uci"; absent for an xboard engine).
struct CEngineSettings {
  std::string m_name;
  std::string m_path;
  std::string m_initString;
  bool m_formatOutput = true;
  bool m_changeDir = false;
  std::vector<std::string> m_commands;
  EEngineProtocol m_protocol = EEngineProtocol::Xboard;

  bool operator==(const CEngineSettings&) const = default;
};

}  // namespace tarvolen
