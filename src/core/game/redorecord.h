#pragma once

#include <cstdint>
#include <memory>

#include "chess/position.h"
#include "pgn/gameheader.h"

namespace tarvolen {

// What redo does again.
enum class RedoKind : int {
  kNone = 0,
  kDelete = 1,         // delete the move again
  kEnterMove = 4,      // enter the move again
  kAnnotation = 7,
  kTags = 8,
  kDiagram = 9,
  kStartPosition = 10,
  kGoToAndEnter = 11,  // go to a node, then enter the move again
};

// One entry of the redo list. Nodes are named by number, never by pointer:
// a redone move gets a new node, and Renumber() points the remaining
// records at it.
class CRedoRecord {
 public:
  RedoKind m_kind = RedoKind::kNone;
  int m_from = -1;
  int m_to = -1;
  // The number of the node the undo removed (entering a move again).
  std::int32_t m_nodeNumber = -1;
  // The node that was current right after the undo: redo starts there.
  std::int32_t m_goToNumber = -1;
  // Annotations: the annotations to put back, with the node's number;
  // start position: the start position to put back.
  CPosition m_savedPosition;
  // Tags: the tags to put back.
  std::unique_ptr<CGameHeader> m_savedTags;
  // Diagram: the node whose diagram mark flips again.
  std::int32_t m_toggledNumber = -1;
  // Redone together with the record redone before it.
  bool m_joinedWithPrevious = false;

  // A node that was taken away and entered again got a new number.
  void Renumber(std::int32_t oldNumber, std::int32_t newNumber) {
    if (oldNumber == newNumber) return;
    if (m_nodeNumber == oldNumber) m_nodeNumber = newNumber;
    if (m_goToNumber == oldNumber) m_goToNumber = newNumber;
    if (m_toggledNumber == oldNumber) m_toggledNumber = newNumber;
    if (m_kind == RedoKind::kAnnotation && m_savedPosition.m_nodeNumber == oldNumber) m_savedPosition.m_nodeNumber = newNumber;
  }
};

}  // namespace tarvolen
