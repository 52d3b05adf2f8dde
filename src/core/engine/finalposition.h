#pragma once

namespace tarvolen {

class CPosition;

// kStatusCheckmate or kStatusStalemate when the side to move has no legal
// move (there is nothing for an engine to analyse), else kStatusNone.
int FinalPositionStatus(const CPosition& position);

}  // namespace tarvolen
