/*
 * Turns a position into the fixed record from which CReplayBoard::SetStart begins a replay.
 */
#include "positions/startposition.h"

#include <cstring>

#include "chess/position.h"
#include "positions/positionkey.h"

namespace tarvolen {

CStartPosition CStartPosition::FromPosition(const CPosition& position) {
  CStartPosition start{};
  std::memcpy(start.m_board, position.m_board, sizeof start.m_board);
  start.m_side = position.m_sideToMove == EColour::kBlack ? 8 : 0;
  start.m_rights = static_cast<uint8_t>(CPositionKey::EffectiveRights(position));
  const int passed = position.m_castling.m_enPassant;
  // Kept even when no capture is legal, since the legality is stored separately; a value off the
  // board becomes -1.
  start.m_passedSquare = static_cast<int8_t>(passed >= 0 && passed < 64 ? passed : -1);
  start.m_enPassantLegal = CPositionKey::EnPassantCaptureIsLegal(position) ? 1 : 0;
  return start;
}

}  // namespace tarvolen
