#pragma once

#include <cstdint>

namespace tarvolen {

class CPosition;

// The number of legal move sequences of the given depth from a position, as
// the move generator and move application play them. A promotion counts once
// for each of queen, rook, bishop and knight.
uint64_t Perft(const CPosition& position, int depth);

}  // namespace tarvolen
