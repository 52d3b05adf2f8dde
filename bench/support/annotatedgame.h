#pragma once

#include <cstdint>
#include <string>

#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/position.h"
#include "game/gamerecord.h"

namespace tarvolen::bench {

// A game of random legal moves, the same on every run for one seed, marked
// up as a heavily annotated game is: a comment on every third move, glyphs
// every tenth, a clock stamp every 25th, and every `variationEvery` plies a
// three-move variation with comments of its own. Stops early at mate or
// stalemate. Returns the number of variations.
inline int BuildAnnotatedGame(CGameRecord& record, int plies, int variationEvery, uint32_t seed) {
  static const std::string kComment =
      "A quiet move that keeps the tension; the alternative below was tried in several games.";
  uint32_t state = seed;
  const auto playRandomMove = [&record, &state] {
    const CPosition& position = *record.CurrentPosition();
    const CMoveList moves = LegalMoves(position);
    if (moves.Empty()) return false;
    state = state * 1664525u + 1013904223u;
    const CMove& move = moves[static_cast<int>((state >> 8) % static_cast<unsigned>(moves.Size()))];
    record.AddMove(move.m_from, move.m_to, position.m_ply + 1, move.m_promotion);
    return true;
  };
  int variations = 0;
  record.Reset();
  for (int ply = 1; ply <= plies; ++ply) {
    if (!playRandomMove()) break;
    if (ply % 3 == 0) CGameRecord::AppendComment(*record.CurrentPosition(), kComment);
    if (ply % 10 == 0) record.SetGlyph(ply % 20 == 0 ? 14 : 1);
    if (ply % 25 == 0) record.SetStamp("time 1:23");
    if (ply % variationEvery != 0 || record.OpenVariation() != 0) continue;
    ++variations;
    CGameRecord::AppendComment(*record.CurrentPosition(), "Or");
    for (int i = 0; i < 3 && playRandomMove(); ++i) {
      if (i == 1) CGameRecord::AppendComment(*record.CurrentPosition(), kComment);
    }
    if (CPosition* end = record.CloseVariation()) CGameRecord::AppendComment(*end, "with equal chances");
  }
  return variations;
}

}  // namespace tarvolen::bench
