/*
 * Counts the next moves and results of games, finding a move's entry directly through a table
 * indexed by its packed value.
 */
#include "positions/movetally.h"

#include "positions/packedmove.h"

namespace tarvolen {

CMoveTally::CMoveTally() : m_slots(CPackedMove::kMoveOnlyCount, 0) {}

CTreeMove& CMoveTally::EntryOf(uint16_t move) {
  uint16_t& slot = m_slots[CPackedMove::MoveOnly(move)];
  if (slot == 0) {
    m_moves.emplace_back();
    m_moves.back().m_move = CPackedMove::MoveOnly(move);
    // The size after adding is the new index plus one, which leaves 0 to mean not counted.
    slot = static_cast<uint16_t>(m_moves.size());
  }
  return m_moves[slot - 1];
}

void CMoveTally::Add(uint16_t move, EGameResult result) {
  ++m_games;
  // Must come before EntryOf, which would strip kNoMove to 0x7FFF and count it as a move.
  if (move == CPackedMove::kNoMove) return;
  CTreeMove& entry = EntryOf(move);
  ++entry.m_games;
  if (result == EGameResult::kWhiteWins) ++entry.m_whiteWins;
  if (result == EGameResult::kDraw) ++entry.m_draws;
  if (result == EGameResult::kBlackWins) ++entry.m_blackWins;
}

void CMoveTally::Merge(const CMoveTally& other) {
  m_games += other.m_games;
  for (const CTreeMove& move : other.m_moves) {
    CTreeMove& entry = EntryOf(move.m_move);
    entry.m_games += move.m_games;
    entry.m_whiteWins += move.m_whiteWins;
    entry.m_draws += move.m_draws;
    entry.m_blackWins += move.m_blackWins;
  }
}

}  // namespace tarvolen
