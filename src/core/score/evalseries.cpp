/*
 * Collects the clock and evaluation marks from the comments of a game's main line, one point per
 * move. The constructor follows m_next from the root and does all the parsing; the lookups then
 * only search the finished points. A point's index is its place among the main moves, which
 * IndexAt finds and ClockAt takes.
 */
#include "score/evalseries.h"

#include <algorithm>

#include "game/gamenode.h"
#include "game/gamerecord.h"
#include "pgn/clockevalmarks.h"

namespace tarvolen {
namespace {

long ClippedFromWhite(const CClockEvalMarks& marks, bool whiteMoved) {
  // An evaluation of 730 becomes 500; a mate with m_eval -3 becomes -500.
  if (!marks.m_mate) return std::clamp(marks.m_eval, -CEvalSeries::kClip, CEvalSeries::kClip);
  // "#0" stands on a mated board: the side that just moved has mated.
  const bool whiteMates = marks.m_eval > 0 || (marks.m_eval == 0 && whiteMoved);
  return whiteMates ? CEvalSeries::kClip : -CEvalSeries::kClip;
}

}  // namespace

CEvalSeries::CEvalSeries(const CGameRecord& record) {
  for (const CGameNode* node = record.Root()->m_next; node != nullptr; node = node->m_next) {
    if (node->m_type != GameNodeType::kMainMove) continue;
    const CPosition& position = node->m_position;
    CEvalPoint point;
    point.m_node = node->Number();
    point.m_ply = position.m_ply;
    point.m_whiteMoved = position.m_lastMover != EColour::kBlack;
    const CClockEvalMarks marks = CClockEvalMarks::Parse(position.m_comment);
    point.m_hasEval = marks.m_hasEval;
    if (marks.m_hasEval) point.m_centipawns = ClippedFromWhite(marks, point.m_whiteMoved);
    point.m_clock = marks.m_clock;
    m_hasEvals = m_hasEvals || point.m_hasEval;
    m_hasClocks = m_hasClocks || point.m_clock >= 0;
    m_points.push_back(point);
  }
}

int CEvalSeries::IndexAt(const CGameNode* node) const {
  if (node == nullptr) return -1;
  const std::int32_t ply = node->m_position.m_ply;
  const auto found = std::find_if(m_points.begin(), m_points.end(),
                                  [ply](const CEvalPoint& point) { return point.m_ply == ply; });
  // The root is no move, and a variation that runs on past the last main move has a ply without a
  // point.
  if (found == m_points.end() || node->m_type == GameNodeType::kRoot) return -1;
  return static_cast<int>(found - m_points.begin());
}

long CEvalSeries::ClockAt(int index, bool white) const {
  long first = -1;
  long latest = -1;
  for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
    const CEvalPoint& point = m_points[static_cast<size_t>(i)];
    if (point.m_whiteMoved != white || point.m_clock < 0) continue;
    // Set before the index test, so that index -1 still finds the player's first clock. With 300
    // at index 0 and 290 at index 2, index 1 gives 300.
    if (first < 0) first = point.m_clock;
    if (i > index) break;
    latest = point.m_clock;
  }
  return latest >= 0 ? latest : first;
}

}  // namespace tarvolen
