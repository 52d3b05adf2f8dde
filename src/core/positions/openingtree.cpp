/*
 * Plays each counted move on the position to get its SAN text, then orders the moves for display.
 */
#include "positions/openingtree.h"

#include <algorithm>

#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "chess/san.h"

namespace tarvolen {

std::vector<CTreeMove> COpeningTree::Build(const CMoveTally& tally, const CPosition& position,
                                           const CNotation& notation, bool standardLetters) {
  std::vector<CTreeMove> moves = tally.Moves();
  CMoveGen generator;
  const EColour mover = position.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  for (CTreeMove& entry : moves) {
    CPosition after;
    // Each move is played from the same unchanged position into a fresh one, from which the text
    // and the check status are taken.
    generator.ApplyMove(after, position, mover, entry.From(), entry.To(), position.m_ply + 1, entry.Promotion(mover),
                        position.m_castling, position.m_halfMoveClock);
    entry.m_san = SanMoveText(after, notation, standardLetters);
    // Check and mate as SAN marks them; a stalemate has no mark there.
    if (after.m_status == kStatusCheck || after.m_status == kStatusCheckmate) entry.m_san += after.StatusSuffix(notation);
  }
  // Sorting has to wait for the texts, since they settle ties: with 10 games each, d4 comes before
  // e4.
  std::sort(moves.begin(), moves.end(), [](const CTreeMove& a, const CTreeMove& b) {
    return a.m_games != b.m_games ? a.m_games > b.m_games : a.m_san < b.m_san;
  });
  return moves;
}

}  // namespace tarvolen
