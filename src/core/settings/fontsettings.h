#pragma once

#include <string>

namespace tarvolen {

// The display roles that have their own font, in the order of their numbers.
enum FontRole {
  kMoveFont = 0,
  kCommentFont = 1,
  kLabelFont = 2,
  kHeaderFont = 3,
  kVariationFont = 4,
  kStampFont = 5,
  kDiagramFont = 6,
  kAnalysisFont = 7,
  kClockFont = 8,
  kFontRoleCount = 9
};

// One font role as stored in its settings section. The window code turns it
// into a platform font: weight 700 when bold, 400 otherwise.
struct CFontSettings {
  std::string m_faceName;
  int m_size = 100;  // tenths of a point
  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;
  int m_color = 0;  // red + 256 * green + 65536 * blue

  bool operator==(const CFontSettings&) const = default;
};

}  // namespace tarvolen
