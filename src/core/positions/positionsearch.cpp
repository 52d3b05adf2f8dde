/*
 * Searches the games of a move file for one position and hands each hit to a sink, which either
 * lists it or only counts it. Search builds the shared target data once, gives each thread a run
 * of games and a sink of its own, and joins the threads before the parts are combined. Reaches
 * decides on a single game, first by signatures where the game allows it, then by replay up to the
 * first match, so a game that repeats the position counts once.
 */
#include "positions/positionsearch.h"

#include <algorithm>
#include <thread>

#include "positions/materialsignature.h"
#include "positions/positionkey.h"
#include "positions/replayboard.h"

namespace tarvolen {

namespace {

// The games looked at between two checks of the cancel flag.
constexpr int kCancelStride = 4096;

// What every game of one search is checked against, with what can be
// known once for all the games from the standard start.
struct SWanted {
  explicit SWanted(const CPositionKey& key) : target(key), signature(CMaterialSignature::OfBoard(key.m_board)) {
    CReplayBoard standard;
    standard.SetStandardStart();
    standardIsTarget = standard.Matches(target);
    // Promotions are allowed for here because this one answer serves all games from the standard
    // start, including those that promote.
    standardCanLead = CMaterialSignature::CanFollow(standard.Signature(), signature, true);
  }

