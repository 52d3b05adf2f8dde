#include "game/gamenode.h"

namespace tarvolen {

CGameNode* CGameNode::LineStart() {
  CGameNode* node = this;
  while (node->m_prev) node = node->m_prev;
  return node;
}

const CGameNode* CGameNode::LineStart() const { return const_cast<CGameNode*>(this)->LineStart(); }

}  // namespace tarvolen
