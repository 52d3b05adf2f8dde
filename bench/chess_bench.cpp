/*
 * Times three parts of the chess core on fixed inputs: counting move trees from two positions,
 * resolving the move tokens of one game, and applying those moves. The tree counts add up their
 * nodes over the timed loop and report them as a rate. The other two share a list built by playing
 * the game once, which holds the position before each move together with its token and kind.
 * Because each entry carries its own position, a timed pass can take the moves one after another
 * without replaying the game.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "chess/movegen.h"
#include "chess/perft.h"
#include "chess/position.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"

namespace tarvolen {
namespace {

CPosition FromFen(const char* fen) {
  CPosition position;
  position.ReadFenTag(fen);
  return position;
}

void BM_ChessPerftStart(benchmark::State& state) {
  const CPosition start = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const int depth = static_cast<int>(state.range(0));
  uint64_t nodes = 0;
  for (auto _ : state) {
    const uint64_t count = Perft(start, depth);
    benchmark::DoNotOptimize(count);
    nodes += count;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
// The argument arrives as state.range(0), so the tree is counted to depth 4.
BENCHMARK(BM_ChessPerftStart)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ChessPerftKiwipete(benchmark::State& state) {
  // Both sides still hold both castling rights here, so castling can occur within three plies,
  // which the start position does not allow even in four.
  const CPosition position = FromFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  uint64_t nodes = 0;
  for (auto _ : state) {
    const uint64_t count = Perft(position, 3);
    benchmark::DoNotOptimize(count);
    nodes += count;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChessPerftKiwipete)->Unit(benchmark::kMillisecond);

// The moves of a whole game, each resolved on the position before it, as the
// game reader does; the positions are prepared outside the timing.
struct ResolveCase {
  CPosition position;
  std::string token;
  int kind;
};

std::vector<ResolveCase> GameCases() {
  const char* moves[] = {"e4",   "e5",   "Nf3",  "Nc6",  "Bb5",  "a6",  "Ba4",  "Nf6",  "O-O",  "Be7",
                         "Re1",  "b5",   "Bb3",  "d6",   "c3",   "O-O", "h3",   "Nb8",  "d4",   "Nbd7",
                         "c4",   "c6",   "cxb5", "axb5", "Nc3",  "Bb7", "Bg5",  "b4",   "Nb1",  "h6",
                         "Bh4",  "c5",   "dxe5", "Nxe4", "Bxe7", "Qxe7", "exd6", "Qf6", "Nbd2", "Nxd6",
                         "Nc4",  "Nxc4", "Bxc4", "Nb6",  "Ne5",  "Rae8", "Bxf7+", "Rxf7", "Nxf7", "Rxe1+"};
  std::vector<ResolveCase> cases;
  CPosition position = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  CMoveGen generator;
  for (const char* move : moves) {
    size_t length = 0;
    const int kind = ClassifyMoveToken(move, length);
    // The classifier sets how many characters belong to the move, and the token keeps just those.
    const std::string token(move, length);
    CResolvedMove resolved;
    // Each move is resolved on the position left by the one before, so a failure ends the list
    // early; the caller can tell by the size.
    if (ResolveMoveOfKind(kind, position.m_sideToMove, position.m_board, token, resolved, position.m_castling) !=
        EMoveResult::kOk) {
      break;
    }
    // Stored before the move is applied: the case must hold the position in which the token is
    // read.
    cases.push_back({position, token, kind});
    // The result goes into a separate object, as the old position is still being read while the
    // new one is filled.
    CPosition next;
    generator.ApplyMove(next, position, position.m_sideToMove, resolved.m_from, resolved.m_to, position.m_ply + 1,
                        IsPiece(resolved.m_promotion) ? resolved.m_promotion : EPiece::kEmpty, position.m_castling,
                        position.m_halfMoveClock);
    position = next;
  }
  return cases;
}

void BM_ChessSanResolve(benchmark::State& state) {
  const std::vector<ResolveCase> cases = GameCases();
  // The game has 50 tokens, so a shorter list means one failed to resolve. After the error is set
  // the timed loop runs no iterations.
  if (cases.size() < 50) state.SkipWithError("the benchmark game did not resolve to its end");
  int64_t resolutions = 0;
  for (auto _ : state) {
    for (const ResolveCase& c : cases) {
      CResolvedMove resolved;
      benchmark::DoNotOptimize(ResolveMoveOfKind(c.kind, c.position.m_sideToMove, c.position.m_board, c.token,
                                                 resolved, c.position.m_castling));
    }
    // A full pass counts as 50 items, so the reported rate is per move, not per pass.
    resolutions += static_cast<int64_t>(cases.size());
  }
  state.SetItemsProcessed(resolutions);
}
BENCHMARK(BM_ChessSanResolve);

// Applying a move includes its SAN hints and the check and mate test.
void BM_ChessApplyMove(benchmark::State& state) {
  const std::vector<ResolveCase> cases = GameCases();
  // Resolved before the timing starts; moves[i] belongs to cases[i].
  std::vector<CResolvedMove> moves(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    ResolveMoveOfKind(cases[i].kind, cases[i].position.m_sideToMove, cases[i].position.m_board, cases[i].token,
                      moves[i], cases[i].position.m_castling);
  }
  CMoveGen generator;
  // Reused as output for each move. The input is always the stored position, so no move depends on
  // the result of the previous one.
  CPosition next;
  int64_t applied = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const CPosition& position = cases[i].position;
      generator.ApplyMove(next, position, position.m_sideToMove, moves[i].m_from, moves[i].m_to, position.m_ply + 1,
                          IsPiece(moves[i].m_promotion) ? moves[i].m_promotion : EPiece::kEmpty, position.m_castling,
                          position.m_halfMoveClock);
      benchmark::DoNotOptimize(next.m_status);
    }
    applied += static_cast<int64_t>(cases.size());
  }
  state.SetItemsProcessed(applied);
}
BENCHMARK(BM_ChessApplyMove);

}  // namespace
}  // namespace tarvolen
