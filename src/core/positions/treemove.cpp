/*
 * Derives the mover's score and the squares and promotion piece of an opening-tree move from its
 * counts and packed form.
 */
#include "positions/treemove.h"

#include "positions/packedmove.h"

namespace tarvolen {

int CTreeMove::MoverScorePercent(EColour mover) const {
  const int decided = m_whiteWins + m_draws + m_blackWins;
  if (decided == 0) return -1;
  // For 3 wins, 2 draws and 1 loss this gives (600 + 200 + 6) / 12 = 67.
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

}  // namespace tarvolen
