// The game window with its real widgets and fonts, offscreen: a step
// through an annotated game, the score sheet's layout measured with the
// settings' fonts, and a game opened from a large library by its offset.
//   QT_QPA_PLATFORM=offscreen game_window_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "chess/chessdefs.h"
#include "chess/notation.h"
#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "pgn/gameheader.h"
#include "score/movview.h"
#include "score/qttextmeasurer.h"
#include "score/scorelayout.h"
#include "score/scoresource.h"
#include "settings/settings.h"
#include "support/annotatedgame.h"

namespace tarvolen {
namespace {

const std::string kComment = "A quiet move that keeps the tension; the alternative below was tried in several games.";

// Knights going back and forth never end a game: a main line of any length.
void BuildLongGame(CGameRecord& record, int plies, int variations) {
  record.Reset();
  // The main line gets a variation each time this many plies have passed: 2000 plies and 500
  // variations give 4, so they open at plies 1, 5, 9 and so on to 1997. The count must lie between
  // 1 and the number of plies, or a division by zero follows here or in the remainder below. The
  // step must also be even, because the variation's moves start with the side that moves at odd
  // plies.
  const int every = plies / variations;
  const int cycle[4][2] = {{SquareAt(6, 0), SquareAt(5, 2)}, {SquareAt(6, 7), SquareAt(5, 5)},
                           {SquareAt(5, 2), SquareAt(6, 0)}, {SquareAt(5, 5), SquareAt(6, 7)}};
  for (int ply = 1; ply <= plies; ++ply) {
    // Plies 1 to 4 take entries 0 to 3: each side brings a knight out and then home, so ply 5
    // finds the pieces where ply 1 did.
    const auto& move = cycle[(ply - 1) % 4];
    record.AddMove(move[0], move[1], ply, EPiece::kEmpty);
    if (ply % 3 == 0) CGameRecord::AppendComment(*record.CurrentPosition(), kComment);
    // The variation is opened after the main move it replaces, hence its first move carries the
    // same ply number. If opening fails, the main line simply goes on.
    if ((ply - 1) % every != 0 || record.OpenVariation() != 0) continue;
    record.AddMove(SquareAt(1, 0), SquareAt(2, 2), ply, EPiece::kEmpty);
    record.AddMove(SquareAt(1, 7), SquareAt(2, 5), ply + 1, EPiece::kEmpty);
    record.AddMove(SquareAt(2, 2), SquareAt(1, 0), ply + 2, EPiece::kEmpty);
    // Closing returns to the main line, where the next pass adds ply + 1.
    record.CloseVariation();
  }
}

int CountVariations(CGameRecord& record) {
  int count = 0;
  for (const CGameNode& node : record.TextOrder()) count += node.m_type == GameNodeType::kVariationStart;
  return count;
}

// The game written into a file of its own, as a one-game library.
std::string WriteGameFile(const QTemporaryDir& dir, const char* name, CGameRecord& record) {
  CGameHeader header;
  header.SetField(EHeaderField::White, "Varnek");
  header.SetField(EHeaderField::Black, "Harrowen");
  const std::string path = QDir(dir.path()).filePath(name).toStdString();
  CPgnWriter writer;
  writer.WriteGame(header, record, path, kPgnModeOwn);
  return path;
}

// Made on first use and shared by the files written here; the folder is removed when the process
// ends.
QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

// The game is written once per process, from the same arguments as the 300-ply layout benchmark,
// so both work on the same game.
std::string AnnotatedGamePath() {
  static const std::string path = [] {
    CGameRecord record;
    bench::BuildAnnotatedGame(record, 300, 6, 4711);
    return WriteGameFile(Scratch(), "annotated.pgn", record);
  }();
  return path;
}

std::unique_ptr<CLibDoc> OpenDocument(const std::string& path, std::uint32_t offset) {
  auto doc = std::make_unique<CLibDoc>();
  COpenRequest request;
  request.m_kind = COpenRequest::kFromList;
  request.m_libraryFlag = 1;
  request.m_path = path;
  request.m_header->SetStartOffset(offset);
  doc->OnNewDocument(request);
  return doc;
}

void BM_StepForwardAnnotatedGame(benchmark::State& state) {
  CSettings().WriteBool("Replay", "Animation", false);
  auto doc = OpenDocument(AnnotatedGamePath(), 0);
  CAppServices services;
  CLibView view(*doc, services);
  view.resize(1100, 760);
  view.show();
  QApplication::processEvents();
  for (auto _ : state) {
    // At the end of the main line the return to the start and its repaint happen with the clock
    // stopped, so each iteration times exactly one step forward.
    if (!doc->Game().ExpectedNextMove()) {
      state.PauseTiming();
      view.OnCommand(cmd::kBeginningOfGame);
      view.repaint();
      state.ResumeTiming();
    }
    view.OnCommand(cmd::kNextMove);
    view.repaint();
  }
  state.counters["plies"] = doc->Game().MainLinePlyCount();
}
BENCHMARK(BM_StepForwardAnnotatedGame)->Unit(benchmark::kMillisecond);

void LayOutWithRealFonts(benchmark::State& state, CGameRecord& record) {
  CSettings settings;
  CGameHeader header;
  header.SetField(EHeaderField::White, "Varnek");
  CNotation notation;
  CScoreSource source;
  source.m_record = &record;
  source.m_header = &header;
  source.m_notation = &notation;
  source.m_headingLines = {"{<Event>}", "{<Site>}", "{White: <White>}", "{Black: <Black>}"};
  CScoreLayout layout;
  // With 0 a single measurer serves the whole loop, so widths it has kept from one pass can serve
  // the next; with 1 each pass gets a new one.
  const bool cold = state.range(0) != 0;
  auto measurer = std::make_unique<CQtTextMeasurer>(settings);
  for (auto _ : state) {
    if (cold) {
      // Every width measured afresh, as after a change of fonts.
      state.PauseTiming();
      measurer = std::make_unique<CQtTextMeasurer>(settings);
      state.ResumeTiming();
    }
    // The layout object is reused, so it is emptied first to make each pass build the sheet from
    // nothing; the emptying is timed as well.
    layout.Empty();
    layout.Layout(*measurer, source, 5, -1, 600, false, true);
    benchmark::DoNotOptimize(layout.LineCount());
  }
  state.counters["plies"] = record.MainLinePlyCount();
  // Counted from the record itself, since the builder skips a variation that cannot be opened.
  state.counters["variations"] = CountVariations(record);
  state.counters["lines"] = layout.LineCount();
}

void BM_ScoreLayout300Plies(benchmark::State& state) {
  CGameRecord record;
  bench::BuildAnnotatedGame(record, 300, 6, 4711);
  LayOutWithRealFonts(state, record);
}
BENCHMARK(BM_ScoreLayout300Plies)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond);

void BM_ScoreLayout2000Plies500Variations(benchmark::State& state) {
  CGameRecord record;
  BuildLongGame(record, 2000, 500);
  LayOutWithRealFonts(state, record);
}
BENCHMARK(BM_ScoreLayout2000Plies500Variations)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond);

