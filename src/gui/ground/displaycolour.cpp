/*
 * Unpacks a stored colour: 0x00FF8000 gives red 0, green 128, blue 255.
 */
#include "ground/displaycolour.h"

namespace tarvolen {

QColor DisplayColour(std::uint32_t colorRef) {
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

}  // namespace tarvolen
