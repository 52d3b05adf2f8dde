/*
 * Turns a UCI option declaration into a CUciOption and builds the commands that set options when
 * an engine starts. Parse reads the name up to "type", then the type, then pairs of keyword and
 * value, with TakeValue finding where each value ends.
 */
#include "engine/ucioption.h"

#include <climits>

#include "base/integertext.h"
#include "engine/pvtext.h"

namespace tarvolen {
namespace {

bool IsKeyword(const std::string& word) {
  return word == "type" || word == "default" || word == "min" || word == "max" || word == "var";
}

// The words from index on up to the next keyword, joined by single spaces.
std::string TakeValue(const std::vector<std::string>& words, std::size_t& index) {
  std::string value;
  // Leaves index on the keyword that ended the value, where Parse reads its next key; a keyword
  // right after another gives an empty value.
  while (index < words.size() && !IsKeyword(words[index])) {
    if (!value.empty()) value += ' ';
    value += words[index++];
  }
  return value;
}

}  // namespace

bool CUciOption::Parse(std::string_view line, CUciOption& option) {
  option = CUciOption();
  const std::vector<std::string> words = SplitWords(line);
  // The shortest accepted form, "option name X type button", has five words.
  if (words.size() < 5 || words[0] != "option" || words[1] != "name") return false;
  std::size_t i = 2;
  // A name runs to "type": names may hold spaces but not that word.
  while (i < words.size() && words[i] != "type") {
    if (!option.m_name.empty()) option.m_name += ' ';
    option.m_name += words[i++];
  }
  // Covers a missing "type" as well as a "type" with nothing after it, so the next line can read
  // words[i + 1].
  if (option.m_name.empty() || i + 1 >= words.size()) return false;
  const std::string& type = words[i + 1];
  if (type == "spin") {
    option.m_type = EType::Spin;
  } else if (type == "check") {
    option.m_type = EType::Check;
  } else if (type == "combo") {
    option.m_type = EType::Combo;
  } else if (type == "string") {
    option.m_type = EType::String;
  } else if (type == "button") {
    option.m_type = EType::Button;
  } else {
    return false;
  }
  i += 2;
  while (i < words.size()) {
    const std::string key = words[i++];
    const std::string value = TakeValue(words, i);
    if (key == "default") {
      option.m_default = value == "<empty>" ? std::string() : value;
    } else if (key == "min") {
      option.m_min = ReadLeadingInteger(value, LLONG_MIN, LLONG_MAX);
    } else if (key == "max") {
      option.m_max = ReadLeadingInteger(value, LLONG_MIN, LLONG_MAX);
    } else if (key == "var") {
      // "var" may repeat: "default Solid var Solid var Risky" gives the default "Solid" and the
      // choices "Solid" and "Risky".
      option.m_choices.push_back(value);
    }
  }
  return true;
}

std::string CUciOption::SetCommand(const std::string& name, const std::string& value) {
  return "setoption name " + name + " value " + value;
}

std::vector<std::string> StartCommands(const CEngineSettings& engine) {
  std::vector<std::string> commands = engine.m_commands;
  if (engine.m_protocol != EEngineProtocol::Uci) return commands;
  for (const auto& [name, value] : engine.m_options) commands.push_back(CUciOption::SetCommand(name, value));
  // Sent last, so the line count follows any MultiPV value among the stored options.
  if (engine.m_lines > 1) commands.push_back(CUciOption::SetCommand("MultiPV", std::to_string(engine.m_lines)));
  return commands;
}

}  // namespace tarvolen
