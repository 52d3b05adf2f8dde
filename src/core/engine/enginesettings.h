#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarvolen {

// How the program talks to an engine. Entries written before the key
// existed are xboard engines.
enum class EEngineProtocol { Xboard, Uci };

// One configured engine as stored in the [Engines] section: the keys
// EngineN, PathN, InitStringN, FormatOutputN, ChangeDirN, EngineNCmdCount
// and EngineNCmdM, ProtocolN ("uci"; absent for an xboard engine), LinesN
// (absent for 1), EngineNOptCount and EngineNOptM ("name=value").
struct CEngineSettings {
  static constexpr int kMaxLines = 8;

  std::string m_name;
  std::string m_path;
  std::string m_initString;
  bool m_formatOutput = true;
  bool m_changeDir = false;
  std::vector<std::string> m_commands;
  EEngineProtocol m_protocol = EEngineProtocol::Xboard;
  // Best lines shown at once (UCI engines), 1 to kMaxLines.
  int m_lines = 1;
  // UCI options changed from the engine's defaults, sent with "setoption"
  // before the first position.
  std::vector<std::pair<std::string, std::string>> m_options;

  bool operator==(const CEngineSettings&) const = default;
};

}  // namespace tarvolen
