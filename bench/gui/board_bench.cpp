// Board drawing speed, offscreen with the real artwork: a full redraw of the
// position (what each step of replay costs the board), an animated move from
// start to end at the fastest setting, and drawing the piece sets.

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include "app/libdoc.h"
#include "app/messagenames.h"
#include "app/namedmessage.h"
#include "board/boardwnd.h"
#include "board/piecesheet.h"

using namespace tarvolen;

namespace {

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

// Drawing the three sets at all seven sizes; each run uses a ratio not seen
// before, so nothing comes from the cache.
void BM_PieceSetsAtStartUp(benchmark::State& state) {
  double ratio = 1.0;
  for (auto _ : state) {
    ratio += 1.0 / 1024;
    CPieceSheet::Preload(ratio);
  }
}
BENCHMARK(BM_PieceSetsAtStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
