#include "game/gamenode.h"

namespace tarvolen {

CGameNode* CGameNode::LineStart() {
  CGameNode* node = this;
  while (node->m_prev) node = node->m_prev;
  return node;
}

const CGameNode* CGameNode::LineStart() const { return const_cast<CGameNode*>(this)->LineStart(); }

CGameNode* CGameNode::ShownNode() {
  CGameNode* node = this;
  while (node && !node->IsMove() && node->m_type != GameNodeType::kRoot) {
    if (node->m_type == GameNodeType::kVariationStart) {
      // Back along the alternatives to the move the variation replaces; the
      // variation starts from the position before that move.
      while (node->m_type == GameNodeType::kVariationStart && node->m_prevAlt) node = node->m_prevAlt;
    }
    node = node->m_prev;
  }
  return node ? node : this;
}

}  // namespace tarvolen
