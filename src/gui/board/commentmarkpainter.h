#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>
#include <string>

class QPainter;

namespace tarvolen {

// Draws the square marks and arrows that "[%csl ...]" and "[%cal ...]"
// commands in a position's comment ask for, each in the colour of its
// letter, on a board whose top-left corner is at 0, 0.
class CCommentMarkPainter {
 public:
  // False when the comment holds no such command (nothing drawn).
  static bool Draw(QPainter& painter, const std::string& comment, int sizeIndex, bool reversed);
  // The square's rectangle on a board of that square size.
  static QRect SquareRect(int square, int squarePixels, bool reversed);
};

}  // namespace tarvolen
