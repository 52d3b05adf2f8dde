#pragma once

namespace tarvolen {

// Numbers of the PGN texts in the string table.
constexpr int kStrPlayerWhite = 402;
constexpr int kStrPlayerBlack = 403;

// Error codes the PGN reader records besides the move result codes.
constexpr int kPgnErrorFormat = 41;        // a malformed move token
constexpr int kPgnErrorNoVariation = 42;   // "(" where no move can be varied

}  // namespace tarvolen
