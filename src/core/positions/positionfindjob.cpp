#include "positions/positionfindjob.h"

#include <thread>

#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "positions/movefile.h"
#include "positions/movefilestore.h"
#include "positions/positionsearch.h"

namespace tarvolen {

namespace {

// The search's share of the bar, after reading the list and the moves.
constexpr int kSearchStart = 50;

}  // namespace

CPositionFindJob::CPositionFindJob(std::string libraryPath, const CPositionKey& target)
    : m_libraryPath(std::move(libraryPath)), m_target(target), m_result(std::make_unique<CGameList>()) {}

CPositionFindJob::~CPositionFindJob() = default;

CPositionFindJob::EResult CPositionFindJob::Run(const std::atomic<bool>& cancel, CProgressBar* bar) {
  CGameList library;
  library.SetPath(m_libraryPath);
  library.SetIndexPath(CLibraryOpen::IndexPathFor(m_libraryPath));
  CMoveFile::SLibraryState state;
  if (!CMoveFile::LibraryStateOf(m_libraryPath, state)) return kCannotOpen;
  const std::atomic<bool> go(false);
  if (!CLibraryOpen::IndexIsCurrent(m_libraryPath, library.IndexPath()) ||
      CIndexFile::ReadIndex(library, go, state.m_size) != CIndexFile::kReadOk) {
    library.TruncateEntries(0);
    CLibScanner scanner;
    scanner.SetPath(m_libraryPath);
    if (scanner.Scan(library, cancel) != CLibScanner::kOk) return kCannotOpen;
  }
  if (cancel.load()) return kCancelled;
  if (library.Count() == 0) return kNoGames;

  CMoveFile moves;
  switch (CMoveFileStore::Load(m_libraryPath, &library, moves, cancel, bar)) {
    case CMoveFileStore::kOk:
      break;
    case CMoveFileStore::kCancelled:
      return kCancelled;
    case CMoveFileStore::kNoGames:
      return kNoGames;
    default:
      return kCannotOpen;
  }
  if (bar) bar->SetPosition(kSearchStart);
  std::atomic<int> done(0);
  std::vector<CPositionMatch> matches;
  std::thread search([&] { matches = CPositionSearch::Find(moves, m_target, cancel, &done); });
  const int count = moves.GameCount();
  while (bar && done.load() < count && !cancel.load()) {
    bar->SetPosition(kSearchStart + static_cast<int>(int64_t{done.load()} * (100 - kSearchStart) / count));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  search.join();
  if (cancel.load()) return kCancelled;
  m_searched = count;
  for (const CPositionMatch& match : matches) {
    // The move file and the list were made from the same library; a game
    // number beyond the list would mean it changed in between.
    if (match.m_game >= library.Count()) break;
    m_result->CopyEntryFrom(library, match.m_game);
    m_plies.push_back(match.m_ply);
  }
  return kFound;
}

}  // namespace tarvolen