// A library of 1 GiB: its games lie before the one opened (a sparse file
// stands for them, as they are never read), the game itself at the end.
std::string LargeLibraryPath(std::uint32_t* offset) {
  // Static like the path: the file is built on the first call alone, but later calls must still
  // hand out the offset.
  static std::uint32_t gameOffset = 0;
  static const std::string path = [] {
    const std::string library = QDir(Scratch().path()).filePath("large.pgn").toStdString();
    std::FILE* out = std::fopen(library.c_str(), "wb");
    constexpr long kSize = 1L << 30;
    // Writing one byte at position 1073741823 makes the file exactly 1 GiB long, so the next byte
    // written, the game's first, lands at offset 1073741824. The newline also lets the game begin
    // on a line of its own. The offset fits in 32 bits.
    std::fseek(out, kSize - 1, SEEK_SET);
    std::fputc('\n', out);
    gameOffset = static_cast<std::uint32_t>(kSize);
    std::FILE* game = std::fopen(AnnotatedGamePath().c_str(), "rb");
    char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, game)) > 0) std::fwrite(buffer, 1, read, out);
    std::fclose(game);
    std::fclose(out);
    return library;
  }();
  *offset = gameOffset;
  return path;
}

void BM_OpenGameFromLargeLibrary(benchmark::State& state) {
  std::uint32_t offset = 0;
  // Fetched before the loop, so building the file is not timed.
  const std::string path = LargeLibraryPath(&offset);
  int plies = 0;
  CAppServices services;
  for (auto _ : state) {
    auto doc = OpenDocument(path, offset);
    auto view = std::make_unique<CLibView>(*doc, services);
    view->resize(1100, 760);
    view->show();
    view->repaint();
    // Read while the document still exists, as it is destroyed before the iteration ends.
    plies = doc->Game().MainLinePlyCount();
    state.PauseTiming();
    // The view was built on a reference to the document, so it goes first. Tearing down both and
    // handling the events left over stay out of the timing, and out of the next iteration.
    view.reset();
    doc.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["plies"] = plies;
}
BENCHMARK(BM_OpenGameFromLargeLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvolen

int main(int argc, char** argv) {
  // Set before the application object is made, which is when Qt chooses its platform; a platform
  // given by the caller is kept.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QTemporaryDir home;
  // The step benchmark writes a setting, so unless the caller names a settings file, one in a
  // temporary folder is used.
  if (qgetenv("TARVOLEN_INI").isEmpty()) qputenv("TARVOLEN_INI", QDir(home.path()).filePath("TARVOLEN.INI").toUtf8());
  // Widgets need the application object, so it is made before the benchmarks run. Qt takes its own
  // options out of the arguments first and leaves the rest to the benchmark library.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
