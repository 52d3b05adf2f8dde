// Library benchmarks on large generated libraries (bench/library_bench.sh
// builds them): the tag-section scan, index writing and reading of a million
// games, and the find over a folder of indexed libraries.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "library/findcriteria.h"
#include "library/findstats.h"
#include "library/folderwalker.h"
#include "library/gamelist.h"
#include "library/gamesearcher.h"
#include "library/indexfile.h"
#include "library/libscanner.h"

using namespace tarvolen;

namespace {

// A variable that is unset and one set to empty text both give the fallback.
std::string Setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// Passed to the scan, the index calls and nothing else; being const, it stays false for the whole
// run.
const std::atomic<bool> kGo(false);

void BM_LibraryScan(benchmark::State& state) {
  const std::string path = Setting("TARVOLEN_LIBRARY_FILE", "/tmp/tarvolen-lib100.pgn");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no library: run bench/library_bench.sh");
    return;
  }
  // The list lives outside the timed loop and is cleared at the start of each pass, so after the
  // loop it still holds the last pass's games for the counters below.
  CGameList list;
  for (auto _ : state) {
    list.Clear();
    list.SetPath(path);
    CLibScanner scanner;
    scanner.SetPath(path);
    scanner.Scan(list, kGo);
  }
  // Runs after the timed loop, so the cost of ordering is left out of the scan time.
  list.BuildDisplayOrder();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(path));
  state.counters["games"] = list.Count();
  state.counters["entry_bytes_per_game"] = double(list.EntryMemoryBytes()) / list.Count();
  state.counters["pool_MB"] = double(list.PoolMemoryBytes()) / (1 << 20);
}
// Processor time of the whole process: a large library is scanned on two threads.
BENCHMARK(BM_LibraryScan)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// A million games with tags drawn from pools of realistic sizes.
CGameList& MillionGames() {
  // Built once, on the first call, and then shared by the index write and read benchmarks. Both
  // call this function ahead of their timed loops, so generating the games is not measured.
  static CGameList list = [] {
    CGameList games;
    games.SetPath("/tmp/tarvolen-bench-million.pgn");
    games.SetIndexPath("/tmp/tarvolen-bench-million.pxh");
    games.Reserve(1000000);
    uint32_t seed = 1;
    // A linear congruential step that wraps at 32 bits. The low eight bits are dropped because
    // they repeat with short periods. With the seed starting at 1, the first step gives
    // 1015568748; shifted right by 8 that is 3967065, and modulo 3000 it names the first event
    // "Open 1065".
    auto next = [&seed](uint32_t range) {
      seed = seed * 1664525u + 1013904223u;
      return (seed >> 8) % range;
    };
    for (int i = 0; i < 1000000; ++i) {
      const int added = games.AddEntry();
      games.Entry(added).SetOffset(int64_t(i) * 700);
      games.SetTag(added, kFieldEvent, "Open " + std::to_string(next(3000)));
      games.SetTag(added, kFieldSite, "City " + std::to_string(next(800)));
      // Years run from 1950 to 2024 and days from 10 to 27, so both have a fixed width without
      // padding.
      games.SetTag(added, kFieldDate, std::to_string(1950 + next(75)) + ".01." + std::to_string(10 + next(18)));
      games.SetTag(added, kFieldRound, std::to_string(1 + next(13)));
      games.SetTag(added, kFieldWhite, "Player " + std::to_string(next(20000)));
      games.SetTag(added, kFieldBlack, "Player " + std::to_string(next(20000)));
      // About a third of the games get each result. The second number is drawn only when the first
      // is not 0, so games do not all use up the same count of numbers.
      games.SetTag(added, kFieldResult, next(3) == 0 ? "1-0" : next(2) ? "0-1" : "1/2-1/2");
      games.SetTag(added, kFieldPlyCount, std::to_string(next(150)));
    }
    return games;
  }();
  return list;
}

void BM_LibraryIndexWrite(benchmark::State& state) {
  CGameList& list = MillionGames();
  for (auto _ : state) {
    if (CIndexFile::WriteIndex(list, kGo) != 0) state.SkipWithError("write failed");
  }
  state.counters["games"] = list.Count();
  state.counters["texts"] = list.NextPoolIndex() - 1;
}
BENCHMARK(BM_LibraryIndexWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryIndexRead(benchmark::State& state) {
  CGameList& source = MillionGames();
  // Writes the index only when none is there, so this benchmark can run alone through a filter; an
  // index left by the write benchmark or an earlier run is reused.
  if (!std::filesystem::exists(source.IndexPath())) CIndexFile::WriteIndex(source, kGo);
  int count = 0;
  for (auto _ : state) {
    // A new list in each pass makes every read start from empty; its construction and destruction
    // are part of the measured time.
    CGameList list;
    list.SetPath(source.Path());
    list.SetIndexPath(source.IndexPath());
    if (CIndexFile::ReadIndex(list, kGo) != CIndexFile::kReadOk) state.SkipWithError("read failed");
    // Copied out because the list is gone when the pass ends.
    count = list.Count();
  }
  state.counters["games"] = count;
}
BENCHMARK(BM_LibraryIndexRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryFind(benchmark::State& state) {
  const std::string folder = Setting("TARVOLEN_LIBRARY_FOLDER", "/tmp/tarvolen-libfolder");
  if (!std::filesystem::exists(folder)) {
    state.SkipWithError("no folder of libraries: run bench/library_bench.sh");
    return;
  }
  CFindCriteria criteria;
  criteria.m_player1 = "Player 0001";
  criteria.m_result = CFindCriteria::kResultWon;
  // Both totals are overwritten in each pass, so after the loop they describe one search of the
  // folder, not the sum of all of them.
  long long searched = 0;
  int found = 0;
  for (auto _ : state) {
    CGameList result;
    CFindStats stats;
    CGameSearcher searcher(result, stats);
    searcher.SetCriteria(criteria);
    CFolderWalker walker(searcher, folder, true, "");
    walker.Walk();
    searched = searcher.GamesSearched();
    found = searcher.GamesFound();
  }
  state.counters["games_searched"] = double(searched);
  state.counters["games_found"] = found;
  // The total over all passes, which the library divides by elapsed time: 10 passes over 2,000,000
  // games in 4 seconds show as 5,000,000 per second.
  state.counters["games_per_s"] =
      benchmark::Counter(double(searched) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibraryFind)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
