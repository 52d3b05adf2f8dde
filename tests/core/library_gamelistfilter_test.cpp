/*
 * Checks the filter that finds the rows of a game list whose shown columns contain a typed text. A
 * small list with known games is filled and given its display order, then the filter gets the
 * texts to look for and the columns to search. It returns display rows, not entry numbers, which
 * the second test tells apart by sorting first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistentry.h"
#include "library/gamelistfilter.h"

using tarvolen::CGameList;
using tarvolen::CGameListFilter;

namespace {

// Four games of /lib/main.pgn; the third comes from another file, the
// fourth has a Windows-1252 name (0xFC is u-umlaut).
void FillList(CGameList& list) {
  // Set before the files, so that /lib/main.pgn can be recognised as the list's own.
  list.SetPath("/lib/main.pgn");
  struct Game {
    const char* file;
    const char* white;
    const char* black;
    const char* event;
    const char* round;
  };
  const Game games[] = {{"/lib/main.pgn", "Morphy, Paul", "Anderssen, Adolf", "Paris", "1"},
                        {"/lib/main.pgn", "Capablanca", "Lasker", "St. Petersburg", "12"},
                        {"/lib/extra.pgn", "Tal", "Botvinnik", "World Championship", "7"},
                        {"/lib/main.pgn", "M\xFCller", "Tal", "Hamburg", "3"}};
  for (const Game& game : games) {
    const int number = list.AddEntry();
    list.SetFile(number, game.file);
    list.SetTag(number, tarvolen::kFieldWhite, game.white);
    list.SetTag(number, tarvolen::kFieldBlack, game.black);
    list.SetTag(number, tarvolen::kFieldEvent, game.event);
    list.SetTag(number, tarvolen::kFieldRound, game.round);
  }
  list.BuildDisplayOrder();
}

const std::vector<int> kAllColumns = {tarvolen::kColumnNr,    tarvolen::kColumnEvent, tarvolen::kColumnRound,
                                      tarvolen::kColumnWhite, tarvolen::kColumnBlack, tarvolen::kColumnFile};

}  // namespace

TEST(GameListFilter, RowsShowingTheTextInAnyShownColumn) {
  CGameList list;
  FillList(list);
  struct Row {
    const char* name;
    std::vector<std::string> needles;
    std::vector<int> columns;
    std::vector<int> rows;
  };
  // One fitting text is enough: the name is stored with the byte 0xFC, so only the second spelling
  // finds it. "4" finds entry 3, because game numbers are shown from 1, and "2" is found inside
  // round 12.
  const Row rows[] = {
      {"nothing typed shows all", {""}, kAllColumns, {0, 1, 2, 3}},
      {"either colour", {"tal"}, kAllColumns, {2, 3}},
      {"without regard to case", {"PETERSBURG"}, kAllColumns, {1}},
      {"a column not shown is not searched", {"tal"}, {tarvolen::kColumnWhite}, {2}},
      {"the game number", {"4"}, kAllColumns, {3}},
      {"a number inside a round", {"2"}, {tarvolen::kColumnRound}, {1}},
      {"the list's own file", {"main.pgn"}, kAllColumns, {0, 1, 3}},
      {"another file", {"extra"}, kAllColumns, {2}},
      {"UTF-8 or Windows-1252 spelling", {"m\xC3\xBCller", "m\xFCller"}, kAllColumns, {3}},
      {"no match", {"Fischer"}, kAllColumns, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CGameListFilter(row.needles).MatchingRows(list, row.columns), row.rows) << row.name;
  }
}

TEST(GameListFilter, FollowsTheDisplayOrder) {
  CGameList list;
  FillList(list);
  ASSERT_TRUE(list.SortDisplayOrder(tarvolen::kColumnWhite, -1));
  // Descending by White: Tal comes before M\xFCller now.
  const std::vector<int> rows = CGameListFilter({"tal"}).MatchingRows(list, kAllColumns);
  // Stops the test here if a row is missing, since both elements are read next.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(list.DisplayEntry(rows[0]), 2);
  EXPECT_EQ(list.DisplayEntry(rows[1]), 3);
}
