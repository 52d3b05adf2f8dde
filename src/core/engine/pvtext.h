#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

class CPosition;

// Plays one move written by an engine on a position: coordinates as UCI
// writes them ("e2e4", "e7e8q", "e1g1"), long algebraic ("Ng1-f3", "e4xd5",
// "e7-e8=Q"), castling ("O-O", "0-0-0") or SAN ("Nf3", "exd5"). Check and
// annotation marks after the move are ignored. Returns false, leaving next
// unchanged, when the text names no legal move.
bool PlayEngineMove(const CPosition& position, std::string_view token, CPosition& next);

// A principal variation as numbered SAN text from a position, e.g.
// "3... a6 4. Ba5". Move numbers in the tokens ("3.", "3...") are skipped.
// Reading stops at the first token that is not a legal move; legalMoves
// receives the number of moves played and the tokens from there on are left
// out of the text.
std::string VariationText(const CPosition& start, const std::vector<std::string>& tokens, int* legalMoves = nullptr);

// Splits a text at blanks.
std::vector<std::string> SplitWords(std::string_view text);

}  // namespace tarvolen
