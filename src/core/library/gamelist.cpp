/*
 * Holds the games as entries whose texts are indexes into a pool, and shows them through a
 * separate vector of entry numbers. Sorting and shuffling rearrange only that vector, so entry
 * numbers stay valid. File index 0 stands for the list's own path and must be resolved before the
 * pool is asked. Clicking, sorting and stepping share the display position, from which
 * NextInDisplayOrder goes on.
 */
#include "library/gamelist.h"

#include <climits>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <numeric>

#include "base/asciicase.h"
#include "base/integertext.h"
#include "pgn/gameheader.h"

namespace tarvolen {

CGameList::CGameList(bool solitaire) : m_solitaire(solitaire) {}

void CGameList::Clear() {
  m_pool.Clear();
  m_entries.Clear();
  m_display.clear();
  m_displayBuilt = false;
}

int CGameList::AddEntry() {
  m_lastAdded = static_cast<int>(m_entries.Add());
  return m_lastAdded;
}

void CGameList::TruncateEntries(int count) {
  if (count < 0 || count >= Count()) return;
  m_entries.Truncate(static_cast<size_t>(count));
}

uint32_t CGameList::FileIndex(std::string_view file) {
  // The own path is not pooled, so entries with index 0 follow a later SetPath.
  if (EqualNoCase(file, m_path)) return 0;
  return m_pool.Intern(file);
}

void CGameList::SetFile(int number, std::string_view file) {
  m_entries[number].SetTextIndex(kFieldFile, FileIndex(file));
}

std::string_view CGameList::EntryFile(int number) const {
  const uint32_t index = m_entries[number].TextIndex(kFieldFile);
  return index == 0 ? std::string_view(m_path) : m_pool.Text(index);
}

void CGameList::CopyEntryFrom(const CGameList& other, int number) {
  const CGameListEntryView source = other.m_entries[number];
  CGameListEntry entry = m_entries[AddEntry()];
  entry.SetOffset(source.Offset());
  entry.SetReserved(source.Reserved());
  entry.SetLibraryFlag(source.LibraryFlag());
  // Pool indexes mean nothing in another list, so texts are carried over as text. The file goes
  // through EntryFile because index 0 there is the other list's path, not this one's.
  entry.SetTextIndex(kFieldFile, FileIndex(other.EntryFile(number)));
  for (int field = kFieldEvent; field < kFieldCount; ++field) {
    entry.SetTextIndex(field, m_pool.Intern(other.EntryText(number, field)));
  }
}

void CGameList::TakeEntriesOf(CGameList& other, const std::vector<uint32_t>& textIndex) {
  CEntryBlock block = other.m_entries.TakeAll();
  // File indexes are appended unchanged, so they must already be indexes of this list, as
  // FileIndex returns them.
  block.MapTexts(kFieldEvent, textIndex);
  m_entries.Append(std::move(block));
}

bool CGameList::CopyHeader(int number, CGameHeader& header) const {
  const CGameListEntryView entry = m_entries[number];
  // A negative offset is written as 0; the fields are still filled, and only the return value
  // tells the caller that the offset is missing.
  header.SetStartOffset(static_cast<uint64_t>(entry.Offset() < 0 ? 0 : entry.Offset()));
  header.SetReserved(entry.Reserved());
  static constexpr struct {
    int field;
    EHeaderField header;
  } kFields[] = {{kFieldEvent, EHeaderField::Event}, {kFieldSite, EHeaderField::Site},
                 {kFieldDate, EHeaderField::Date},   {kFieldRound, EHeaderField::Round},
                 {kFieldWhite, EHeaderField::White}, {kFieldBlack, EHeaderField::Black},
                 {kFieldResult, EHeaderField::Result}, {kFieldEco, EHeaderField::Eco},
                 {kFieldPlyCount, EHeaderField::PlyCount}};
  for (const auto& f : kFields) header.SetField(f.header, std::string(m_pool.Text(entry.TextIndex(f.field))));
  return entry.Offset() >= 0;
}

void CGameList::MarkAsLibrary(uint16_t flag) {
  m_entries.ForEach([flag](CGameListEntry entry) { entry.SetLibraryFlag(flag); });
}

void CGameList::ClearSelection() {
  m_entries.ForEach([](CGameListEntry entry) { entry.SetSelected(false); });
  m_selectedCount = 0;
}

int CGameList::Click(int row, bool control) {
  if (row < 0 || row >= DisplayCount()) return m_selectedCount;
  // A plain click first clears all selections, so the row below is then always selected, even if
  // it was before. Only a control click can deselect a row.
  if (!control) {
    m_entries.ForEach([](CGameListEntry entry) { entry.SetSelected(false); });
    m_selectedCount = 0;
    m_displayPosition = -1;
  }
  CGameListEntry entry = m_entries[m_display[row]];
  if (entry.Selected()) {
    entry.SetSelected(false);
    --m_selectedCount;
    // Dropping the last selection resets the position, so that stepping begins at row 0 again.
    m_displayPosition = m_selectedCount > 0 ? row : -1;
  } else {
    entry.SetSelected(true);
    ++m_selectedCount;
    m_displayPosition = row;
  }
  return m_selectedCount;
}

void CGameList::BuildDisplayOrder() {
  m_display.resize(m_entries.size());
  std::iota(m_display.begin(), m_display.end(), 0u);
  m_displayBuilt = true;
}

void CGameList::Shuffle() { ShuffleWithSeed(static_cast<unsigned>(std::time(nullptr))); }

void CGameList::ShuffleWithSeed(unsigned seed) {
  std::srand(seed);
  const size_t count = m_display.size();
  for (size_t i = 0; i < count; ++i) {
    // An empty order never reaches this line, which would otherwise divide by zero.
    const size_t r = static_cast<size_t>(std::rand()) % count;
    std::swap(m_display[i], m_display[r]);
  }
}

int CGameList::NextInDisplayOrder() {
  const int next = m_displayPosition + 1;
  // At the end the position stays on the last row, so further calls keep returning -1.
  if (next < 0 || next >= DisplayCount()) return -1;
  m_displayPosition = next;
  m_currentNumber = static_cast<int>(m_display[next]);
  return m_currentNumber;
}

bool CGameList::SortDisplayOrder(int columnId, int direction) {
  if (columnId == kColumnOpening || columnId < 0 || columnId >= kColumnIdCount) return false;
  // An existing order is kept as the starting point: sorting by White and then by Date leaves
  // games of one date ordered by White.
  if (!m_displayBuilt) BuildDisplayOrder();
  static constexpr int kFieldOfColumn[kColumnIdCount] = {
      -1, kFieldEvent, kFieldSite, kFieldDate, kFieldRound, kFieldWhite, kFieldBlack,
      kFieldResult, kFieldEco, kFieldPlyCount, kFieldFile, kFieldOpening};
  const int field = kFieldOfColumn[columnId];
  // One key per pool text (its integer value or its rank in case-blind
  // order), so that millions of entries sort by integer comparisons.
  std::vector<long long> key;
  if (field >= 0) {
    const uint32_t texts = m_pool.NextIndex();
    key.resize(texts);
    if (columnId == kColumnRound || columnId == kColumnPlyCount) {
      // Compared as numbers, so round 10 comes after round 2.
      for (uint32_t i = 0; i < texts; ++i) key[i] = ReadLeadingInteger(m_pool.Text(i), LLONG_MIN, LLONG_MAX, kCSpaces);
    } else {
      auto text = [&](uint32_t i) {
        return (field == kFieldFile && i == 0) ? std::string_view(m_path) : m_pool.Text(i);
      };
      std::vector<uint32_t> order(texts);
      std::iota(order.begin(), order.end(), 0u);
      std::stable_sort(order.begin(), order.end(),
                       [&](uint32_t a, uint32_t b) { return CompareNoCase(text(a), text(b)) < 0; });
      long long rank = 0;
      for (uint32_t i = 0; i < texts; ++i) {
        // Texts that differ only in case share a rank: "Adams", "ADAMS", "Byrne" get 0, 0, 1.
        if (i > 0 && CompareNoCase(text(order[i - 1]), text(order[i])) != 0) ++rank;
        key[order[i]] = rank;
      }
    }
  }
  auto keyOf = [&](uint32_t entry) -> long long {
    return field < 0 ? static_cast<long long>(entry) : key[m_entries[entry].TextIndex(field)];
  };
  // Each row's key is looked up once, in display order, and the pairs of
  // key and position are sorted: the entries are not visited again during
  // the sort, and the position keeps equal keys in their order.
  std::vector<std::pair<long long, uint32_t>> keyed(m_display.size());
  for (size_t i = 0; i < m_display.size(); ++i) {
    const long long value = keyOf(m_display[i]);
    // Negating the smallest value would overflow, so it becomes the largest.
    const long long reversed = value == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -value;
    // Descending order negates the key instead of reversing the result, so ties keep their order.
    // Keys 1, 2, 1 become (-1,0), (-2,1), (-1,2), which sort to positions 1, 0, 2.
    keyed[i] = {direction >= 0 ? value : reversed, static_cast<uint32_t>(i)};
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<uint32_t> sorted(m_display.size());
  for (size_t i = 0; i < keyed.size(); ++i) sorted[i] = m_display[keyed[i].second];
  m_display.swap(sorted);
  // The old position refers to a row of the previous order, so stepping starts over.
  m_currentNumber = -1;
  m_displayPosition = -1;
  return true;
}

void CGameList::SetColumns(const CGameListColumns& columns) {
  m_columns.Clear();
  for (int i = 0; i < columns.Count() && columns.Id(i) >= 0; ++i) m_columns.AddPair(columns.Id(i), columns.Width(i));
}

size_t CGameList::EntryMemoryBytes() const {
  // Counts capacity, not size, so reserved but unused room is included.
  return m_entries.CapacityBytes() + m_display.capacity() * sizeof(uint32_t);
}

}  // namespace tarvolen