  CPositionKey target;
  CMaterialSignature signature;
  bool standardIsTarget = false;
  bool standardCanLead = true;
};

// Whether a game reaches the position, and where.
bool Reaches(const CMoveFile& file, int number, const SWanted& wanted, CPositionMatch& match) {
  const CMoveFileGame& game = file.Game(number);
  // Without kGameShrinks the signature tests are bypassed, and the game is replayed until it
  // matches or ends.
  const bool filtered = (game.m_flags & CMoveFile::kGameShrinks) != 0;
  const bool promotes = (game.m_flags & CMoveFile::kGamePromotes) != 0;
  const uint16_t* moves = file.MovesOf(number);
  auto found = [&](int ply) {
    match.m_game = number;
    match.m_ply = ply;
    // At ply == m_plies there is no next move to read. A game of 40 plies found at ply 12 gives
    // moves[12], its thirteenth move; found at ply 40 it gives kNoMove.
    match.m_nextMove = ply < game.m_plies ? CPackedMove::MoveOnly(moves[ply]) : CPositionMatch::kNoMove;
    match.m_result = static_cast<EGameResult>(game.m_result);
    return true;
  };
  const bool standard = game.m_start == CMoveFile::kStandardStart;
  if (standard && wanted.standardIsTarget) return found(0);
  // The position must be able to lead to the game's last signature, and the standard start must be
  // able to lead to the position; failing either, no board is set up.
  if (filtered && (!CMaterialSignature::CanFollow(wanted.signature, CMaterialSignature::FromPacked(game.m_lastSignature), promotes) ||
                   (standard && !wanted.standardCanLead))) {
    return false;
  }
  CReplayBoard board;
  int ply = 0;
  if (standard) {
    // The start is not the position (seen above): on to the first move.
    if (game.m_plies == 0) return false;
    board.SetStandardStart();
    board.Play(moves[ply++]);
    if (filtered && !CMaterialSignature::CanFollow(board.Signature(), wanted.signature, promotes)) return false;
  } else {
    board.SetStart(file.Start(game.m_start));
  }
  for (;; ++ply) {
    // The test comes before the end check so that the final position is seen too: a game of 2
    // plies with its own start is tested at plies 0, 1 and 2. The cheap hash comparison rejects
    // first, and Matches then compares the whole key, so a hash collision gives no false hit.
    if (board.Hash() == wanted.target.m_hash && board.Matches(wanted.target)) return found(ply);
    if (ply == game.m_plies) return false;
    board.Play(moves[ply]);
    if (filtered && !CMaterialSignature::CanFollow(board.Signature(), wanted.signature, promotes)) return false;
  }
}

// Keeps every game found.
struct SMatchList {
  void Add(const CPositionMatch& match) { matches.push_back(match); }
  CPositionMatches matches;
};

// Keeps only the counts of an opening tree.
struct SMatchTally {
  void Add(const CPositionMatch& match) { tally.Add(match.m_nextMove, match.m_result); }
  CMoveTally tally;
};

template <typename Sink>
void SearchPart(const CMoveFile& file, int first, int end, const SWanted& wanted, const std::atomic<bool>& cancel,
                std::atomic<int>* done, Sink& sink) {
  for (int start = first; start < end; start += kCancelStride) {
    if (cancel.load(std::memory_order_relaxed)) return;
    const int stop = std::min(end, start + kCancelStride);
    for (int number = start; number < stop; ++number) {
      CPositionMatch match;
      if (Reaches(file, number, wanted, match)) sink.Add(match);
    }
    // Progress moves only after a finished stride: a part of 10000 games adds 4096, 4096 and 1808.
    // Relaxed order suffices, as the counter and the flag publish no other data.
    if (done) done->fetch_add(stop - start, std::memory_order_relaxed);
  }
}

// Shares the games out in runs of consecutive games, one per thread; the
// parts come back in game order.
template <typename Sink>
std::vector<Sink> Search(const CMoveFile& file, const CPositionKey& target, const std::atomic<bool>& cancel,
                         std::atomic<int>* done, int threads) {
  const SWanted wanted(target);
  const int count = file.GameCount();
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Small files get fewer threads: 3000 games allow at most 3000 / 1024 + 1 = 3, with the parts
  // 0-999, 1000-1999 and 2000-2999. There is always at least one part, which the callers rely on
  // when they take parts[0].
  threads = std::max(1, std::min(threads, count / 1024 + 1));
  std::vector<Sink> parts(threads);
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) {
    // The product is formed in 64 bits because count * t may exceed an int. One part's end is the
    // next one's first by the same formula, so no game is skipped or searched twice.
    const int first = static_cast<int>(int64_t{count} * t / threads);
    const int end = static_cast<int>(int64_t{count} * (t + 1) / threads);
    workers.emplace_back(SearchPart<Sink>, std::cref(file), first, end, std::cref(wanted), std::cref(cancel), done,
                         std::ref(parts[t]));
  }
  // The calling thread takes the first part itself. The join below must come before the return,
  // since the workers hold references to wanted and parts.
  SearchPart(file, 0, static_cast<int>(int64_t{count} / threads), wanted, cancel, done, parts[0]);
  for (std::thread& worker : workers) worker.join();
  return parts;
}

}  // namespace

// Each part stops on its own when cancelled, so the partial list may have gaps: hits of a later
// part can be present while the end of an earlier part was not searched.
CPositionMatches CPositionSearch::Find(const CMoveFile& file, const CPositionKey& target,
                                                  const std::atomic<bool>& cancel, std::atomic<int>* done,
                                                  int threads) {
  std::vector<SMatchList> parts = Search<SMatchList>(file, target, cancel, done, threads);
  size_t total = 0;
  for (const SMatchList& part : parts) total += part.matches.size();
  CPositionMatches matches = std::move(parts[0].matches);
  matches.reserve(total);
  for (size_t t = 1; t < parts.size(); ++t) matches.insert(matches.end(), parts[t].matches.begin(), parts[t].matches.end());
  return matches;
}

CMoveTally CPositionSearch::Tally(const CMoveFile& file, const CPositionKey& target, const std::atomic<bool>& cancel,
                                  std::atomic<int>* done, int threads) {
  std::vector<SMatchTally> parts = Search<SMatchTally>(file, target, cancel, done, threads);
  CMoveTally tally = std::move(parts[0].tally);
  for (size_t t = 1; t < parts.size(); ++t) tally.Merge(parts[t].tally);
  return tally;
}

}  // namespace tarvolen
