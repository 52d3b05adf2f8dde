/*
 * Keeps the engines and their default flags in two vectors that share one index, with m_current as
 * an index into both or -1 for none. Whatever adds or removes an engine must change both vectors
 * and then correct m_current, or flags and selection would slide to a neighbour. The static
 * functions do not touch this state: they convert the commands text, trim names and look for known
 * programs in fixed folders.
 */
#include "engine/enginelist.h"

#include <cctype>
#include <filesystem>
#include <utility>

#include "base/asciicase.h"

namespace tarvolen {
namespace {

// The program is a bare file name that gets a search folder put in front; the parameters end up in
// m_initString.
struct KnownEngine {
  const char* name;
  const char* program;
  const char* parameters;
  EEngineProtocol protocol;
};

// Engines as Debian installs them. Phalanx analyses book positions only
// with its books off; GNU Chess needs its xboard switch.
const KnownEngine kKnownEngines[] = {
    {"Stockfish", "stockfish", "", EEngineProtocol::Uci},
    {"GNU Chess", "gnuchess", "-x", EEngineProtocol::Xboard},
    {"Phalanx", "phalanx", "-b- -l-", EEngineProtocol::Xboard},
};

// Tried in this order, the first hit winning. Each entry ends in "/" because the program name is
// appended directly.
const char* const kSearchFolders[] = {"/usr/games/", "/usr/local/games/", "/usr/bin/", "/usr/local/bin/"};

}  // namespace

// The flags are taken from m_engines because the parameter has been moved from by then. Names that
// differ only in case can both be flagged; DefaultEngine then returns the first.
void CEngineList::Assign(std::vector<CEngineSettings> engines, std::string_view active) {
  m_engines = std::move(engines);
  m_default.assign(m_engines.size(), false);
  for (std::size_t i = 0; i < m_engines.size(); ++i) m_default[i] = EqualNoCase(m_engines[i].m_name, active);
  m_current = -1;
}

// Takes any index, so -1 from Find or CurrentIndex simply gives false.
bool CEngineList::IsDefault(int index) const {
  return index >= 0 && index < Count() && m_default[static_cast<std::size_t>(index)];
}

const CEngineSettings* CEngineList::DefaultEngine() const {
  for (int i = 0; i < Count(); ++i) {
    if (IsDefault(i)) return &m_engines[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

int CEngineList::Find(std::string_view name, bool exact) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& candidate = m_engines[static_cast<std::size_t>(i)].m_name;
    if (exact ? candidate == name : EqualNoCase(candidate, name)) return i;
  }
  return -1;
}

// The pointer leads into m_engines, so it must not be kept across Assign, Add or Delete.
CEngineSettings* CEngineList::Current() {
  return m_current >= 0 && m_current < Count() ? &m_engines[static_cast<std::size_t>(m_current)] : nullptr;
}

// An unknown name leaves the current engine as it was, whereas MakeCurrentIndex with a bad index
// leaves none current.
bool CEngineList::MakeCurrent(std::string_view name, bool exact) {
  const int index = Find(name, exact);
  if (index < 0) return false;
  m_current = index;
  return true;
}

void CEngineList::MakeCurrentIndex(int index) { m_current = index >= 0 && index < Count() ? index : -1; }

bool CEngineList::Add(std::string_view name) {
  const std::string trimmed = TrimName(name);
  if (trimmed.empty() || Find(trimmed, false) >= 0) return false;
  CEngineSettings engine;
  engine.m_name = trimmed;
  m_engines.push_back(std::move(engine));
  m_default.push_back(false);
  m_current = Count() - 1;
  return true;
}

bool CEngineList::Delete(std::string_view name) {
  // An exact match goes first: with "Abc" and "abc" in the list, deleting "abc" must not take the
  // earlier "Abc".
  const int index = Find(name, true) >= 0 ? Find(name, true) : Find(name, false);
  if (index < 0) return false;
  const bool wasCurrent = index == m_current;
  m_engines.erase(m_engines.begin() + index);
  m_default.erase(m_default.begin() + index);
  if (wasCurrent) {
    // Count() is already one lower here. Deleting current index 2 selects 1; deleting index 0
    // selects the new 0, or -1 when the list is now empty.
    m_current = index > 0 ? index - 1 : (Count() > 0 ? 0 : -1);
  } else if (m_current > index) {
    // Entries behind the deleted one move down by one: with 3 current and 1 deleted, the same
    // engine is now at 2.
    --m_current;
  }
  return true;
}

void CEngineList::SetDefault(bool isDefault) {
  if (Current() == nullptr) return;
  if (isDefault) m_default.assign(m_engines.size(), false);
  m_default[static_cast<std::size_t>(m_current)] = isDefault;
}

// "a\n\nb\n" gives "a", "" and "b". After the final line feed start equals text.size(), which the
// loop still allows; the rest is then empty and is dropped as the last line.
std::vector<std::string> CEngineList::CommandsFromText(std::string_view text) {
  std::vector<std::string> commands;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    std::erase(line, '\r');
    const bool last = end == std::string_view::npos;
    // A line of exactly 255 characters ends the reading too, although nothing is cut from it.
    if (line.size() >= kMaxCommandLength) {
      line.resize(kMaxCommandLength);
      commands.push_back(std::move(line));
      break;
    }
    if (last) {
      if (!line.empty()) commands.push_back(std::move(line));
      break;
    }
    commands.push_back(std::move(line));
    start = end + 1;
  }
  return commands;
}

// Puts line feeds only between commands. An empty last command does not survive the way back
// through CommandsFromText.
std::string CEngineList::CommandsToText(const std::vector<std::string>& commands) {
  std::string text;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) text += '\n';
    text += commands[i];
  }
  return text;
}

// The result follows the order of kKnownEngines, not of the folders, and holds an engine once even
// when several folders have it.
std::vector<CEngineSettings> CEngineList::FoundEngines(const std::function<bool(const std::string&)>& exists) {
  std::vector<CEngineSettings> found;
  for (const KnownEngine& known : kKnownEngines) {
    for (const char* folder : kSearchFolders) {
      const std::string path = std::string(folder) + known.program;
      if (!exists(path)) continue;
      CEngineSettings engine;
      engine.m_name = known.name;
      engine.m_path = path;
      engine.m_initString = known.parameters;
      engine.m_protocol = known.protocol;
      found.push_back(std::move(engine));
      break;
    }
  }
  return found;
}

std::vector<CEngineSettings> CEngineList::FoundEngines() {
  return FoundEngines([](const std::string& path) {
    // The overload with an error code returns false for a path that cannot be examined, where the
    // other one would throw.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
  });
}

std::string CEngineList::TrimName(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  return std::string(name);
}

}  // namespace tarvolen
