#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chess/position.h"

namespace tarvolen {

// What an engine's annotation adds to one main-line move.
struct CMoveAnnotation {
  // The move's node.
  std::int32_t m_nodeNumber = -1;
  // "[%eval X]" for the end of its comment; empty when it has one already.
  std::string m_eval;
  // "?" or "??" where the move lost enough and had no glyph; else 0.
  int m_glyph = 0;
  // The engine's better line from the position before the move, as the
  // positions after each of its moves; empty when none is added.
  std::vector<CPosition> m_variation;
};

}  // namespace tarvolen
