#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/entryrange.h"
#include "library/entrystore.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistentry.h"
#include "library/textpool.h"

namespace tarvolen {

class CGameHeader;

// The games of a library, a find result or a saved query: one entry per game
// with its byte offset, its file and ten tag values, the texts pooled so that
// repeated names are stored once. Entries are named by their number; the
// list keeps no cursor, so any number of readers may walk it (see Entries).
//
// A list is used by one thread at a time: a worker that scans into it or
// reads it owns it until it reports.
class CGameList {
 public:
  explicit CGameList(bool solitaire = false);

  // Empties pool, entries and display order; the numbers and flags stay.
  void Clear();

  uint32_t Intern(std::string_view text) { return m_pool.Intern(text); }
  uint32_t NextPoolIndex() const { return m_pool.NextIndex(); }
  std::string_view PoolText(uint32_t index) const { return m_pool.Text(index); }
  CTextPool& Pool() { return m_pool; }

  // Appends an entry; returns its number.
  int AddEntry();
  int Count() const { return static_cast<int>(m_entries.size()); }
  // A handle on the entry, good while the list neither grows nor shrinks.
  CGameListEntryView Entry(int number) const { return m_entries[number]; }
  CGameListEntry Entry(int number) { return m_entries[number]; }
  void Reserve(size_t count) { m_entries.Reserve(count); }
  // Drops entries from the given number on (used to undo a failed read).
  void TruncateEntries(int count);

  // Texts of an entry. The list's own path (compared without regard to
  // case) gets file index 0.
  void SetFile(int number, std::string_view file);
  void SetTag(int number, int field, std::string_view value) {
    m_entries[number].SetTextIndex(field, m_pool.Intern(value));
  }
  std::string_view EntryText(int number, int field) const { return m_pool.Text(m_entries[number].TextIndex(field)); }
  std::string_view EntryFile(int number) const;
  // The "Nr" text: the entry number plus one.
  static std::string NumberText(int number) { return std::to_string(number + 1); }
  // The pool index a file name gets in this list (0 for the list's path).
  uint32_t FileIndex(std::string_view file);

  // Appends the other list's entries, their tag indexes (not the file's)
  // mapped to this list's through textIndex, taking over their memory; the
  // other list is left without entries.
  void TakeEntriesOf(CGameList& other, const std::vector<uint32_t>& textIndex);

  // Offset, reserved word and the tags but Opening of an entry. False when
  // the entry has no offset.
  bool CopyHeader(int number, CGameHeader& header) const;
  // Adds a copy of the other list's entry, interning its texts here.
  void CopyEntryFrom(const CGameList& other, int number);
  void MarkAsLibrary(uint16_t flag);

  // Entry numbers in entry order, each walk the caller's own.
  CEntryRange Entries() const { return CEntryRange(m_entries, false); }
  CEntryRange SelectedEntries() const { return CEntryRange(m_entries, true); }

  void ClearSelection();
  // A click on a row of the display order; with control the other
  // selections stay. Returns the selected count.
  int Click(int row, bool control);

  // Display order: references to the entries as the list shows them.
  void BuildDisplayOrder();
  bool HasDisplayOrder() const { return m_displayBuilt; }
  int DisplayCount() const { return static_cast<int>(m_display.size()); }
  int DisplayEntry(int row) const { return static_cast<int>(m_display[row]); }
  // Swaps every position with a random one, the generator seeded from the time.
  void Shuffle();
  void ShuffleWithSeed(unsigned seed);
  // Advances the display position and returns its entry; -1 at the end.
  int NextInDisplayOrder();
  // Sorts the display order by a column; direction 1 ascending, -1
  // descending. The Opening column is not sortable (returns false).
  bool SortDisplayOrder(int columnId, int direction);

  // Columns of the list view, up to the first negative id.
  void SetColumns(const CGameListColumns& columns);
  const CGameListColumns& Columns() const { return m_columns; }

  const std::string& Path() const { return m_path; }
  void SetPath(std::string path) { m_path = std::move(path); }
  const std::string& IndexPath() const { return m_indexPath; }
  void SetIndexPath(std::string path) { m_indexPath = std::move(path); }
  int CurrentNumber() const { return m_currentNumber; }
  void SetCurrentNumber(int number) { m_currentNumber = number; }
  int DisplayPosition() const { return m_displayPosition; }
  void SetDisplayPosition(int position) { m_displayPosition = position; }
  int SelectedCount() const { return m_selectedCount; }
  bool FindResult() const { return m_findResult; }
  void SetFindResult(bool value) { m_findResult = value; }
  int OpenAsMode() const { return m_openAsMode; }
  void SetOpenAsMode(int mode) { m_openAsMode = mode; }
  int LastAdded() const { return m_lastAdded; }
  bool Solitaire() const { return m_solitaire; }
  void SetSolitaire(bool value) { m_solitaire = value; }

  // Bytes held by entries and display order, and by the pool, for figures.
  size_t EntryMemoryBytes() const;
  size_t PoolMemoryBytes() const { return m_pool.MemoryBytes(); }

 private:
  std::string m_path;
  std::string m_indexPath;
  int m_currentNumber = -1;
  int m_displayPosition = -1;
  int m_selectedCount = 0;
  bool m_findResult = false;
  int m_openAsMode = 0;
  int m_lastAdded = 0;
  bool m_solitaire = false;
  CTextPool m_pool;
  CEntryStore m_entries;
  std::vector<uint32_t> m_display;
  bool m_displayBuilt = false;
  CGameListColumns m_columns;
};

}  // namespace tarvolen
