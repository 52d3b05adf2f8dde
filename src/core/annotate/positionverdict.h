#pragma once

#include <string>
#include <vector>

#include "annotate/enginescore.h"

namespace tarvolen {

// What an engine made of one position: its score seen from the side to
// move and its best line (legal moves as the engine wrote them).
struct CPositionVerdict {
  bool m_valid = false;
  CEngineScore m_score;
  std::vector<std::string> m_line;
};

}  // namespace tarvolen
