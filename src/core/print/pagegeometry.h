#pragma once

#include <array>
#include <string>

namespace tarvolen {

// Where the two columns of a printed score sheet stand on a page, in device
// units. Both columns have the left column's width: the right column starts
// half a gutter right of the page's middle.
class CPageGeometry {
 public:
  // The margin keys of section "PageSetup", in the dialog's order.
  static constexpr std::array<const char*, 5> kMarginKeys = {"Top", "Bottom", "Left", "Right", "Gutter"};

  // What is wrong with a set of margins, if anything.
  enum class Problem {
    kNone,
    kNegativeMargin,
    kNoColumnWidth,   // the columns would be empty or negative
    kNoColumnHeight,  // top and bottom margins meet
  };

  // The printable width and height and the pixels per inch of the device;
  // margin texts in the dialog's order (Top, Bottom, Left, Right, Gutter).
  CPageGeometry(int width, int height, int dpiX, int dpiY, const std::array<std::string, 5>& margins);
  static std::array<std::string, 5> DefaultMargins();
  // The default text of a margin key (matched without regard to case):
  // 0.50" for the gutter, 1.00" for the others.
  static std::string DefaultMargin(const std::string& key);

  Problem Check() const;
  bool IsUsable() const { return Check() == Problem::kNone; }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  int Top() const { return m_top; }
  int Bottom() const { return m_bottom; }
  int Left() const { return m_left; }
  int Right() const { return m_right; }
  int Gutter() const { return m_gutter; }

  int ColumnWidth() const { return m_width / 2 - m_gutter / 2 - m_left; }
  int LeftColumnX() const { return m_left; }
  int RightColumnX() const { return m_width / 2 + m_gutter / 2; }
  // The lines stand between these two y values.
  int UsableTop() const { return m_top; }
  int UsableBottom() const { return m_height - m_bottom; }

 private:
  int m_width;
  int m_height;
  int m_top;
  int m_bottom;
  int m_left;
  int m_right;
  int m_gutter;
};

}  // namespace tarvolen
