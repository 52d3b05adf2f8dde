#include "positions/openingtree.h"

#include <algorithm>
#include <map>

#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "chess/san.h"
#include "positions/packedmove.h"

namespace tarvolen {

int CTreeMove::MoverScorePercent(EColour mover) const {
  const int decided = m_whiteWins + m_draws + m_blackWins;
  if (decided == 0) return -1;
  const int wins = mover == EColour::kBlack ? m_blackWins : m_whiteWins;
  // Half points in whole per cent, rounded to nearest.
  return (200 * wins + 100 * m_draws + decided) / (2 * decided);
}

int CTreeMove::From() const { return CPackedMove::From(m_move); }
int CTreeMove::To() const { return CPackedMove::To(m_move); }

EPiece CTreeMove::Promotion(EColour mover) const {
  const EPieceKind kind = CPackedMove::Promotion(m_move);
  return kind == EPieceKind::kNone ? EPiece::kEmpty : PieceOf(kind, mover);
}

std::vector<CTreeMove> COpeningTree::Build(const std::vector<CPositionMatch>& matches, const CPosition& position,
                                           const CNotation& notation, bool standardLetters) {
  std::map<uint16_t, CTreeMove> byMove;
  for (const CPositionMatch& match : matches) {
    if (match.m_nextMove == CPositionMatch::kNoMove) continue;
    CTreeMove& entry = byMove[match.m_nextMove];
    entry.m_move = match.m_nextMove;
    ++entry.m_games;
    if (match.m_result == EGameResult::kWhiteWins) ++entry.m_whiteWins;
    if (match.m_result == EGameResult::kDraw) ++entry.m_draws;
    if (match.m_result == EGameResult::kBlackWins) ++entry.m_blackWins;
  }
  std::vector<CTreeMove> moves;
  CMoveGen generator;
  const EColour mover = position.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  for (auto& [packed, entry] : byMove) {
    CPosition after;
    generator.ApplyMove(after, position, mover, entry.From(), entry.To(), position.m_ply + 1, entry.Promotion(mover),
                        position.m_castling, position.m_halfMoveClock);
    entry.m_san = SanMoveText(after, notation, standardLetters);
    // Check and mate as SAN marks them; a stalemate has no mark there.
    if (after.m_status == kStatusCheck || after.m_status == kStatusCheckmate) entry.m_san += after.StatusSuffix(notation);
    moves.push_back(std::move(entry));
  }
  std::sort(moves.begin(), moves.end(), [](const CTreeMove& a, const CTreeMove& b) {
    return a.m_games != b.m_games ? a.m_games > b.m_games : a.m_san < b.m_san;
  });
  return moves;
}

}  // namespace tarvolen
