#include "game/gamenode.h"

namespace tarvolen {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define TARVOLEN_KEEP_FREED_NODES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOLEN_KEEP_FREED_NODES 0
#endif
#endif
#ifndef TARVOLEN_KEEP_FREED_NODES
#define TARVOLEN_KEEP_FREED_NODES 1
#endif

// The blocks of nodes freed on this thread, each holding the next. Under
// the address sanitizer every node goes back to the allocator, so that a
// node used after it was freed is still caught.
class CFreedNodes {
 public:
  static constexpr int kMaxKept = 4096;

  ~CFreedNodes() {
    while (m_first) ::operator delete(Take());
  }
  void* Take() {
    if (!m_first) return nullptr;
    void* block = m_first;
    m_first = *static_cast<void**>(block);
    --m_count;
    return block;
  }
  // False when enough are kept already.
  bool Keep(void* block) {
    if (!TARVOLEN_KEEP_FREED_NODES || m_count >= kMaxKept) return false;
    *static_cast<void**>(block) = m_first;
    m_first = block;
    ++m_count;
    return true;
  }

 private:
  void* m_first = nullptr;
  int m_count = 0;
};

thread_local CFreedNodes freedNodes;

}  // namespace

const bool CGameNode::kBlocksReused = TARVOLEN_KEEP_FREED_NODES != 0;

void* CGameNode::operator new(std::size_t size) {
  if (size == sizeof(CGameNode)) {
    if (void* block = freedNodes.Take()) return block;
  }
  return ::operator new(size);
}

void* CGameNode::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (size == sizeof(CGameNode)) {
    if (void* block = freedNodes.Take()) return block;
  }
  return ::operator new(size, std::nothrow);
}

void CGameNode::operator delete(void* block, std::size_t size) noexcept {
  if (block && (size != sizeof(CGameNode) || !freedNodes.Keep(block))) ::operator delete(block);
}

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
