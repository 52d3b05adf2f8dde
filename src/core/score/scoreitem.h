#pragma once

#include <cstdint>
#include <string>

namespace tarvolen {

// Kinds of score sheet items. The score window derives from the kind what a
// click on the item means and which font draws it.
constexpr int kScoreHeading = 1;
constexpr int kScoreEmptyLine = 2;
constexpr int kScoreMainMove = 3;
constexpr int kScoreComment = 4;
constexpr int kScoreVariationMove = 5;
constexpr int kScoreResult = 6;
constexpr int kScoreGlyphText = 7;
constexpr int kScoreStamp = 10;
constexpr int kScoreVariationNumber = 11;
constexpr int kScoreOpenParen = 12;
constexpr int kScoreCloseParen = 13;
constexpr int kScoreVariationSpace = 14;
constexpr int kScoreDiagramMark = 15;
constexpr int kScoreDiagramTop = 16;
constexpr int kScoreDiagramRank = 17;
constexpr int kScoreDiagramBottom = 18;
constexpr int kScoreDiagramCaption = 19;
constexpr int kScoreGameStartComment = 20;
constexpr int kScoreMoveNumber = 21;
constexpr int kScoreEllipsis = 22;
constexpr int kScoreVariationStartComment = 23;
constexpr int kScoreVariationEndComment = 24;
constexpr int kScoreErrorMark = 25;

// Values of the column field.
constexpr int kScoreNoColumn = 0;
constexpr int kScoreWhiteColumn = 8;
constexpr int kScoreBlackColumn = 9;

// One positioned piece of text of the score sheet.
class CScoreItem {
 public:
  // Left edge; negative for a Black-column item while the Black column's
  // position is still open.
  int16_t m_x = 0;
  // For a Black-column item, its distance from the column's left edge.
  int16_t m_columnOffset = 0;
  // The game node the item stands for, or -1.
  int32_t m_node = -1;
  uint8_t m_kind = 0;
  uint8_t m_column = kScoreNoColumn;
  std::string m_text;
  // Line height of the item's font, or the height of a mark.
  uint16_t m_height = 0;
};

}  // namespace tarvolen
