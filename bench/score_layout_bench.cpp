#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/position.h"
#include "game/gamerecord.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/scorelayout.h"

namespace tarvolen {
namespace {

// Proportional widths from a small table, so that measuring costs a pass
// over the text as a real font would.
class CTableMeasurer : public CTextMeasurer {
 public:
  bool HasFont(ScoreFont font) const override { return font != ScoreFont::kDiagram; }
  int LineHeight(ScoreFont) const override { return 16; }
  int Ascent(ScoreFont) const override { return 13; }
  int AverageCharWidth(ScoreFont) const override { return 7; }
  int TextWidth(ScoreFont, std::string_view text) const override {
    int width = 0;
    for (unsigned char c : text) width += 4 + (c * 7) % 6;
    return width;
  }
};

// A fixed sequence of pseudo-random numbers.
class CRandom {
 public:
  uint32_t Next() {
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
  }

 private:
  uint32_t m_state = 12345;
};

// Plays a legal move chosen at random from the current position; false
// when there is none.
bool PlayRandomMove(CGameRecord& record, CRandom& random) {
  const CPosition& position = *record.CurrentPosition();
  const CMoveList moves = LegalMoves(position);
  if (moves.Empty()) return false;
  const CMove& move = moves[static_cast<int>(random.Next() % static_cast<unsigned>(moves.Size()))];
  record.AddMove(move.m_from, move.m_to, position.m_ply + 1, move.m_promotion);
  return true;
}

// 300 plies on the main line, a three-move variation with comments at every
// sixth ply (50 in all), a comment on every third move, glyphs and stamps.
// Returns the number of variations.
int BuildAnnotatedGame(CGameRecord& record) {
  static const std::string kComment =
      "A quiet move that keeps the tension; the alternative below was tried in several games.";
  CRandom random;
  int variations = 0;
  record.Reset();
  for (int ply = 1; ply <= 300; ++ply) {
    if (!PlayRandomMove(record, random)) break;
    if (ply % 3 == 0) CGameRecord::AppendComment(*record.CurrentPosition(), kComment);
    if (ply % 10 == 0) record.SetGlyph(ply % 20 == 0 ? 14 : 1);
    if (ply % 25 == 0) record.SetStamp("time 1:23");
    if (ply % 6 != 0) continue;
    if (record.OpenVariation() != 0) continue;
    ++variations;
    CGameRecord::AppendComment(*record.CurrentPosition(), "Or");
    for (int i = 0; i < 3 && PlayRandomMove(record, random); ++i) {
      if (i == 1) CGameRecord::AppendComment(*record.CurrentPosition(), kComment);
    }
    CPosition* end = record.CloseVariation();
    if (end != nullptr) CGameRecord::AppendComment(*end, "with equal chances");
  }
  return variations;
}

CNagTable GlyphTexts() {
  std::string text;
  for (int glyph = 0; glyph <= 139; ++glyph) text += std::to_string(glyph) + " a glyph text\n";
  CNagTable table;
  table.LoadFromText(text);
  return table;
}

void BM_ScoreLayoutAnnotatedGame(benchmark::State& state) {
  CGameRecord record;
  const int variations = BuildAnnotatedGame(record);
  CGameHeader header;
  header.SetField(EHeaderField::Event, "Galaxy Open");
  header.SetField(EHeaderField::White, "Varnek");
  header.SetField(EHeaderField::Black, "Harrowen");
  const CNagTable glyphTexts = GlyphTexts();
  CScoreSource source;
  source.m_record = &record;
  source.m_header = &header;
  source.m_nagTable = &glyphTexts;
  source.m_headingLines = {"{<Event>}", "{<Site>}", "{White: <White>}", "{Black: <Black>}"};
  const CTableMeasurer measurer;
  CScoreLayout layout;
  for (auto _ : state) {
    layout.Empty();
    layout.Layout(measurer, source, 5, -1, 400, false, true);
    benchmark::DoNotOptimize(layout.LineCount());
  }
  state.counters["lines"] = layout.LineCount();
  state.counters["plies"] = record.MainLinePlyCount();
  state.counters["variations"] = variations;
}
BENCHMARK(BM_ScoreLayoutAnnotatedGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvolen
