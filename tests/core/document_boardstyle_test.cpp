/*
 * Checks the rules for a board's size index and piece set. The indexes 0 and 2 to 6 are fixed
 * sizes, 7 has no pixel size of its own, and 1 has one but cannot be selected. SetSize guards that
 * rule, and the stepping methods move among the selectable sizes without landing on 1. Static
 * helpers translate between indexes and pixels and need no style object.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/boardstyle.h"

using tarvolen::CBoardStyle;

TEST(DocumentBoardStyle, NewStyleHoldsSizeTwoAndLinares) {
  CBoardStyle style;
  EXPECT_EQ(style.Size(), 2);
  EXPECT_EQ(style.PieceSet(), CBoardStyle::kPieceSetLinares);
}

// Starting from 4 rather than the default 2 shows that a refused index leaves the earlier size in
// place, instead of resetting it.
TEST(DocumentBoardStyle, SetSizeAcceptsOnlyBoardSizes) {
  struct Row {
    int index;
    bool accepted;
  };
  const std::vector<Row> rows = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, true},
                                 {4, true},   {5, true}, {6, true},  {7, true}, {8, false}};
  for (const Row& row : rows) {
    CBoardStyle style;
    style.SetSize(4);
    EXPECT_EQ(style.SetSize(row.index), row.accepted) << row.index;
    EXPECT_EQ(style.Size(), row.accepted ? row.index : 4) << row.index;
  }
}

// Larger and Smaller stop at the ends and leave 7 alone, whereas NextSizeWrapping runs through 7
// and back to 0. The size is set again before each call, so no result depends on the step before
// it.
TEST(DocumentBoardStyle, StepsThroughValidSizes) {
  struct Row {
    int from;
    int larger;
    int smaller;
    int nextWrapping;
  };
  const std::vector<Row> rows = {
      {0, 2, 0, 2}, {2, 3, 0, 3}, {3, 4, 2, 4}, {4, 5, 3, 5}, {5, 6, 4, 6}, {6, 6, 5, 7}, {7, 7, 7, 0},
  };
  for (const Row& row : rows) {
    CBoardStyle style;
    ASSERT_TRUE(style.SetSize(row.from));
    EXPECT_EQ(style.Larger(), row.larger) << row.from;
    ASSERT_TRUE(style.SetSize(row.from));
    EXPECT_EQ(style.Smaller(), row.smaller) << row.from;
    ASSERT_TRUE(style.SetSize(row.from));
    EXPECT_EQ(style.NextSizeWrapping(), row.nextWrapping) << row.from;
    EXPECT_EQ(style.Size(), row.nextWrapping) << row.from;
  }
}

TEST(DocumentBoardStyle, LargestAndSmallest) {
  CBoardStyle style;
  style.SetSize(6);
  EXPECT_TRUE(style.IsLargest());
  EXPECT_FALSE(style.IsSmallest());
  style.SetSize(0);
  EXPECT_TRUE(style.IsSmallest());
  EXPECT_FALSE(style.IsLargest());
  // Neither step applies to a board that follows its window.
  style.SetSize(CBoardStyle::kFitToWindow);
  EXPECT_TRUE(style.IsFitToWindow());
  EXPECT_TRUE(style.IsSmallest());
  EXPECT_TRUE(style.IsLargest());
}

// Picks the smallest selectable size whose squares are at least as large as the one asked for. A
// square of 22 pixels skips the 32 of index 1 and gets index 2 with 34; 35 needs index 3. Above 80
// the largest artwork is used.
TEST(DocumentBoardStyle, ArtworkForAFittedSquareIsTheNextLargerGameSize) {
  const std::vector<std::pair<int, int>> rows = {{1, 0},  {21, 0}, {22, 2}, {33, 2}, {34, 2},
                                                 {35, 3}, {64, 5}, {65, 6}, {80, 6}, {300, 6}};
  for (const auto& [square, size] : rows) EXPECT_EQ(CBoardStyle::ArtworkSizeFor(square), size) << square;
}

TEST(DocumentBoardStyle, PieceSetIsStoredAsGiven) {
  for (int set : {0, 1, 2, 7}) {
    CBoardStyle style;
    style.SetSize(5);
    style.SetPieceSet(set);
    EXPECT_EQ(style.PieceSet(), set);
    EXPECT_EQ(style.Size(), 5);
  }
}

// Index 1 keeps its place in the pixel table although SetSize refuses it, so the later indexes
// line up. Indexes outside 0 to 6 give 0.
TEST(DocumentBoardStyle, SquarePixels) {
  const std::vector<int> pixels = {21, 32, 34, 40, 50, 64, 80};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CBoardStyle::SquarePixels(i), pixels[i]);
  EXPECT_EQ(CBoardStyle::SquarePixels(7), 0);
  EXPECT_EQ(CBoardStyle::SquarePixels(-1), 0);
}
