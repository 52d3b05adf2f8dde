/*
 * Loads one game of a PGN file, chosen by its number. A game list turns the number into an offset;
 * it comes from the index when that is current and readable, otherwise from a scan of the file.
 * The offset goes into the header, and the reader loads the game from there.
 */
#include "numberedgame.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "library/entryline.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
#include "library/openrefusal.h"
#include "pgn/gameheader.h"

bool ReadNumberedGame(const char* command, const std::string& path, long long game,
                      tarvolen::CGameHeader& header, tarvolen::CGameRecord& record) {
  using namespace tarvolen;
  const std::string shown = EscapeControls(path);
  if (const int error = LibraryFileError(path)) {
    std::fprintf(stderr, "tarvolen-cli %s: cannot open %s: %s\n", command, shown.c_str(),
                 CannotOpenReason(error).c_str());
    return false;
  }
  CGameList list;
  list.SetPath(path);
  list.SetIndexPath(CLibraryOpen::IndexPathFor(path));
  const std::atomic<bool> go(false);
  int64_t librarySize = 0;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) librarySize = status.st_size;
  const bool fromIndex = CLibraryOpen::IndexIsCurrent(path, list.IndexPath()) &&
                         CIndexFile::ReadIndex(list, go, librarySize) == CIndexFile::kReadOk;
  if (!fromIndex) {
    // An index read that failed may have left entries behind; without this the scanned games could
    // follow them and get wrong numbers.
    list.TruncateEntries(0);
    CLibScanner scanner;
    scanner.SetPath(path);
    if (scanner.Scan(list, go) != CLibScanner::kOk) {
      std::fprintf(stderr, "tarvolen-cli %s: cannot open %s: %s\n", command, shown.c_str(),
                   CannotOpenReason(LibraryFileError(path)).c_str());
      return false;
    }
  }
  if (list.Count() == 0) {
    std::fprintf(stderr, "tarvolen-cli %s: %s: %s\n", command, shown.c_str(), kMsgNoGamesRecognized);
    return false;
  }
  // With 3 games the last number is 2, and 3 is refused. Only the upper end is checked, so callers
  // must pass 0 or more; the casts to int below rely on this range.
  if (game >= list.Count()) {
    std::fprintf(stderr, "tarvolen-cli %s: %s has %d game%s; there is no game %lld\n", command, shown.c_str(),
                 list.Count(), list.Count() == 1 ? "" : "s", game);
    return false;
  }
  // The reader is given only the path, so the offset must be in the header before it loads.
  header.SetStartOffset(static_cast<uint64_t>(list.Entry(static_cast<int>(game)).Offset()));
  const CGameLoadResult loaded = CPgnReader(header, record).LoadGameFromFile(path);
  if (!loaded.WasRead()) {
    std::fprintf(stderr, "tarvolen-cli %s: cannot open %s: %s\n", command, shown.c_str(), loaded.Reason().c_str());
    return false;
  }
  return true;
}
