#pragma once

#include <string>
#include <vector>

namespace tarvolen {

class CDiagramText;
class CSettings;

// The diagram font mapping of section "Diagram" in the settings file: one
// key per square, piece and frame element, in the order of CDiagramText::Key.
class CDiagramTextStore {
 public:
  static constexpr const char* kSection = "Diagram";

  // The stored texts of all keys, each with its default.
  static std::vector<std::string> ReadValues(const CSettings& settings);
  // Empties the section when every value is its default; otherwise writes
  // every key.
  static void WriteValues(CSettings& settings, const std::vector<std::string>& values);
  // The mapping stored in the settings.
  static CDiagramText Load(const CSettings& settings);
};

}  // namespace tarvolen
