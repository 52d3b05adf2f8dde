/*
 * Times the reading of PGN in two ways: one long annotated game from memory, and a library file
 * read game after game. Both use the same generated text, made by playing legal moves on a record
 * and writing each with its number, glyphs, comments and variations. The file benchmark joins that
 * game to the contents of a data file, repeats the pair and stores the result in a temporary file
 * that it removes at the end. All text is prepared ahead of the timed loops.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/san.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/readeachgame.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"

namespace tarvolen {
namespace {

// Plays the move into a second position, since both the move text and its suffix are taken from
// the position after the move. The position passed in stays unchanged.
std::string MoveText(const CPosition& before, const CMove& move) {
  static const CNotation notation;
  CPosition after;
  CMoveGen generator;
  generator.ApplyMove(after, before, before.m_sideToMove, move.m_from, move.m_to, before.m_ply + 1,
                      move.m_promotion, before.m_castling, before.m_halfMoveClock);
  return SanMoveText(after, notation, true) + after.StatusSuffix(notation);
}

// Two plies share a number: ply 14 with White to move gives "8. ", and ply 15 with Black to move
// gives "8... " or, unless always is set, nothing.
std::string NumberBefore(const CPosition& before, bool always) {
  const int number = before.m_ply / 2 + 1;
  if (before.m_sideToMove == EColour::kWhite) return std::to_string(number) + ". ";
  return always ? std::to_string(number) + "... " : "";
}

// A game of 200 plies of legal moves chosen by a fixed sequence, with a
// comment every fourth move, a glyph every seventh and a two-move variation
// every tenth, written as PGN.
std::string LongAnnotatedGame() {
  // Tries seeds 1, 2, 3 and so on until one gives a full 200 plies, so the result is the same on
  // every run.
  for (unsigned seed = 1;; ++seed) {
    CGameRecord record;
    std::string text = "[Event \"Long annotated\"]\n[Site \"Bench\"]\n[Result \"*\"]\n\n{A long game.} ";
    unsigned state = seed;
    bool finished = true;
    for (int ply = 0; ply < 200; ++ply) {
      // A copy, because the variation and the move number still need this position while the
      // record moves on.
      const CPosition before = *record.CurrentPosition();
      const CMoveList moves = LegalMoves(before);
      // Two moves are required, not one, so that a variation can always offer a different move.
      // Mate and stalemate end the attempt here too.
      if (moves.Size() < 2) {
        finished = false;
        break;
      }
      state = state * 1103515245u + 12345u;
      const CMove move = moves[(state >> 8) % static_cast<unsigned>(moves.Size())];
      // Variations follow plies 0, 10, 20 and so on, so the Black move after each one has its
      // number repeated, as PGN expects after an interruption.
      text += NumberBefore(before, ply % 10 == 1) + MoveText(before, move);
      // Plies 3, 10 and 17 get $4, $11 and $18.
      if (ply % 7 == 3) text += " $" + std::to_string(1 + ply % 20);
      if (ply % 4 == 0) text += " {Comment on ply " + std::to_string(ply) + ", with a few words.}";
      text += ' ';
      if (ply % 10 == 0) {
        // The next move in the list, wrapping at its end: of 20 moves, index 19 is followed by
        // index 0. With at least two moves it cannot be the move just played.
        const CMove other = moves[((state >> 8) + 1) % static_cast<unsigned>(moves.Size())];
        text += '(';
        text += NumberBefore(before, true);
        text += MoveText(before, other);
        text += " {another idea}) ";
      }
      record.AddMove(move.m_from, move.m_to, before.m_ply + 1, move.m_promotion);
    }
    if (finished) return text + "*\n";
  }
}

void ReadLongAnnotatedGame(benchmark::State& state) {
  const std::string text = LongAnnotatedGame();
  int plies = 0;
  for (auto _ : state) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader reader(header, record);
    benchmark::DoNotOptimize(reader.LoadGameFromText(text));
    plies = record.MainLinePlyCount();
  }
  // Checks the last pass, so a reader that stops early is reported as an error and not as a fast
  // time.
  if (plies != 200) state.SkipWithError("the game did not read to its end");
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadLongAnnotatedGame)->Unit(benchmark::kMicrosecond);

std::string ClassicsAndLongGame() {
  std::ifstream in(std::string(TARVOLEN_DATA) + "/classics.pgn", std::ios::binary);
  std::ostringstream classics;
  classics << in.rdbuf();
  std::string library;
  const std::string longGame = LongAnnotatedGame();
  for (int i = 0; i < 50; ++i) library += classics.str() + "\n" + longGame + "\n";
  return library;
}

// Every game of a library file read one after the other through the
// 16,384-byte buffer, as the replay command does: games per second.
void ReplayWholeFile(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tarvolen_bench_" + std::to_string(::getpid()) + ".pgn")).string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loop opens it.
  std::ofstream(path, std::ios::binary) << ClassicsAndLongGame();
  std::int64_t games = 0;
  for (auto _ : state) {
    CPgnTokenizer tokenizer;
    if (!tokenizer.Open(path)) {
      state.SkipWithError("cannot open the library");
      break;
    }
    // Summed over all passes, as the item count needs. The empty callback adds no work of its own
    // to the reading.
    games += ReadEachGame(tokenizer, [](CGameHeader&, CGameRecord&) {});
  }
  // A failed open breaks out of the loop instead of returning, so the file is removed in that case
  // as well.
  std::remove(path.c_str());
  state.SetItemsProcessed(games);
}
BENCHMARK(ReplayWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvolen
