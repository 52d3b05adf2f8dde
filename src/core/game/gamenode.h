#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "chess/position.h"
#include "pgn/pgnerror.h"

namespace tarvolen {

// Node types of a game record.
enum class GameNodeType : int {
  kMainMove = 0,        // a move of the main line; position after the move
  kRoot = 1,            // the game start; the start position
  kVariationMove = 2,   // a move inside a variation, at any depth
  kVariationStart = 3,  // heads a variation; the position before the move it replaces
  kVariationEnd = 4,    // ends every variation line; its comment follows the variation
  kMainError = 5,       // a parse error on the main line (or at the game start)
  kVariationError = 6,  // a parse error inside a variation
};

inline bool IsMoveNodeType(GameNodeType type) {
  return type == GameNodeType::kMainMove || type == GameNodeType::kVariationMove;
}
inline bool IsErrorNodeType(GameNodeType type) {
  return type == GameNodeType::kMainError || type == GameNodeType::kVariationError;
}

// One node of the move tree. A move M carries its variations V1, V2, ... as
// M.m_nextAlt = V1, V1.m_prevAlt = M, V1.m_nextAlt = V2, V2.m_prevAlt = V1;
// each Vi heads its own line Vi -> first move -> ... -> a variation end node.
class CGameNode {
 public:
  CGameNode* m_prev = nullptr;
  CGameNode* m_next = nullptr;
  CGameNode* m_prevAlt = nullptr;
  CGameNode* m_nextAlt = nullptr;
  CPosition m_position;
  GameNodeType m_type = GameNodeType::kMainMove;
  // 0 on the main line, the nesting depth inside variations.
  int m_depth = 0;
  // Only for error nodes.
  std::unique_ptr<CPgnError> m_error;

  // Nodes come and go by the thousand while games are read: a thread keeps
  // the blocks of those it freed for the next ones it makes.
  static void* operator new(std::size_t size);
  // False under the address sanitizer, where every node goes back to the
  // allocator so that a node used after it was freed is still caught.
  static const bool kBlocksReused;
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;

  std::int32_t Number() const { return m_position.m_nodeNumber; }
  bool IsMove() const { return IsMoveNodeType(m_type); }
  bool IsError() const { return IsErrorNodeType(m_type); }
  // The first node of this node's line: the root, or a variation start node.
  CGameNode* LineStart();
  const CGameNode* LineStart() const;
  // The node whose position the board shows while this one is current:
  // itself for a move or the root; for a variation's start or end mark or
  // an error, the last real position before it in the game.
  CGameNode* ShownNode();
};

}  // namespace tarvolen
