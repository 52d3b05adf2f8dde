/*
 * Collects the five margin texts through CSettings, one for each key of
 * CPageGeometry::kMarginKeys, so position i belongs to key i.
 */
#include "settings/pagemarginstore.h"

#include "print/pagegeometry.h"
#include "settings/settings.h"

namespace tarvolen {

std::array<std::string, 5> CPageMarginStore::Load(const CSettings& settings) {
  std::array<std::string, 5> margins;
  for (std::size_t i = 0; i < CPageGeometry::kMarginKeys.size(); ++i) {
    margins[i] = settings.PageMargin(CPageGeometry::kMarginKeys[i]);
  }
  return margins;
}

}  // namespace tarvolen
