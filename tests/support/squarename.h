#pragma once

#include "chess/chessdefs.h"

namespace tarvolen::test {

// The square of a name such as "e4".
constexpr int Sq(const char* name) { return SquareAt(name[0] - 'a', name[1] - '1'); }

}  // namespace tarvolen::test
