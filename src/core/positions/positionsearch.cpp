#include "positions/positionsearch.h"

#include <algorithm>
#include <thread>

#include "positions/materialsignature.h"
#include "positions/packedmove.h"
#include "positions/positionkey.h"
#include "positions/replayboard.h"

namespace tarvolen {

namespace {

// The games looked at between two checks of the cancel flag.
constexpr int kCancelStride = 4096;

bool Reaches(const CMoveFile& file, int number, const CPositionKey& target, const CMaterialSignature& wanted,
             CPositionMatch& match) {
  const CMoveFileGame& game = file.Game(number);
  const bool filtered = (game.m_flags & CMoveFile::kGameShrinks) != 0;
  const bool promotes = (game.m_flags & CMoveFile::kGamePromotes) != 0;
  if (filtered && !CMaterialSignature::CanFollow(wanted, CMaterialSignature::FromPacked(game.m_lastSignature), promotes)) {
    return false;
  }
  CReplayBoard board;
  if (game.m_start == CMoveFile::kStandardStart) {
    board.SetStandardStart();
  } else {
    board.SetStart(file.Start(game.m_start));
  }
  const uint16_t* moves = file.MovesOf(number);
  for (int ply = 0;; ++ply) {
    if (board.Hash() == target.m_hash && board.Matches(target)) {
      match.m_game = number;
      match.m_ply = ply;
      match.m_nextMove = ply < game.m_plies ? CPackedMove::MoveOnly(moves[ply]) : CPositionMatch::kNoMove;
      match.m_result = static_cast<EGameResult>(game.m_result);
      return true;
    }
    if (ply == game.m_plies) return false;
    board.Play(moves[ply]);
    if (filtered && !CMaterialSignature::CanFollow(board.Signature(), wanted, promotes)) return false;
  }
}

void SearchPart(const CMoveFile& file, int first, int end, const CPositionKey& target,
                const CMaterialSignature& wanted, const std::atomic<bool>& cancel, std::atomic<int>* done,
                std::vector<CPositionMatch>& matches) {
  for (int start = first; start < end; start += kCancelStride) {
    if (cancel.load(std::memory_order_relaxed)) return;
    const int stop = std::min(end, start + kCancelStride);
    for (int number = start; number < stop; ++number) {
      CPositionMatch match;
      if (Reaches(file, number, target, wanted, match)) matches.push_back(match);
    }
    if (done) done->fetch_add(stop - start, std::memory_order_relaxed);
  }
}

}  // namespace

std::vector<CPositionMatch> CPositionSearch::Find(const CMoveFile& file, const CPositionKey& target,
                                                  const std::atomic<bool>& cancel, std::atomic<int>* done,
                                                  int threads) {
  const CMaterialSignature wanted = CMaterialSignature::OfBoard(target.m_board);
  const int count = file.GameCount();
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::max(1, std::min(threads, count / 1024 + 1));
  std::vector<std::vector<CPositionMatch>> parts(threads);
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) {
    const int first = static_cast<int>(int64_t{count} * t / threads);
    const int end = static_cast<int>(int64_t{count} * (t + 1) / threads);
    workers.emplace_back(SearchPart, std::cref(file), first, end, std::cref(target), std::cref(wanted),
                         std::cref(cancel), done, std::ref(parts[t]));
  }
  SearchPart(file, 0, static_cast<int>(int64_t{count} / threads), target, wanted, cancel, done, parts[0]);
  for (std::thread& worker : workers) worker.join();
  std::vector<CPositionMatch> matches = std::move(parts[0]);
  for (int t = 1; t < threads; ++t) matches.insert(matches.end(), parts[t].begin(), parts[t].end());
  return matches;
}

}  // namespace tarvolen
