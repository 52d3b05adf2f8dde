/*
 * Lays out a hundred generated games and checks structural rules instead of exact strings. A
 * seeded generator plays legal moves into a record, recursing for variations and scattering
 * comments, glyphs, stamps, marks and errors. The trace names the seed, which is enough to rebuild
 * a failing game.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/scorelayout.h"
#include "score_layout_support.h"

namespace tarvolen {
namespace {

using testing::CFixedMeasurer;
using testing::CGameBuilder;

// Random games with nested variations, comments (some with words longer
// than the line), glyphs, stamps, diagram marks and errors, built the way
// the PGN reader builds them.
class CRandomGame {
 public:
  explicit CRandomGame(unsigned seed) : m_random(seed) {}

  void Build(CGameRecord& record) {
    if (Chance(4)) CGameRecord::AppendComment(*record.CurrentPosition(), Words());
    PlayLine(record, 0, 1 + Pick(40));
    if (Chance(5)) AddError(record);
  }

 private:
  // Returns 0 to count - 1, so count must be positive. Every call advances the generator: adding
  // or moving one changes the games that later draws produce for the same seed.
  int Pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }

  std::string Words() {
    static const char* const kWords[] = {"a", "quiet", "move", "", "keeps", "the", "tension",
                                         "averyveryveryverylongwordthatpassesanyedgeofthesheet"};
    std::string text;
    const int count = 1 + Pick(12);
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ' ';
      // The bound must match the eight entries of kWords. The empty entry yields doubled or outer
      // spaces, and an empty text when it is the only word.
      text += kWords[Pick(8)];
    }
    return text;
  }

  bool PlayRandomMove(CGameRecord& record) {
    const CPosition& position = *record.CurrentPosition();
    const CMoveList moves = LegalMoves(position);
    // Mate and stalemate leave no move, which ends the line early.
    if (moves.Empty()) return false;
    const CMove& move = moves[Pick(moves.Size())];
    return record.AddMove(move.m_from, move.m_to, position.m_ply + 1, move.m_promotion);
  }

  void AddError(CGameRecord& record) {
    record.AddErrorNode(nullptr);
    if (Chance(2)) record.AppendTextToLastError(Words());
  }

  void PlayLine(CGameRecord& record, int depth, int plies) {
    for (int ply = 0; ply < plies; ++ply) {
      if (!PlayRandomMove(record)) return;
      if (Chance(4)) CGameRecord::AppendComment(*record.CurrentPosition(), Words());
      // Stays within 0 to 29, the glyphs the test's table has texts for.
      if (Chance(5)) record.SetGlyph(Pick(30));
      if (Chance(8)) record.SetStamp(Words().substr(0, 12));
      if (Chance(8)) record.SetDiagramMark();
      while (depth < 3 && Chance(4)) {
        // Zero means the variation was opened. The depth limit stops the recursion at three nested
        // levels, while the loop can give one move several variations.
        if (record.OpenVariation() != 0) break;
        if (Chance(4)) CGameRecord::AppendComment(*record.CurrentPosition(), Words());
        PlayLine(record, depth + 1, 1 + Pick(5));
        // After an error inside a variation the reader goes on after it.
        if (Chance(6)) AddError(record);
        // The result can be null, so it is tested before a closing comment is attached.
        CPosition* end = record.CloseVariation();
        if (end != nullptr && Chance(4)) CGameRecord::AppendComment(*end, Words());
      }
    }
  }

  std::mt19937 m_random;
};

TEST(ScoreLayoutRandom, EveryNodeLandsOnALineInTextOrder) {
  CNagTable glyphTexts;
  std::string nagText;
  for (int glyph = 0; glyph < 30; ++glyph) nagText += std::to_string(glyph) + " glyph words\n";
  glyphTexts.LoadFromText(nagText);
  const CFixedMeasurer measurer;

  for (unsigned seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CGameBuilder game;
    CRandomGame(seed).Build(game.m_record);
    CGameHeader header;
    CScoreSource source;
    source.m_record = &game.m_record;
    source.m_header = &header;
    source.m_nagTable = &glyphTexts;
    // Odd seeds get a narrow sheet that forces wrapping, even ones a wide sheet. The check below
    // needs the same margin and edge as the layout.
    const int rightEdge = seed % 2 ? 120 : 400;
    CScoreLayout layout;
    layout.Layout(measurer, source, 5, -1, rightEdge, false, true);

    testing::ExpectWellFormed(layout, game.m_record, measurer, 5, rightEdge);
  }
}

}  // namespace
}  // namespace tarvolen
