#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "library/gamelist.h"

namespace tarvolen {


// One game's bytes of a library replaced by a new game's (or a new game
// added at the end), and what that does to the library's game list: the
// games after it move by the change in length, the others keep their
// offsets, and the game takes the tags of its new text.
struct CLibrarySplice {
  int m_game = -1;          // the entry replaced; -1 adds one at the end
  int64_t m_begin = 0;      // the bytes [begin, end) made way for the new ones
  int64_t m_end = 0;
  int64_t m_newLength = 0;  // bytes written in their place
  int64_t m_gameOffset = 0; // where the new game's first tag is

  int64_t Shift() const { return m_newLength - (m_end - m_begin); }

  // Applies the splice to a list of the library as it was; newGame holds
  // the tags of the new game as its only entry. Texts are interned into the
  // list's pool.
  void ApplyTo(CGameList& list, const CGameList& newGame) const;
  // The same into an empty list whose pool holds the texts in the order a
  // scan of the new library meets them, and no text that no entry uses:
  // the index written from it is the one a fresh scan would write.
  // An entry's texts go in in the order of their indexes in the old pool,
  // which is the order the scan met them unless an earlier game brought
  // them: EntriesOrderedByReplacedGame() names the entries where that earlier game
  // was the one replaced, and reordered gives for such entries a list of
  // their own, made by a scan of their game, to take the order from.
  void BuildList(const CGameList& old, const CGameList& newGame, CGameList& result,
                 const std::map<int, CGameList>& reordered = {}) const;
  // The entries after the replaced game that first use a text the replaced
  // game brought into the pool.
  std::vector<int> EntriesOrderedByReplacedGame(const CGameList& old) const;
};

}  // namespace tarvolen
