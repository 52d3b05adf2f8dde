// How the analysis pane keeps up with a fast engine: a scripted engine
// prints thinking lines at a fixed rate while a 1 ms timer measures how long
// the window's event loop goes without turning. Prints medians over runs.
//   QT_QPA_PLATFORM=offscreen analysis_pane_bench [lines per second] [seconds] [runs] [engine lines]
// A rate of 0 runs the same loop without an engine, to show the machine's
// own scheduling noise beside the figures. With more than one engine line
// the scripted engine speaks UCI and refreshes that many lines (MultiPV) in
// turn, so the pane shows them as a block.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/analysispane.h"
#include "engine/engine.h"

using namespace tarvolen;

namespace {

struct RunFigures {
  double maxGapMs = 0;
  double p99GapMs = 0;
  double medianGapMs = 0;
  double linesPerSecond = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

RunFigures Run(int rate, int seconds, int engineLines) {
  QWidget window;
  window.resize(700, 400);
  auto* pane = new CAnalysisPane(&window);
  pane->setGeometry(0, 0, 700, 400);
  window.show();
  CEngineSettings entry;
  entry.m_name = "Flood";
  entry.m_path = TARVOLEN_FAKE_ENGINE;
  entry.m_initString = "--quiet --flood " + std::to_string(rate);
  if (engineLines > 1) {
    entry.m_protocol = EEngineProtocol::Uci;
    entry.m_lines = engineLines;
    entry.m_initString += " --uci";
  }
  CEngine engine;
  // A rate of 0 measures the loop without an engine: the machine's own noise.
  pane->SetEngine(&engine);
  if (rate > 0 && engine.Start(entry) != 0) {
    std::fprintf(stderr, "cannot start %s\n", TARVOLEN_FAKE_ENGINE);
    std::exit(1);
  }
  CPosition position;
  position.ReadFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  engine.Analyze(position);

  std::vector<double> gaps;
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed();
  long firstNodes = -1;
  qint64 firstAt = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    gaps.push_back(static_cast<double>(now - last) / 1e6);
    last = now;
  });
  // The lines taken so far: the scripted engine's node count is ten times
  // its line number.
  auto nodesShown = [&] {
    const QString statistics = pane->StatisticsLine();
    const int at = statistics.lastIndexOf(QLatin1String("nodes="));
    return at < 0 ? -1L : statistics.mid(at + 6).toLong();
  };
  // Measuring starts once the engine's lines arrive.
  QElapsedTimer waited;
  waited.start();
  while (rate > 0 && nodesShown() <= 0 && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  firstNodes = nodesShown();
  firstAt = clock.elapsed();
  last = clock.nsecsElapsed();
  ticker.start();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  ticker.stop();
  const long lastNodes = nodesShown();
  if (std::getenv("BENCH_DEBUG")) std::printf("%s\n%s\n", qPrintable(pane->StatisticsLine()), qPrintable(pane->Text().right(200)));
  const double elapsed = static_cast<double>(clock.elapsed() - firstAt) / 1000.0;
  engine.Stop();

  RunFigures figures;
  std::vector<double> sorted = gaps;
  std::sort(sorted.begin(), sorted.end());
  if (!sorted.empty()) {
    figures.maxGapMs = sorted.back();
    figures.p99GapMs = sorted[sorted.size() * 99 / 100];
    figures.medianGapMs = sorted[sorted.size() / 2];
  }
  figures.linesPerSecond = firstNodes >= 0 && lastNodes >= 0 ? (lastNodes - firstNodes) / 10.0 / elapsed : 0;
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rate = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  const int engineLines = argc > 4 ? std::atoi(argv[4]) : 1;
  std::vector<double> maxGaps, p99Gaps, medianGaps, rates;
  for (int run = 0; run < runs; ++run) {
    const RunFigures figures = Run(rate, seconds, engineLines);
    std::printf("run %d: lines taken %.0f/s, event-loop gap median %.2f ms, p99 %.2f ms, max %.2f ms\n", run + 1,
                figures.linesPerSecond, figures.medianGapMs, figures.p99GapMs, figures.maxGapMs);
    maxGaps.push_back(figures.maxGapMs);
    p99Gaps.push_back(figures.p99GapMs);
    medianGaps.push_back(figures.medianGapMs);
    rates.push_back(figures.linesPerSecond);
  }
  std::printf("median of %d runs at %d lines/s, %d engine line(s): lines taken %.0f/s, gap median %.2f ms, p99 %.2f ms, max %.2f ms\n",
              runs, rate, engineLines, Median(rates), Median(medianGaps), Median(p99Gaps), Median(maxGaps));
  return 0;
}
