#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/enginesettings.h"

namespace tarvolen {

// One option a UCI engine declares after "uci":
// "option name N type spin|check|combo|string|button [default D] [min A]
// [max B] [var V]...". Names and values may hold spaces.
struct CUciOption {
  enum class EType { Spin, Check, Combo, String, Button };

  std::string m_name;
  EType m_type = EType::String;
  std::string m_default;
  long long m_min = 0;
  long long m_max = 0;
  std::vector<std::string> m_choices;

  bool operator==(const CUciOption&) const = default;

  // False for a line that is no well-formed option line.
  static bool Parse(std::string_view line, CUciOption& option);
  // "setoption name N value V".
  static std::string SetCommand(const std::string& name, const std::string& value);
};

// The commands an engine gets after "uci" / "xboard": its extra commands,
// then (UCI only) its stored options and, for more than one line, MultiPV.
std::vector<std::string> StartCommands(const CEngineSettings& engine);

}  // namespace tarvolen
