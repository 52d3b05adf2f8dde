/*
 * Returns a library's move file, reading the stored one if it fits and otherwise building and
 * writing a new one. A build needs a game list, which comes from the caller, from a current index
 * or, failing both, from a tag scan.
 */
#include "positions/movefilestore.h"


#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/progressstretch.h"
#include "positions/movefile.h"
#include "positions/movefilebuilder.h"

namespace tarvolen {
namespace {

// Share of the bar a tag scan takes when it comes before the moves are read.
constexpr int kScanShare = 10;

}  // namespace

CMoveFileStore::EResult CMoveFileStore::Load(const std::string& libraryPath, const CGameList* list, CMoveFile& file,
                                             const std::atomic<bool>& cancel, CProgressBar* bar, int* writeError) {
  if (writeError) *writeError = 0;
  const std::string movePath = CMoveFile::MoveFilePathFor(libraryPath);
  CMoveFile::SLibraryState state;
  if (!CMoveFile::LibraryStateOf(libraryPath, state)) return kCannotOpen;
  // Whatever the reason a file is not accepted, it leads to a rebuild; an accepted file without
  // games is an answer in itself.
  if (file.Read(movePath, libraryPath) == CMoveFile::kReadOk) return file.GameCount() > 0 ? kOk : kNoGames;

  CGameList ownList;
  if (!list) {
    ownList.SetPath(libraryPath);
    ownList.SetIndexPath(CLibraryOpen::IndexPathFor(libraryPath));
    const std::atomic<bool> go(false);
    const bool fromIndex = CLibraryOpen::IndexIsCurrent(libraryPath, ownList.IndexPath()) &&
                           CIndexFile::ReadIndex(ownList, go, state.m_size) == CIndexFile::kReadOk;
    if (!fromIndex) {
      // Drops any entries a failed index read left, so that the scan starts from an empty list.
      ownList.TruncateEntries(0);
      CLibScanner scanner;
      scanner.SetPath(libraryPath);
      // The scan is the first tenth of the bar, the moves the rest.
      CProgressStretch scanBar(bar, 0, kScanShare);
      if (scanner.Scan(ownList, cancel, bar ? &scanBar : nullptr) != CLibScanner::kOk) return kCannotOpen;
      if (cancel.load()) return kCancelled;
    }
    list = &ownList;
  }
  if (list->Count() == 0) return kNoGames;
  // A list from the index also starts at 10, though no scan filled the part before it.
  CProgressStretch buildBar(bar, list == &ownList ? kScanShare : 0, 100);
  if (!CMoveFileBuilder::Build(libraryPath, *list, file, cancel, bar ? &buildBar : nullptr)) return cancel.load() ? kCancelled : kCannotOpen;
  // A failed write is only reported: the moves are in memory and the result stays kOk.
  const int error = file.Write(movePath);
  if (writeError) *writeError = error;
  return kOk;
}

}  // namespace tarvolen
