#pragma once

#include <cstdint>

namespace tarvolen {

// One arrow drawn on a position, from one square to another. Only the two
// squares are stored in PGN text; the drawing fields are refreshed each time
// the arrow is drawn and start with the values of a new arrow.
class CArrow {
 public:
  int32_t m_from = 0;
  int32_t m_to = 0;
  int32_t m_headLength = 15;
  int32_t m_shaftHalfWidth = 5;
  int32_t m_headExtraHalfWidth = 5;
  uint32_t m_fillColour = 0xFFFFFF;
  uint32_t m_outlineColour = 0x000000;
  int32_t m_xOffset = 0;
  int32_t m_yOffset = 0;
  // Piece on the start square when the arrow was drawn in the dialog; 0 for
  // arrows read from a file.
  int32_t m_startPiece = 0;

  CArrow() = default;
  CArrow(int from, int to) : m_from(from), m_to(to) {}

  bool operator==(const CArrow&) const = default;
};

}  // namespace tarvolen
