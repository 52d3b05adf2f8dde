#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "base/bulkallocator.h"
#include "positions/movefile.h"
#include "positions/movetally.h"
#include "positions/packedmove.h"

namespace tarvolen {

class CPositionKey;

// A game that reaches the position: its number in the library, the move it
// played the first time it stood there (kNoMove when it ended there) and
// its result.
struct CPositionMatch {
  static constexpr uint16_t kNoMove = CPackedMove::kNoMove;
  int m_game = 0;
  // The ply at which the game first stands in the position (0: its start).
  int m_ply = 0;
  uint16_t m_nextMove = kNoMove;
  EGameResult m_result = EGameResult::kOther;
};

// A search of a large library may find a million games: their list lives
// in large pages, which take few page faults to fill.
using CPositionMatches = std::vector<CPositionMatch, CBulkAllocator<CPositionMatch>>;

// Finds the games of a move file whose main line reaches a position. Games
// whose material signature rules the position out are passed over without
// a move played, and a replay stops as soon as the position can no longer
// come; the games are shared out among the processor's cores.
class CPositionSearch {
 public:
  // The matches in game order; those found so far when cancelled. done
  // counts the games looked at, for progress.
  static CPositionMatches Find(const CMoveFile& file, const CPositionKey& target,
                                          const std::atomic<bool>& cancel, std::atomic<int>* done = nullptr,
                                          int threads = 0);
  // What the games found played next and how they ended, as an opening
  // tree counts them, without a list of the games.
  static CMoveTally Tally(const CMoveFile& file, const CPositionKey& target, const std::atomic<bool>& cancel,
                          std::atomic<int>* done = nullptr, int threads = 0);
};

}  // namespace tarvolen
