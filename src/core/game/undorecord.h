#pragma once

#include <cstdint>
#include <memory>

#include "chess/position.h"
#include "pgn/gameheader.h"

namespace tarvolen {

class CGameNode;

// What one change to a game did, so that it can be taken back.
enum class EditKind : int {
  kNone = 0,
  kMainTailDeleted = 1,       // a main-line move and everything after it
  kVariationTailDeleted = 2,  // a later move of a variation and the rest of its line
  kVariationDeleted = 3,      // a whole variation
  kMoveAddedMain = 4,         // a move after a main-line move or the game start
  kMoveAddedInVariation = 5,  // a move at the end of a variation line
  kMoveAddedAsVariation = 6,  // a move that opened a new variation
  kAnnotation = 7,            // the annotations of one node
  kTags = 8,                  // the tag set
  kDiagram = 9,               // the diagram mark of one node
  kStartPosition = 10,        // the position a game without moves starts from
};

// One entry of the undo list. While a deletion is undoable, the nodes it cut
// off live here (m_ownsNodes); discarding the record frees them.
class CUndoRecord {
 public:
  EditKind m_kind = EditKind::kNone;
  // The move's squares (a move added).
  int m_from = -1;
  int m_to = -1;
  // The number of the node added (a move added).
  std::int32_t m_nodeNumber = -1;
  // The deleted node or variation start (a deletion), the added node (a
  // move added on a line), the new variation start (a move added as a
  // variation).
  CGameNode* m_node = nullptr;
  // A variation tail deleted: the variation's last move before the deletion.
  CGameNode* m_savedLastMove = nullptr;
  // Annotations: the node's position before the change, with its number;
  // start position: the start position before the change.
  CPosition m_savedPosition;
  // Tags: the tags before the change.
  std::unique_ptr<CGameHeader> m_savedTags;
  // Diagram: the node whose diagram mark was toggled.
  std::int32_t m_toggledNumber = -1;
  // Deletions: the cut-off nodes belong to this record.
  bool m_ownsNodes = false;
  // Made as one change with the record below it (an engine's annotation
  // of a whole game): undone together.
  bool m_joinedWithPrevious = false;
};

}  // namespace tarvolen
