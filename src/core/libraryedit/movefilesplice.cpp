/*
 * Makes a changed library's move file by parsing one game and copying the rest. The new game is
 * read first, so a failed open or seek leaves result untouched; then the old entries are walked in
 * order, and the new game takes the replaced one's number or goes in last.
 */
#include "libraryedit/movefilesplice.h"

#include <cstdint>
#include <limits>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "libraryedit/librarysplice.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "positions/movefile.h"
#include "positions/movefilebuilder.h"

namespace tarvolen {

bool CMoveFileSplice::Apply(const CMoveFile& old, const CLibrarySplice& splice, const std::string& newLibraryPath,
                            CMoveFile& result) {
  constexpr int64_t kLargest = std::numeric_limits<uint32_t>::max();
  if (splice.m_gameOffset > kLargest) return false;
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(newLibraryPath) || !tokenizer.Seek(static_cast<uint64_t>(splice.m_gameOffset))) return false;
  CGameHeader header;
  CGameRecord record;
  CPgnReader reader(header, record);
  reader.ReadGame(tokenizer);

  result = CMoveFile();
  const uint32_t gameOffset = static_cast<uint32_t>(splice.m_gameOffset);
  for (int number = 0; number < old.GameCount(); ++number) {
    if (number == splice.m_game) {
      CMoveFileBuilder::AddGame(result, gameOffset, header, record);
      continue;
    }
    int64_t offset = old.Game(number).m_libraryOffset;
    // Only games at or past the replaced bytes move: with [100, 300) replaced by 250 bytes,
    // Shift() is 50 and offset 300 becomes 350.
    if (offset >= splice.m_end) offset += splice.Shift();
    if (offset < 0 || offset > kLargest) return false;
    result.AddGameFrom(old, number, static_cast<uint32_t>(offset));
  }
  if (splice.m_game < 0) CMoveFileBuilder::AddGame(result, gameOffset, header, record);
  return true;
}

}  // namespace tarvolen
