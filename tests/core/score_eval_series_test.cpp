/*
 * Checks the evaluations and clocks that CEvalSeries collects from the main line of a game. Each
 * test parses a short PGN text through Read and builds the series from the resulting record.
 * Points are indexed from 0 while plies count from 1, and index -1 stands for the start of the
 * game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "score/evalseries.h"

namespace tarvolen {
namespace {

struct Read {
  CGameHeader header;
  CGameRecord record;
  explicit Read(const std::string& pgn) {
    CPgnReader reader(header, record);
    reader.LoadGameFromText(pgn);
  }
};

// Pawns become centipawns limited to 500 either way: 7.5 would be 750 and reads 500, -12 reads
// -500. A mate takes the limit of the side it favours, so #-3 is -500 and #2 is 500. The variation
// on move 4 adds no point.
TEST(EvalSeries, EvaluationsFromWhiteClippedWithMatesAtTheEdge) {
  const Read game(
      "1. e4 {[%eval 0.35]} e5 {no evaluation} 2. Nf3 {[%eval 7.5]} Nc6 {[%eval #-3]} "
      "3. Bb5 {[%eval -12]} a6 {[%eval #2]} 4. Ba4 {[%eval -0.04]} (4. Bxc6 {[%eval 0.1]}) *");
  const CEvalSeries series(game.record);
  ASSERT_TRUE(series.HasEvals());
  EXPECT_FALSE(series.HasClocks());
  struct Expected {
    bool hasEval;
    long centipawns;
    bool whiteMoved;
  };
  const std::vector<Expected> expected = {{true, 35, true},    {false, 0, false}, {true, 500, true},
                                          {true, -500, false}, {true, -500, true}, {true, 500, false},
                                          {true, -4, true}};
  ASSERT_EQ(series.Points().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(series.Points()[i].m_hasEval, expected[i].hasEval);
    // Without an evaluation the stored number is not compared, only the flag.
    if (expected[i].hasEval) {
      EXPECT_EQ(series.Points()[i].m_centipawns, expected[i].centipawns);
    }
    EXPECT_EQ(series.Points()[i].m_whiteMoved, expected[i].whiteMoved);
    EXPECT_EQ(series.Points()[i].m_ply, static_cast<int>(i) + 1);
  }
}

// "#0" stands on a mated board: the side that moved has mated.
TEST(EvalSeries, MatedBoardCountsForTheMover) {
  const Read game("1. f3 e5 2. g4 {[%eval #-1]} Qh4# {[%eval #0]} 0-1");
  const CEvalSeries series(game.record);
  ASSERT_EQ(series.Points().size(), 4u);
  EXPECT_EQ(series.Points()[3].m_centipawns, -CEvalSeries::kClip);
}

// A move without a clock keeps that player's last one: Nc6 has none, so Black stays at 178 until
// a6 brings 150.
TEST(EvalSeries, ClocksOfBothPlayersAtEachMove) {
  const Read game(
      "1. e4 {[%clk 0:03:00]} e5 {[%clk 0:02:58]} 2. Nf3 {[%clk 0:02:51]} Nc6 "
      "3. Bb5 {[%clk 0:02:40]} a6 {[%clk 0:02:30]} *");
  const CEvalSeries series(game.record);
  EXPECT_TRUE(series.HasClocks());
  EXPECT_FALSE(series.HasEvals());
  // Index -1 is the game start: each player's first clock.
  const std::vector<std::pair<long, long>> expected = {{180, 178}, {180, 178}, {180, 178}, {171, 178},
                                                       {171, 178}, {160, 178}, {160, 150}};
  for (int index = -1; index < 6; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(series.WhiteClockAt(index), expected[static_cast<size_t>(index + 1)].first);
    EXPECT_EQ(series.BlackClockAt(index), expected[static_cast<size_t>(index + 1)].second);
  }
}

TEST(EvalSeries, VariationMovesMarkTheMoveTheyReplace) {
  Read game("1. e4 e5 2. Nf3 (2. Bc4 Nf6) Nc6 *");
  const CEvalSeries series(game.record);
  const CGameNode* root = game.record.Root();
  // The root stands before the first move, so three steps pass e4 and e5 and reach Nf3.
  const CGameNode* nf3 = root->m_next->m_next->m_next;
  // The alternative begins with a node ahead of its first move, hence the extra step to Bc4.
  const CGameNode* bc4 = nf3->m_nextAlt->m_next;
  const CGameNode* nf6 = bc4->m_next;
  EXPECT_EQ(series.IndexAt(root), -1);
  EXPECT_EQ(series.IndexAt(nf3), 2);
  EXPECT_EQ(series.IndexAt(bc4), 2);
  // Nf6 is the second move of the variation and shares index 3 with Nc6 in the main line.
  EXPECT_EQ(series.IndexAt(nf6), 3);
  // This game has no clock comments, and -1 says so.
  EXPECT_EQ(series.WhiteClockAt(2), -1);
}

}  // namespace
}  // namespace tarvolen
