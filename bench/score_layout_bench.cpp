#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/gamerecord.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/scorelayout.h"
#include "support/annotatedgame.h"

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
    // Widths run from 4 to 9: "a" is 97, 97 * 7 = 679, 679 % 6 = 1, so it is 5 wide. The unsigned
    // type keeps bytes above 127 from giving negative remainders.
    for (unsigned char c : text) width += 4 + (c * 7) % 6;
    return width;
  }
};

CNagTable GlyphTexts() {
  std::string text;
  for (int glyph = 0; glyph <= 139; ++glyph) text += std::to_string(glyph) + " a glyph text\n";
  CNagTable table;
  table.LoadFromText(text);
  return table;
}

void BM_ScoreLayoutAnnotatedGame(benchmark::State& state) {
  CGameRecord record;
  // The game can end before 300 plies, so the counters report what was really built.
  const int variations = bench::BuildAnnotatedGame(record, 300, 6, 12345);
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
    // Each pass starts from an emptied layout; the lines of the last pass remain for the counter
    // after the loop.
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
