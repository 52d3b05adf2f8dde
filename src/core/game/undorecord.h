#pragma once

#include <cstdint>
#include <memory>

#include "chess/position.h"
#include "pgn/gameheader.h"

namespace tarvolen {

class CGameNode;

// What one change to a game did, so that it can be taken back.
enum EditKind : int {
  kEditMainTailDeleted = 1,       // a main-line move and everything after it
  kEditVariationTailDeleted = 2,  // a later move of a variation and the rest of its line
  kEditVariationDeleted = 3,      // a whole variation
  kEditMoveAddedMain = 4,         // a move after a main-line move or the game start
  kEditMoveAddedInVariation = 5,  // a move at the end of a variation line
  kEditMoveAddedAsVariation = 6,  // a move that opened a new variation
  kEditAnnotation = 7,            // the annotations of one node
  kEditTags = 8,                  // the tag set
  kEditDiagram = 9,               // the diagram mark of one node
  kEditStartPosition = 10,        // the position a game without moves starts from
};

// One entry of the undo list. While a deletion is undoable, the nodes it cut
// off live here (m_ownsNodes); discarding the record frees them.
class CUndoRecord {
 public:
  int m_kind = 0;
  // The move's squares (kinds 4 to 6).
  int m_from = -1;
  int m_to = -1;
  // The number of the node added (kinds 4 to 6).
  std::int32_t m_nodeNumber = -1;
  // The deleted node or variation start (1 to 3), the added node (4, 5),
  // the new variation start (6).
  CGameNode* m_node = nullptr;
  // Kind 2: the variation's last move before the deletion.
  CGameNode* m_savedLastMove = nullptr;
  // Kind 7: the node's position before the change, with its number; kind
  // 10: the start position before the change.
  CPosition m_savedPosition;
  // Kind 8: the tags before the change.
  std::unique_ptr<CGameHeader> m_savedTags;
  // Kind 9: the node whose diagram mark was toggled.
  std::int32_t m_toggledNumber = -1;
  // Kinds 1 to 3: the cut-off nodes belong to this record.
  bool m_ownsNodes = false;
};

}  // namespace tarvolen
