#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/enginesettings.h"

namespace tarvolen {

// The configured engines of the [Engines] section, one of them possibly the
// default engine, and a current engine that the dialogs edit.
class CEngineList {
 public:
  static constexpr std::size_t kMaxCommandLength = 255;

  // Takes the engines; the one named active (without regard to case) is the
  // default. No engine is current afterwards.
  void Assign(std::vector<CEngineSettings> engines, std::string_view active);

  const std::vector<CEngineSettings>& Engines() const { return m_engines; }
  int Count() const { return static_cast<int>(m_engines.size()); }
  bool IsDefault(int index) const;

  // The first engine with the default flag, or none.
  const CEngineSettings* DefaultEngine() const;
  // The index of a name, -1 when missing; exact or without regard to case.
  int Find(std::string_view name, bool exact) const;

  int CurrentIndex() const { return m_current; }
  CEngineSettings* Current();
  bool MakeCurrent(std::string_view name, bool exact = false);
  void MakeCurrentIndex(int index);

  // Adds an engine at the end and makes it current. Names are trimmed;
  // an empty name or one already in the list (without regard to case) is
  // refused, since default and switching go by name.
  bool Add(std::string_view name);
  // Removes the engine; the one before it becomes current, or the first.
  bool Delete(std::string_view name);
  // Sets or clears the current engine's default flag; setting clears every
  // other engine's flag first.
  void SetDefault(bool isDefault);

  // The commands box of the Engines dialog: lines at "\n" without "\r",
  // empty lines in the middle kept, a last empty line not; reading stops at
  // a line of 255 characters or more, kept cut at 255.
  static std::vector<std::string> CommandsFromText(std::string_view text);
  static std::string CommandsToText(const std::vector<std::string>& commands);

  // Entries for the engines installed on this machine, the first of them
  // meant as the default; exists tells whether a file is there.
  static std::vector<CEngineSettings> FoundEngines(const std::function<bool(const std::string&)>& exists);
  static std::vector<CEngineSettings> FoundEngines();

  static std::string TrimName(std::string_view name);

 private:
  std::vector<CEngineSettings> m_engines;
  std::vector<bool> m_default;
  int m_current = -1;
};

}  // namespace tarvolen
