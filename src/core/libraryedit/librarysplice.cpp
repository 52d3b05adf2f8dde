/*
 * Carries a game list across one splice, in which a game was replaced or, with a negative m_game,
 * added at the end. ApplyTo patches a list in place, while BuildList fills another list whose
 * texts are entered in the order a scan would meet them. EntriesOrderedByReplacedGame must be
 * asked first: it names the games to probe again, and the probed entries go to BuildList as
 * reordered.
 */
#include "libraryedit/librarysplice.h"

#include <utility>

#include "library/gamelist.h"

namespace tarvolen {
namespace {

// The tags of an entry go into the other list's pool in the order of their
// indexes in the first: the order in which the scan that made the first
// list met them.
void CopyEntryInScanOrder(const CGameList& from, int number, CGameList& to, int target) {
  const CGameListEntryView source = from.Entry(number);
  std::pair<uint32_t, int> fields[kFieldCount];
  int count = 0;
  for (int field = kFieldEvent; field < kFieldCount; ++field) {
    if (source.TextIndex(field) != 0) fields[count++] = {source.TextIndex(field), field};
  }
  // At most ten: an insertion sort.
  for (int i = 1; i < count; ++i) {
    // Pairs compare by text index first, so tags with indexes 9, 7 and 12 are set in the order 7,
    // 9, 12 and reach the other pool that way.
    for (int j = i; j > 0 && fields[j] < fields[j - 1]; --j) std::swap(fields[j], fields[j - 1]);
  }
  to.SetFile(target, from.EntryFile(number));
  for (int i = 0; i < count; ++i) to.SetTag(target, fields[i].second, from.PoolText(fields[i].first));
}

}  // namespace

void CLibrarySplice::ApplyTo(CGameList& list, const CGameList& newGame) const {
  const int64_t shift = Shift();
  // The offsets move before a new entry is added, as its own offset is final and must not be
  // shifted. With m_end 900 and a shift of 50, 900 becomes 950 and 500 stays.
  for (int number = 0; number < list.Count(); ++number) {
    CGameListEntry entry = list.Entry(number);
    if (number != m_game && entry.Offset() >= m_end) entry.SetOffset(entry.Offset() + shift);
  }
  int target = m_game;
  if (target < 0) {
    target = list.AddEntry();
  } else {
    // Empty tags are not copied, so a tag the new game lacks would otherwise keep the replaced
    // game's text.
    for (int field = 0; field < kFieldCount; ++field) list.Entry(target).SetTextIndex(field, 0);
  }
  list.Entry(target).SetOffset(m_gameOffset);
  CopyEntryInScanOrder(newGame, 0, list, target);
}

std::vector<int> CLibrarySplice::EntriesOrderedByReplacedGame(const CGameList& old) const {
  std::vector<int> entries;
  if (m_game < 0) return entries;
  std::vector<char> seen(old.NextPoolIndex(), 0);
  for (int number = 0; number < m_game; ++number) {
    for (int field = kFieldEvent; field < kFieldCount; ++field) seen[old.Entry(number).TextIndex(field)] = 1;
  }
  std::vector<char> brought(old.NextPoolIndex(), 0);
  int open = 0;
  for (int field = kFieldEvent; field < kFieldCount; ++field) {
    const uint32_t text = old.Entry(m_game).TextIndex(field);
    if (text != 0 && !seen[text] && !brought[text]) {
      brought[text] = 1;
      ++open;
    }
  }
  // Each text counts for the first later game that uses it. If game 3 brought texts 12 and 15,
  // game 5 uses 12 and game 8 uses both, then 5 and 8 are returned and the search ends.
  for (int number = m_game + 1; number < old.Count() && open > 0; ++number) {
    bool uses = false;
    for (int field = kFieldEvent; field < kFieldCount; ++field) {
      const uint32_t text = old.Entry(number).TextIndex(field);
      // Index 0 is never marked as brought, so empty tags do not count as a use.
      if (brought[text]) {
        brought[text] = 0;
        --open;
        uses = true;
      }
    }
    if (uses) entries.push_back(number);
  }
  return entries;
}

void CLibrarySplice::BuildList(const CGameList& old, const CGameList& newGame, CGameList& result,
                               const std::map<int, CGameList>& reordered) const {
  result.Reserve(static_cast<size_t>(old.Count()) + 1);
  const int64_t shift = Shift();
  auto copy = [&result](const CGameList& from, int number, int64_t offset) {
    const int target = result.AddEntry();
    CGameListEntry entry = result.Entry(target);
    entry.SetOffset(offset);
    entry.SetLibraryFlag(from.Entry(number).LibraryFlag());
    entry.SetReserved(from.Entry(number).Reserved());
    CopyEntryInScanOrder(from, number, result, target);
  };
  for (int number = 0; number < old.Count(); ++number) {
    const int64_t offset = old.Entry(number).Offset();
    if (number == m_game) {
      copy(newGame, 0, m_gameOffset);
    } else {
      const auto own = reordered.find(number);
      // When the probe found no game, the old entry's tags serve instead.
      if (own != reordered.end() && own->second.Count() >= 1) {
        copy(own->second, 0, offset >= m_end ? offset + shift : offset);
        // The copy took the flag from the probed list; the old entry's flag replaces it.
        result.Entry(result.Count() - 1).SetLibraryFlag(old.Entry(number).LibraryFlag());
      } else {
        copy(old, number, offset >= m_end ? offset + shift : offset);
      }
    }
  }
  if (m_game < 0) copy(newGame, 0, m_gameOffset);
}

}  // namespace tarvolen
