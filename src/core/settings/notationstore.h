#pragma once

namespace tarvolen {

class CNotation;
class CSettings;

// The letters of section "Notation" in the settings file.
class CNotationStore {
 public:
  static constexpr const char* kSection = "Notation";

  // Reads the eight letters; a missing or empty value keeps the letter the
  // notation already has.
  static void Load(const CSettings& settings, CNotation& notation);
  // Writes the eight letters, one character each.
  static void Save(CSettings& settings, const CNotation& notation);
};

}  // namespace tarvolen
