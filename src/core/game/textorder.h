#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "game/gamenode.h"

namespace tarvolen {

// The nodes of a move tree in the order of the game's text: a move, then
// its variations in order (each line ending with its end node), then the
// move's next. Starting from any node it reaches every node linked from it
// by next and next-alternative links, each once.
//
// A walk is a value: each iterator keeps its own stack, so any number of
// walks over the same record may run side by side, and a walk changes
// nothing in the tree. A node's links are read when the iterator moves past
// it, so the node it has just left may be freed.
template <class Node>
class CTextOrder {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CGameNode;
    using difference_type = std::ptrdiff_t;
    using pointer = Node*;
    using reference = Node&;

    // The end of every walk.
    Iterator() = default;
    Iterator(Node* first, bool withFirstAlternatives) : m_node(first), m_skipAlternatives(!withFirstAlternatives) {}

    reference operator*() const { return *m_node; }
    pointer operator->() const { return m_node; }

    Iterator& operator++() {
      Node* next = m_node->m_next;
      Node* alternative = m_skipAlternatives ? nullptr : m_node->m_nextAlt;
      m_skipAlternatives = false;
      // A variation start's line comes before the variations after it; a
      // move's variations come before its next.
      Node* later = next;
      Node* sooner = alternative;
      if (m_node->m_type == GameNodeType::kVariationStart) std::swap(later, sooner);
      if (sooner) {
        if (later) m_pending.push_back(later);
        m_node = sooner;
      } else if (later) {
        m_node = later;
      } else if (!m_pending.empty()) {
        m_node = m_pending.back();
        m_pending.pop_back();
      } else {
        m_node = nullptr;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }

    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_node == b.m_node; }

   private:
    Node* m_node = nullptr;
    bool m_skipAlternatives = false;
    // Nodes still to visit, the next one last.
    std::vector<Node*> m_pending;
  };

  explicit CTextOrder(Node* first) : m_first(first) {}
  // A line cut off at first: first and all after it, without first's own
  // next alternatives (its variations, or the variations after it when first
  // heads one).
  static CTextOrder WithoutAlternativesOf(Node* first) {
    CTextOrder order(first);
    order.m_withFirstAlternatives = false;
    return order;
  }

  Iterator begin() const { return Iterator(m_first, m_withFirstAlternatives); }
  Iterator end() const { return Iterator(); }

 private:
  Node* m_first;
  bool m_withFirstAlternatives = true;
};

static_assert(std::forward_iterator<CTextOrder<const CGameNode>::Iterator>);
static_assert(std::forward_iterator<CTextOrder<CGameNode>::Iterator>);

}  // namespace tarvolen
