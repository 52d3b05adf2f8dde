#pragma once

#include <cstdint>
#include <string>

namespace tarvolen {

// Kinds of score sheet items. The score window derives from the kind what a
// click on the item means and which font draws it; the print pagination
// takes ranges of kinds (the diagram lines, the texts that open a move line).
enum class ScoreItemKind : std::uint8_t {
  kNone = 0,
  kHeading = 1,
  kEmptyLine = 2,
  kMainMove = 3,
  kComment = 4,
  kVariationMove = 5,
  kResult = 6,
  kGlyphText = 7,
  kStamp = 10,
  kVariationNumber = 11,
  kOpenParen = 12,
  kCloseParen = 13,
  kVariationSpace = 14,
  kDiagramMark = 15,
  kDiagramTop = 16,
  kDiagramRank = 17,
  kDiagramBottom = 18,
  kDiagramCaption = 19,
  kGameStartComment = 20,
  kMoveNumber = 21,
  kEllipsis = 22,
  kVariationStartComment = 23,
  kVariationEndComment = 24,
  kErrorMark = 25,
};

// Which move column an item stands in.
enum class ScoreColumn : std::uint8_t {
  kNone = 0,
  kWhite = 8,
  kBlack = 9,
};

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
  ScoreItemKind m_kind = ScoreItemKind::kNone;
  ScoreColumn m_column = ScoreColumn::kNone;
  std::string m_text;
  // Line height of the item's font, or the height of a mark.
  uint16_t m_height = 0;
};

}  // namespace tarvolen
