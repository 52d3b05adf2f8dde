/*
 * Checks the game list in memory: how entries hold their texts as indexes into a shared pool, how
 * entries pass from one list to another, and how the display order is sorted, shuffled, clicked
 * and stepped through. An entry keeps its number while the display order changes, so a row and an
 * entry number are the same only until the list is sorted or shuffled. The tests add the entries
 * first and build the display order before they use rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/gamelist.h"
#include "library/sortdirections.h"

namespace tarvolen {
namespace {

void AddGame(CGameList& list, const std::string& white, const std::string& round = "") {
  const int added = list.AddEntry();
  list.SetTag(added, kFieldWhite, white);
  list.SetTag(added, kFieldRound, round);
}

TEST(LibraryGameList, EntriesStaySmall) {
  // A game costs its entry and its place in the display order while the
  // pool's indexes fit 16 bits.
  CGameList list;
  // Reserving the exact count keeps spare room from growing out of the measurement.
  list.Reserve(1000);
  // The index is set without any text in the pool, since only the size of the entries matters.
  for (int i = 0; i < 1000; ++i) list.Entry(list.AddEntry()).SetTextIndex(kFieldWhite, 1);
  list.BuildDisplayOrder();
  EXPECT_LE(list.EntryMemoryBytes(), 1000u * 36);
}

// Entries keep the high halves of their indexes only once one is needed:
// every index, offset and mark reads back whole before and after, in the
// list's own block and in one taken over.
TEST(LibraryGameList, IndexesBeyondSixteenBitsReadBackWhole) {
  struct Case {
    const char* name;
    uint32_t wide;
  };
  // 0xFFFF is the largest index that fits 16 bits. With the high half lost, 0x10000 would read
  // back as 0 and 0x12345678 as 0x5678.
  for (const Case& c : {Case{"fits 16 bits", 0xFFFF}, Case{"just beyond", 0x10000}, Case{"large", 0x12345678}}) {
    SCOPED_TRACE(c.name);
    CGameList list;
    // Needs more than 32 bits, so that a shortened offset shows as well.
    const int64_t offset = (int64_t(1) << 40) + 17;
    for (int i = 0; i < 3; ++i) {
      CGameListEntry entry = list.Entry(list.AddEntry());
      entry.SetOffset(offset + i);
      entry.SetTextIndex(kFieldBlack, 7 + i);
    }
    list.Entry(1).SetSelected(true);
    // The wide index goes to the middle entry after its neighbours were filled, so both sides show
    // whether the change disturbed what was stored.
    list.Entry(1).SetTextIndex(kFieldOpening, c.wide);
    list.Entry(1).SetOffset(offset + 100);
    // Added after the wide index, this entry must still start with an Opening index of 0.
    const int last = list.AddEntry();
    list.Entry(last).SetTextIndex(kFieldEvent, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Entry(i).TextIndex(kFieldBlack), 7u + i);
    EXPECT_EQ(list.Entry(1).TextIndex(kFieldOpening), c.wide);
    EXPECT_EQ(list.Entry(1).Offset(), offset + 100);
    EXPECT_TRUE(list.Entry(1).Selected());
    EXPECT_FALSE(list.Entry(2).Selected());
    EXPECT_EQ(list.Entry(last).TextIndex(kFieldEvent), 3u);
    EXPECT_EQ(list.Entry(last).TextIndex(kFieldOpening), 0u);

    CGameList part;
    part.Entry(part.AddEntry()).SetTextIndex(kFieldWhite, 1);
    part.Entry(part.AddEntry()).SetTextIndex(kFieldWhite, 2);
    // The vector gives the new index for each old one: 1 becomes the wide index, 2 becomes 5, and
    // 0, the empty text, stays 0. The wide value now arrives with the block taken over.
    list.TakeEntriesOf(part, {0, c.wide, 5});
    EXPECT_EQ(list.Entry(last + 1).TextIndex(kFieldWhite), c.wide);
    EXPECT_EQ(list.Entry(last + 2).TextIndex(kFieldWhite), 5u);
    EXPECT_EQ(list.Entry(1).TextIndex(kFieldOpening), c.wide);
  }
}

TEST(LibraryGameList, PoolRules) {
  CGameList list;
  EXPECT_EQ(list.Intern(""), 0u);
  const uint32_t smith = list.Intern("Smith");
  EXPECT_EQ(smith, 1u);
  EXPECT_EQ(list.Intern("Smith"), smith);
  EXPECT_EQ(list.Intern("smith"), 2u);  // exact comparison
  // A text loaded from an index is not found by interning.
  const uint32_t loaded = list.Pool().AppendUnmapped("Jones");
  EXPECT_EQ(loaded, 3u);
  // The appended text stays unknown to Intern, which stores a second copy. Equal texts can thus
  // have different indexes, so different indexes do not prove different texts.
  EXPECT_EQ(list.Intern("Jones"), 4u);
  EXPECT_EQ(list.NextPoolIndex(), 5u);
  EXPECT_EQ(list.PoolText(3), "Jones");
}

TEST(LibraryGameList, ClearEmptiesPoolAndEntriesButKeepsNumbers) {
  CGameList list(true);
  AddGame(list, "A");
  list.SetCurrentNumber(0);
  list.SetFindResult(true);
  list.BuildDisplayOrder();
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Index 0 stands for the empty text, so the first free index of an empty pool is 1.
  EXPECT_EQ(list.NextPoolIndex(), 1u);
  EXPECT_TRUE(list.Entries().begin() == list.Entries().end());
  EXPECT_FALSE(list.HasDisplayOrder());
  // Clear leaves the current number alone, so it can name an entry that is gone.
  EXPECT_EQ(list.CurrentNumber(), 0);
  EXPECT_TRUE(list.FindResult());
  EXPECT_TRUE(list.Solitaire());
  EXPECT_EQ(list.Intern("A"), 1u);
  EXPECT_EQ(list.AddEntry(), 0) << "entries are numbered from 0 again";
}

TEST(LibraryGameList, FilesOfTheListItselfAreIndexZero) {
  CGameList library;
  library.SetPath("/games/Lib.pgn");
  const int added = library.AddEntry();
  // Differs from the list's path only in case and still counts as the same file. Index 0 then
  // stands for the list's own path, which is why EntryFile returns the spelling given to SetPath.
  library.SetFile(added, "/games/LIB.PGN");
  library.Entry(added).SetOffset(int64_t(5) << 32);  // beyond the range of index files
  EXPECT_EQ(library.Entry(0).TextIndex(kFieldFile), 0u);
  EXPECT_EQ(library.EntryFile(0), "/games/Lib.pgn");
  EXPECT_EQ(library.Entry(0).Offset(), int64_t(5) << 32);
  EXPECT_EQ(CGameList::NumberText(0), "1");

  CGameList result;
  result.SetPath("Find Games Result");
  // Index 0 would mean "Find Games Result" in the new list, so the copy has to store the library's
  // name as a text of its own.
  result.CopyEntryFrom(library, 0);
  EXPECT_GE(result.Entry(0).TextIndex(kFieldFile), 1u);
  EXPECT_EQ(result.EntryFile(0), "/games/Lib.pgn");
  EXPECT_EQ(result.Entry(0).Offset(), int64_t(5) << 32);
  EXPECT_EQ(result.LastAdded(), 0);
}

TEST(LibraryGameList, CopyEntryInternsEveryText) {
  CGameList source;
  source.SetPath("a.pgn");
  const int added = source.AddEntry();
  source.Entry(added).SetReserved(7);
  source.Entry(added).SetLibraryFlag(1);
  for (int field = kFieldEvent; field < kFieldCount; ++field) source.SetTag(added, field, "t" + std::to_string(field));
  CGameList copy;
  // Shifts the pool of the copy against that of the source. Indexes copied without interning the
  // texts again would then lead to the wrong texts.
  copy.Intern("something else");
  copy.CopyEntryFrom(source, 0);
  EXPECT_EQ(copy.Entry(0).Reserved(), 7);
  EXPECT_EQ(copy.Entry(0).LibraryFlag(), 1);
  for (int field = kFieldEvent; field < kFieldCount; ++field) {
    EXPECT_EQ(copy.EntryText(0, field), "t" + std::to_string(field));
  }
  copy.MarkAsLibrary(0);
  EXPECT_EQ(copy.Entry(0).LibraryFlag(), 0);
}

// The position is the row clicked last, or -1 once nothing is selected.
struct ClickStep {
  int row;
  bool control;
  std::vector<int> selected;  // entry numbers afterwards
  int displayPosition;
};

TEST(LibraryGameList, ClickAndControlClick) {
  // A plain click leaves just its own row selected, even if that row was selected before. A
  // control-click switches one row and keeps the rest. The position follows the click even when it
  // unselects: in the third scenario it is 0 while only entry 1 is selected.
  const std::vector<std::pair<const char*, std::vector<ClickStep>>> scenarios = {
      {"click then control-click two more, then a plain click",
       {{0, false, {0}, 0}, {2, true, {0, 2}, 2}, {3, true, {0, 2, 3}, 3}, {1, false, {1}, 1}}},
      {"clicking the only selected row unselects it", {{2, false, {2}, 2}, {2, true, {}, -1}}},
      {"a control-click on a selected row keeps the others", {{0, false, {0}, 0}, {1, true, {0, 1}, 1}, {0, true, {1}, 0}}},
      {"a plain click on the selected row clears all", {{0, false, {0}, 0}, {1, true, {0, 1}, 1}, {1, false, {1}, 1}}},
  };
  for (const auto& [name, steps] : scenarios) {
    SCOPED_TRACE(name);
    CGameList list;
    for (int i = 0; i < 4; ++i) AddGame(list, "P" + std::to_string(i));
    list.BuildDisplayOrder();
    for (const ClickStep& step : steps) {
      const int count = list.Click(step.row, step.control);
      std::vector<int> selected;
      for (const int n : list.SelectedEntries()) selected.push_back(n);
      EXPECT_EQ(selected, step.selected);
      EXPECT_EQ(count, static_cast<int>(step.selected.size()));
      EXPECT_EQ(list.SelectedCount(), count);
      EXPECT_EQ(list.DisplayPosition(), step.displayPosition);
    }
    list.ClearSelection();
    EXPECT_TRUE(list.SelectedEntries().begin() == list.SelectedEntries().end());
  }
}

TEST(LibraryGameList, WalksOfEntriesAndSelectionsRunSideBySide) {
  CGameList list;
  for (int i = 0; i < 5; ++i) AddGame(list, "P" + std::to_string(i));
  list.BuildDisplayOrder();
  list.Click(1, false);
  list.Click(3, true);
  list.Click(4, true);
  // Every selected entry paired with every entry, from nested walks: a
  // walk that kept its place in the list would end the outer walk early.
  std::vector<std::pair<int, int>> pairs;
  for (const int selected : list.SelectedEntries()) {
    for (const int entry : list.Entries()) pairs.emplace_back(selected, entry);
  }
  std::vector<std::pair<int, int>> expected;
  for (int selected : {1, 3, 4}) {
    for (int entry = 0; entry < 5; ++entry) expected.emplace_back(selected, entry);
  }
  EXPECT_EQ(pairs, expected);

  // A walk started before the list grows meets the entries added.
  const CEntryRange all = list.Entries();
  auto walk = all.begin();
  ++walk;
  AddGame(list, "P5");
  // The end is asked for after the list has grown from five to six entries, so the range must read
  // the count from the list and not keep the old one. The walk already stands on 1.
  std::vector<int> rest(walk, all.end());
  EXPECT_EQ(rest, (std::vector<int>{1, 2, 3, 4, 5}));
}

// Goes by entry number, whatever the display order is; DisplayedWhites below goes by row.
std::vector<std::string> Whites(const CGameList& list) {
  std::vector<std::string> whites;
  for (const int entry : list.Entries()) whites.emplace_back(list.EntryText(entry, kFieldWhite));
  return whites;
}

// A split scan hands the second half's entries over in their own block: they
// follow the list's own, take its texts, and the list goes on as one.
TEST(LibraryGameList, EntriesTakenFromAnotherListFollowOn) {
  CGameList list;
  for (const char* white : {"A", "B", "C"}) AddGame(list, white);
  CGameList part;
  for (const char* white : {"D", "B"}) AddGame(part, white, "7");
  // Translates the part's pool into the list's, with slot 0 left at 0 for the empty text. The part
  // holds D, 7, B as 1 to 3 and the list A, B, C, so the result is {0, 4, 5, 2}: D and 7 are new,
  // B is already there.
  std::vector<uint32_t> index(part.NextPoolIndex(), 0);
  for (uint32_t i = 1; i < part.NextPoolIndex(); ++i) index[i] = list.Intern(part.PoolText(i));
  list.TakeEntriesOf(part, index);
  EXPECT_EQ(part.Count(), 0);
  EXPECT_EQ(Whites(list), (std::vector<std::string>{"A", "B", "C", "D", "B"}));
  // Compares indexes instead of texts, to show that both games share one "B" in the pool.
  EXPECT_EQ(list.Entry(4).TextIndex(kFieldWhite), list.Entry(1).TextIndex(kFieldWhite));
  EXPECT_EQ(list.EntryText(3, kFieldRound), "7");

  AddGame(list, "E");
  EXPECT_EQ(Whites(list).back(), "E");
  list.BuildDisplayOrder();
  list.Click(1, false);
  list.Click(4, true);
  EXPECT_EQ(std::vector<int>(list.SelectedEntries().begin(), list.SelectedEntries().end()), (std::vector<int>{1, 4}));
  // Entry 0 is one of the list's own and entry 5 was added after the block, so the mark has to
  // reach both ends.
  list.MarkAsLibrary(3);
  EXPECT_EQ(list.Entry(0).LibraryFlag(), 3);
  EXPECT_EQ(list.Entry(5).LibraryFlag(), 3);

  // Keeps A, B, C and D, the first entry of the block. The later cut to two drops the block
  // altogether, and new entries must follow on directly each time.
  list.TruncateEntries(4);  // within the block taken over
  AddGame(list, "F");
  EXPECT_EQ(Whites(list), (std::vector<std::string>{"A", "B", "C", "D", "F"}));
  list.TruncateEntries(2);  // within the list's own entries
  AddGame(list, "G");
  EXPECT_EQ(Whites(list), (std::vector<std::string>{"A", "B", "G"}));

  CGameList empty;
  CGameList other;
  AddGame(other, "H");
  // All texts are mapped to the empty one, as only the numbering is checked here.
  empty.TakeEntriesOf(other, std::vector<uint32_t>(other.NextPoolIndex(), 0));
  EXPECT_EQ(empty.Count(), 1);
  EXPECT_EQ(empty.AddEntry(), 1);
}

std::vector<std::string> DisplayedWhites(const CGameList& list) {
  std::vector<std::string> whites;
  for (int row = 0; row < list.DisplayCount(); ++row)
    whites.emplace_back(list.EntryText(list.DisplayEntry(row), kFieldWhite));
  return whites;
}

TEST(LibraryGameList, SortByColumn) {
  CGameList list;
  AddGame(list, "bob", "2");
  AddGame(list, "Alice", "10");
  AddGame(list, "carl", "1");
  AddGame(list, "", "x");
  list.BuildDisplayOrder();
  // Both are set to real values first, so that the reset to -1 by the sort can be seen.
  list.SetCurrentNumber(1);
  list.SetDisplayPosition(2);
  CSortDirections directions;
  // TakeAndFlip returns the column's direction and turns it round for the next time, so the first
  // sort by White runs upwards and the second downwards.
  EXPECT_TRUE(list.SortDisplayOrder(kColumnWhite, directions.TakeAndFlip(kColumnWhite)));
  EXPECT_EQ(DisplayedWhites(list), (std::vector<std::string>{"", "Alice", "bob", "carl"}));
  EXPECT_EQ(list.CurrentNumber(), -1);
  EXPECT_EQ(list.DisplayPosition(), -1);
  list.SortDisplayOrder(kColumnWhite, directions.TakeAndFlip(kColumnWhite));
  EXPECT_EQ(DisplayedWhites(list), (std::vector<std::string>{"carl", "bob", "Alice", ""}));
  // Round compares numbers: "x" counts as 0.
  list.SortDisplayOrder(kColumnRound, directions.TakeAndFlip(kColumnRound));
  // The order by number is x, 1, 2, 10. Compared as text, 10 would come before 2.
  EXPECT_EQ(DisplayedWhites(list), (std::vector<std::string>{"", "carl", "bob", "Alice"}));
  list.SortDisplayOrder(kColumnNr, -1);
  EXPECT_EQ(DisplayedWhites(list), (std::vector<std::string>{"", "carl", "Alice", "bob"}));
  // This column cannot be sorted by. Its direction is still 1 because it was never taken.
  EXPECT_FALSE(list.SortDisplayOrder(kColumnOpening, 1));
  EXPECT_EQ(directions.Direction(kColumnOpening), 1);
}

TEST(LibraryGameList, NextGameFollowsTheShuffledOrder) {
  CGameList list;
  for (int i = 0; i < 20; ++i) AddGame(list, "P" + std::to_string(i));
  list.BuildDisplayOrder();
  // The fixed seed keeps the check for a changed order from failing by chance.
  list.ShuffleWithSeed(12345);
  std::vector<int> order;
  for (int row = 0; row < list.DisplayCount(); ++row) order.push_back(list.DisplayEntry(row));
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  // Sorted again, the rows must give 0 to 19: the shuffle loses no entry and repeats none.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
  EXPECT_NE(order, sorted);
  std::vector<int> opened;
  // Each call moves on one row and makes that entry the current one. A list with no position yet
  // starts at the first row; after the last one the call returns a negative number and the
  // position stays at 19.
  for (int n = list.NextInDisplayOrder(); n >= 0; n = list.NextInDisplayOrder()) {
    opened.push_back(n);
    EXPECT_EQ(list.CurrentNumber(), n);
  }
  EXPECT_EQ(opened, order);
  EXPECT_EQ(list.DisplayPosition(), 19);
}

TEST(LibraryGameList, ColumnsStopAtTheFirstNegativeId) {
  CGameListColumns columns;
  columns.Clear();
  columns.AddPair(kColumnWhite, 100);
  columns.AddPair(-1, 5);
  columns.AddPair(kColumnBlack, 100);
  CGameList list;
  list.SetColumns(columns);
  // The pair after the negative id is dropped too; skipping only the bad pair would leave two
  // columns.
  EXPECT_EQ(list.Columns().Count(), 1);
}

}  // namespace
}  // namespace tarvolen
