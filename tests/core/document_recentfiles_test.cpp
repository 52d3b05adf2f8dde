/*
 * Checks the list of recently opened files: its capacity, its order and its way through an INI
 * file. The newest entry stands first, and a full list drops its oldest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/inifile.h"
#include "settings/recentfilelist.h"
#include "testfiles.h"

using tarvolen::CIniFile;
using tarvolen::CRecentFileList;

TEST(DocumentRecentFiles, CapacityFromSetting) {
  // Values from 0 to 16 are taken as they are, with 0 for no list; -1 and 17 lie outside and give
  // 8.
  const std::vector<std::pair<int, int>> rows = {{-1, 8}, {0, 0}, {1, 1}, {8, 8}, {16, 16}, {17, 8}};
  for (const auto& [stored, capacity] : rows) {
    EXPECT_EQ(CRecentFileList(stored).Capacity(), capacity) << stored;
  }
}

TEST(DocumentRecentFiles, MostRecentFirstWithoutDuplicates) {
  CRecentFileList list(3);
  list.Add("/a.pgn");
  list.Add("/b.pgn");
  list.Add("/c.pgn");
  // Adding a path that is already there moves it to the front: c, b, a becomes a, c, b. The next
  // Add then pushes out b.
  list.Add("/a.pgn");
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/a.pgn", "/c.pgn", "/b.pgn"}));
  list.Add("/d.pgn");
  EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/d.pgn", "/a.pgn", "/c.pgn"}));
  list.Add("");
  EXPECT_EQ(list.Entries().size(), 3u);
}

TEST(DocumentRecentFiles, ZeroCapacityKeepsNothing) {
  CRecentFileList list(0);
  list.Add("/a.pgn");
  EXPECT_TRUE(list.Entries().empty());
}

TEST(DocumentRecentFiles, SaveAndLoadKeepOrder) {
  const tarvolen::test::CTempFolder folder;
  CIniFile ini(folder.Path("TARVOLEN.INI"));
  CRecentFileList list(4);
  list.Add("/one.pgn");
  list.Add("/two.pgn");
  ASSERT_EQ(list.Save(ini), CIniFile::kOk);

  CRecentFileList loaded(4);
  loaded.Load(ini);
  EXPECT_EQ(loaded.Entries(), list.Entries());

  // A list with less room than the saved one keeps the newest entry.
  CRecentFileList shorter(1);
  shorter.Load(ini);
  EXPECT_EQ(shorter.Entries(), (std::vector<std::string>{"/two.pgn"}));
}
