/*
 * Turns five margin texts into device units and derives from them where two equally wide columns
 * stand. The constructor takes the texts in the order of kMarginKeys, which is also the order
 * DefaultMargins returns. Construction rejects nothing, so Check or IsUsable has to be asked
 * before the columns are used.
 */
#include "print/pagegeometry.h"

#include "base/asciicase.h"
#include "print/pagemargin.h"

namespace tarvolen {

CPageGeometry::CPageGeometry(int width, int height, int dpiX, int dpiY,
                             const std::array<std::string, 5>& margins)
    : m_width(width),
      m_height(height),
      m_top(CPageMargin::Parse(margins[0]).DeviceUnits(dpiY)),
      m_bottom(CPageMargin::Parse(margins[1]).DeviceUnits(dpiY)),
      m_left(CPageMargin::Parse(margins[2]).DeviceUnits(dpiX)),
      m_right(CPageMargin::Parse(margins[3]).DeviceUnits(dpiX)),
      m_gutter(CPageMargin::Parse(margins[4]).DeviceUnits(dpiX)) {}

std::array<std::string, 5> CPageGeometry::DefaultMargins() {
  std::array<std::string, 5> margins;
  for (std::size_t i = 0; i < kMarginKeys.size(); ++i) {
    margins[i] = DefaultMargin(kMarginKeys[i]);
  }
  return margins;
}

std::string CPageGeometry::DefaultMargin(const std::string& key) {
  return EqualNoCase(key, "gutter") ? "0.50\"" : "1.00\"";
}

// Reports the first problem it meets. A width of 4800 with side margins of 600 and a gutter of 300
// passes: the columns are 2400 - 150 - 600 = 1650 wide, the right one from 2550 to 4200.
CPageGeometry::Problem CPageGeometry::Check() const {
  if (m_top < 0 || m_bottom < 0 || m_left < 0 || m_right < 0 || m_gutter < 0) {
    return Problem::kNegativeMargin;
  }
  // The right margin must leave the right column some room.
  if (ColumnWidth() <= 0 || RightColumnX() >= m_width - m_right) return Problem::kNoColumnWidth;
  if (UsableBottom() <= UsableTop()) return Problem::kNoColumnHeight;
  return Problem::kNone;
}

}  // namespace tarvolen
