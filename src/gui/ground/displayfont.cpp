#include "ground/displayfont.h"

#include <algorithm>

#include "ground/displaytext.h"

namespace tarvolen {

QFont DisplayFont(const CFontSettings& stored) {
  QFont font(DisplayText(stored.m_faceName));
  // Tenths of a point; a damaged value must not give an unreadable or a
  // screen-filling font.
  const int tenths = stored.m_size > 0 ? std::clamp(stored.m_size, 40, 1440) : 100;
  font.setPointSizeF(tenths / 10.0);
  font.setWeight(stored.m_bold ? QFont::Bold : QFont::Normal);
  font.setItalic(stored.m_italic);
  font.setUnderline(stored.m_underline);
  return font;
}

}  // namespace tarvolen
