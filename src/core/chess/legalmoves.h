#pragma once

#include <cstdint>

#include "chess/movelist.h"

namespace tarvolen {

class CPosition;

// Every legal move of the side to move; none when no side is to move. The
// one list behind perft, random play, move entry checks and engine lines.
CMoveList LegalMoves(const CPosition& position);

// The number of legal moves, counted as LegalMoves lists them (a promotion
// four times), without building the list: perft's last ply.
uint64_t CountLegalMoves(const CPosition& position);

}  // namespace tarvolen
