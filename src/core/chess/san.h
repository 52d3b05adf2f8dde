#pragma once

#include <string>

namespace tarvolen {

class CNotation;
class CPosition;

// The SAN of the move that produced a position, without status mark: piece
// letters from the notation, or the English ones when standardLetters is set.
// Empty for a position that no move produced.
std::string SanMoveText(const CPosition& position, const CNotation& notation, bool standardLetters);

}  // namespace tarvolen
