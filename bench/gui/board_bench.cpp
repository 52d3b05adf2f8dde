// Board drawing speed, offscreen with the real artwork: drawing the piece
// sets (the first, cold draw on its own, then cold draws at new pixel
// ratios, then cached), a full redraw of the position (what each step of
// replay costs the board), and an animated move from start to end at the
// fastest setting. Google Benchmark prints the mean time of an iteration;
// with --benchmark_repetitions=N it adds the median of the N means.

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "board/piecesheet.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

using namespace tarvolen;

namespace {

void BM_PieceSetsFirstDraw(benchmark::State& state);
void BM_PieceSetsColdDraw(benchmark::State& state);
void BM_PieceSetsCached(benchmark::State& state);
BENCHMARK(BM_PieceSetsFirstDraw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_PieceSetsColdDraw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(1);
BENCHMARK(BM_PieceSetsCached)->Unit(benchmark::kMicrosecond);

// A board in a shown window, with a game of a few moves whose middle
// position is current, on the given size.
struct BoardFixture {
  explicit BoardFixture(int sizeIndex) {
    doc.SetAnimationEnabled(false);
    doc.EnterMove(52, 36, false);  // e4
    doc.EnterMove(12, 28, false);  // e5
    doc.EnterMove(62, 45, false);  // Nf3
    doc.EnterMove(1, 18, false);   // Nc6
    doc.Game().GoToStart();
    doc.Game().NextMove();
    doc.BoardStyle().SetSize(sizeIndex);
    board = new CBoardWnd(&window);
    board->SetDocument(&doc);
    speeds.Set(sizeIndex, CAnimationSettings::kDefaultStepSize, 0);
    board->SetAnimationSettings(&speeds);
    board->setGeometry(0, 0, board->BoardPixels(), board->BoardPixels());
    window.resize(board->BoardPixels() + 20, board->BoardPixels() + 20);
    window.show();
    QApplication::processEvents();
  }

  QWidget window;
  CLibDoc doc;
  CAnimationSettings speeds;
  CBoardWnd* board = nullptr;
};

// "Tarvolen DRAW POSITION" and the paint that puts the picture on the
// window.
void BM_BoardRedraw(benchmark::State& state) {
  BoardFixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SendNamedMessage(fixture.board, kMsgDrawPosition);
    fixture.board->repaint();
  }
  state.SetLabel(std::to_string(fixture.board->BoardPixels()) + " px board");
}
BENCHMARK(BM_BoardRedraw)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

// One animated step forward and one back, each drawn frame by frame with no
// delay until the board reports the end.
void BM_AnimatedMove(benchmark::State& state) {
  BoardFixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SendNamedMessage(fixture.board, kMsgAnimateNextMove);
    while (fixture.board->IsAnimating()) QApplication::processEvents();
    SendNamedMessage(fixture.board, kMsgAnimatePriorMove);
    while (fixture.board->IsAnimating()) QApplication::processEvents();
  }
  state.SetLabel("e7-e5 there and back, step 5");
}
BENCHMARK(BM_AnimatedMove)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// Drawing the three sets at all seven sizes, as a window does when it first
// shows a board. Sheets are cached by set, size and pixel ratio (to the
// hundredth), so a draw is cold only at a ratio not drawn before.
//
// The first draw in the process, one run at a ratio of 1: what the first
// game window waits for (with the one-time set-up of the painter).
// Registered first so that it runs first.
void BM_PieceSetsFirstDraw(benchmark::State& state) {
  for (auto _ : state) CPieceSheet::Preload(1.0);
  state.SetLabel("cold, the first draw in the process: one run");
}

// Every run draws at a ratio never drawn before (1.01, 1.02, ...): cold
// draws after the one-time set-up. The figure is the mean of the runs.
void BM_PieceSetsColdDraw(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) CPieceSheet::Preload(1.0 + 0.01 * ++run);
  state.SetLabel("cold, each run at a new pixel ratio: mean of the runs");
}

// The same ratio again: the sheets come from the cache.
void BM_PieceSetsCached(benchmark::State& state) {
  CPieceSheet::Preload(1.5);
  for (auto _ : state) CPieceSheet::Preload(1.5);
  state.SetLabel("cached: every sheet already drawn");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
