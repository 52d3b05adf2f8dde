#pragma once

#include <vector>

#include "positions/movetally.h"
#include "positions/treemove.h"

namespace tarvolen {

class CNotation;
class CPosition;

// The moves the games of a position search played from that position, most
// played first (then by their text), written as SAN with the given letters.
class COpeningTree {
 public:
  static std::vector<CTreeMove> Build(const CMoveTally& tally, const CPosition& position, const CNotation& notation,
                                      bool standardLetters);
};

}  // namespace tarvolen
