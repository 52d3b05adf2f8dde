/*
 * Checks the column layout of a game list: its defaults and titles, how it is read from and
 * written to the GameListCols section of an ini file, and which fields of an entry reach a game
 * header. Layouts are compared as (id, width) pairs in column order, so a wrong order fails as
 * well as a wrong width. The ini cases go through a real file in a temporary folder, rewritten
 * before each settings object is made from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library_testutil.h"
#include "pgn/gameheader.h"
#include "settings/gamelistcolumnsstore.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

using test::CTempFolder;
using test::WriteFile;

std::vector<std::pair<int, int>> Pairs(const CGameListColumns& columns) {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < columns.Count(); ++i) pairs.emplace_back(columns.Id(i), columns.Width(i));
  return pairs;
}

TEST(LibraryColumns, DefaultsAndTitles) {
  CGameListColumns columns;
  // Column order is not id order: id 11 stands between 8 and 9.
  EXPECT_EQ(Pairs(columns), (std::vector<std::pair<int, int>>{{0, 30}, {1, 60}, {2, 60}, {3, 50}, {4, 40}, {5, 80},
                                                               {6, 80}, {7, 50}, {8, 50}, {11, 180}, {9, 60}, {10, 250}}));
  EXPECT_EQ(columns.TotalWidth(), 990);
  columns.AddPair(5, 1);  // full: ignored
  EXPECT_EQ(columns.Count(), 12);
  const std::vector<std::string> titles = {"Nr",  "Event",    "Site", "Date",   "Round", "White",
                                           "Black", "Result", "ECO", "PlyCount", "File", "Opening"};
  // Titles go by id, not by position in the default layout, so id 11 is Opening although it is
  // shown tenth.
  for (int id = 0; id < 12; ++id) EXPECT_EQ(CGameListColumns::Title(id), titles[id]);
  EXPECT_EQ(CGameListColumns::Title(12), "");
  EXPECT_EQ(CGameListColumns::Title(-1), "");
}

TEST(LibraryColumns, LoadAndSave) {
  struct Case {
    const char* name;
    std::string ini;
    std::vector<std::pair<int, int>> expected;
  };
  const std::vector<Case> cases = {
      {"empty section gives the defaults", "[GameListCols]\n", Pairs(CGameListColumns())},
      {"a missing width reads as -1", "[GameListCols]\nColId0=5\nColWidth0=100\nColId1=6\n", {{5, 100}, {6, -1}}},
      {"the first negative id ends the list", "[GameListCols]\nColId0=7\nColWidth0=9\nColId1=-1\nColId2=6\n", {{7, 9}}},
  };
  CTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder.Path("TARVOLEN.INI"), c.ini);
    CSettings settings(folder.Path("TARVOLEN.INI"));
    // Starts out with the twelve defaults, so Load has to replace them rather than add to them.
    CGameListColumns columns;
    CGameListColumnsStore::Load(settings, columns);
    EXPECT_EQ(Pairs(columns), c.expected);
  }
  // Leaves a fourth pair behind with a gap before it. Saving three columns fills 0 to 2, and a
  // ColId3 that stayed would then be read as a fourth column.
  WriteFile(folder.Path("TARVOLEN.INI"), "[GameListCols]\nColId0=1\nColWidth0=1\nColId3=4\nColWidth3=4\n");
  CSettings settings(folder.Path("TARVOLEN.INI"));
  CGameListColumns three;
  three.Clear();
  three.AddPair(kColumnWhite, 80);
  three.AddPair(kColumnBlack, 80);
  three.AddPair(kColumnResult, 50);
  CGameListColumnsStore::Save(settings, three);
  EXPECT_FALSE(settings.HasKey("GameListCols", "ColId3"));
  CGameListColumns back;
  CGameListColumnsStore::Load(settings, back);
  EXPECT_EQ(Pairs(back), Pairs(three));
}

TEST(LibraryColumns, CopyHeaderLeavesOpeningOut) {
  CGameList list;
  const int added = list.AddEntry();
  list.Entry(added).SetOffset(1234);
  list.Entry(added).SetReserved(3);
  list.SetTag(added, kFieldWhite, "W");
  list.SetTag(added, kFieldPlyCount, "12");
  // Set on the entry so that the empty Opening below shows the field being skipped, not merely
  // missing.
  list.SetTag(added, kFieldOpening, "Sicilian");
  CGameHeader header;
  EXPECT_TRUE(list.CopyHeader(added, header));
  EXPECT_EQ(header.StartOffset(), 1234u);
  EXPECT_EQ(header.Reserved(), 3u);
  EXPECT_EQ(header.Field(EHeaderField::White), "W");
  EXPECT_EQ(header.Field(EHeaderField::PlyCount), "12");
  EXPECT_EQ(header.Field(EHeaderField::Opening), "");
  // Libraries past 4 GiB: the offset reaches the reader whole.
  list.Entry(added).SetOffset((int64_t(1) << 32) + 7);
  EXPECT_TRUE(list.CopyHeader(added, header));
  // An offset cut to 32 bits would read 7 here.
  EXPECT_EQ(header.StartOffset(), (uint64_t(1) << 32) + 7);
}

}  // namespace
}  // namespace tarvolen
