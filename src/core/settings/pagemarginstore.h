#pragma once

#include <array>
#include <string>

namespace tarvolen {

class CSettings;

// The printed page's margins as texts of section "PageSetup" in the
// settings file, in the order of CPageGeometry::kMarginKeys.
class CPageMarginStore {
 public:
  // Each stored margin, or its default when missing.
  static std::array<std::string, 5> Load(const CSettings& settings);
};

}  // namespace tarvolen
