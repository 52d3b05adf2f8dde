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
  for (int from = 0; from < 64; ++from) {
    const int piece = position.m_board[from];
    if (piece <= 0 || ColourOf(piece) != side) continue;
    generator.Load(position.m_board);
    if (generator.LegalTargets(from, side, position.m_castling) != kMoveOk) continue;
    int targets[CMoveGen::kMaxMoves];
    const int count = generator.LegalCount();
    std::copy(generator.Targets(), generator.Targets() + count, targets);
    for (int i = 0; i < count; ++i) {
      const int to = targets[i];
      const bool promotion = IsPromotion(piece, to);
      if (depth == 1) {
        total += promotion ? 4 : 1;
        continue;
      }
      for (int k = 0; k < (promotion ? 4 : 1); ++k) {
        const int promoted = promotion ? kPromotionKinds[k] + side : 0;
        generator.ApplyMove(child, position, side, from, to, position.m_ply + 1, promoted, position.m_castling,
                            position.m_halfMoveClock);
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
