#include "chess/perft.h"

#include <algorithm>

#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/position.h"

namespace tarvolen {
namespace {

constexpr int kPromotionKinds[4] = {kQueen, kRook, kBishop, kKnight};

bool IsPromotion(int piece, int to) {
  return KindOf(piece) == kPawn && (RankIndex(to) == 7 || RankIndex(to) == 0);
}

uint64_t PerftFrom(CMoveGen& generator, const CPosition& position, int depth) {
  const int side = position.m_sideToMove;
  uint64_t total = 0;
  CPosition child;
  int targets[CMoveGen::kMaxMoves];
  for (int from = 0; from < 64; ++from) {
    const int piece = position.m_board[from];
    if (piece <= 0 || ColourOf(piece) != side) continue;
    // Each piece's question is answered on the board loaded afresh: the
    // recursion below loads other boards into the same generator.
    generator.Load(position.m_board);
    if (generator.LegalTargets(from, side, position.m_castling) != kMoveOk) continue;
    const int count = generator.LegalCount();
    if (depth == 1) {
      // Bulk counting at the last ply: only promotions count more than once.
      const bool canPromote = KindOf(piece) == kPawn;
      for (int i = 0; i < count; ++i) total += canPromote && IsPromotion(piece, generator.Targets()[i]) ? 4 : 1;
      continue;
    }
    std::copy(generator.Targets(), generator.Targets() + count, targets);
    for (int i = 0; i < count; ++i) {
      const int to = targets[i];
      const bool promotion = IsPromotion(piece, to);
      for (int k = 0; k < (promotion ? 4 : 1); ++k) {
        const int promoted = promotion ? kPromotionKinds[k] + side : 0;
        // Only the board, rights and en passant matter to the count: no
        // SAN hints or status are judged on the way.
        CMoveGen::PlayMove(child, position, side, from, to, promoted);
        total += PerftFrom(generator, child, depth - 1);
      }
    }
  }
  return total;
}

}  // namespace

uint64_t Perft(const CPosition& position, int depth) {
  if (depth <= 0) return 1;
  CMoveGen generator;
  return PerftFrom(generator, position, depth);
}

}  // namespace tarvolen
