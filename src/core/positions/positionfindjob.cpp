/*
 * Searches one library, or every library under a folder, for a position and gathers the matching
 * games in one list. Run decides between the two and calls SearchLibrary for each file. That gets
 * the game list from the index or a scan, has CMoveFileStore supply the moves, and searches them
 * on a second thread while this one reports progress. Matches and counts add up across libraries
 * in the members.
 */
#include "positions/positionfindjob.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "library/folderentries.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/openrefusal.h"
#include "positions/movefile.h"
#include "positions/movefilestore.h"
#include "positions/positionsearch.h"

namespace tarvolen {

namespace {

// The search's share of one library's part of the bar, after reading the
// list and the moves.
constexpr int kSearchStart = 50;

// One library's part of the whole bar.
class CPartBar : public CProgressBar {
 public:
  CPartBar(CProgressBar* whole, int first, int width) : m_whole(whole), m_first(first), m_width(width) {}
  void SetPosition(int position) override {
    // Of 3 libraries the second has first 33 and width 33, so its 50 shows as 33 + 16 = 49. With
    // more than 100 libraries the width is 0 and the bar moves only from one library to the next.
    if (m_whole) m_whole->SetPosition(m_first + position * m_width / 100);
  }

 private:
  CProgressBar* m_whole;
  int m_first;
  int m_width;
};

void CollectLibraries(const std::string& folder, std::vector<std::string>& found) {
  for (const CFolderEntry& entry : FolderEntries(folder + "/")) {
    if (entry.kind == CFolderEntry::kLibrary) {
      found.push_back(entry.path);
    } else if (entry.kind == CFolderEntry::kFolder) {
      CollectLibraries(entry.path, found);
    }
  }
}

}  // namespace

CPositionFindJob::CPositionFindJob(std::string path, const CPositionKey& target)
    : m_path(std::move(path)), m_target(target), m_result(std::make_unique<CGameList>()) {}

CPositionFindJob::~CPositionFindJob() = default;

std::vector<std::string> CPositionFindJob::LibrariesIn(const std::string& folder) {
  std::vector<std::string> found;
  // Trailing slashes go because CollectLibraries adds its own: "/games//" becomes "/games". A lone
  // "/" is kept.
  std::string start = folder;
  while (start.size() > 1 && start.back() == '/') start.pop_back();
  CollectLibraries(start, found);
  return found;
}

CPositionFindJob::EResult CPositionFindJob::Run(const std::atomic<bool>& cancel, CProgressBar* bar) {
  const auto started = std::chrono::steady_clock::now();
  std::error_code error;
  // The error overload does not throw; a path that cannot be examined counts as a file, and
  // SearchLibrary then reports on it.
  const bool folder = std::filesystem::is_directory(m_path, error);
  EResult result = kNoGames;
  if (!folder) {
    result = SearchLibrary(m_path, cancel, bar);
  } else {
    // In a folder, a file that cannot be read or holds no games is passed
    // over, as Find Games does.
    const std::vector<std::string> libraries = LibrariesIn(m_path);
    const int count = static_cast<int>(libraries.size());
    for (int i = 0; i < count && result != kCancelled; ++i) {
      CPartBar part(bar, i * 100 / count, 100 / count);
      const EResult one = SearchLibrary(libraries[static_cast<size_t>(i)], cancel, &part);
      // One searched library is enough for kFound, which a later unreadable or empty one does not
      // undo. Cancelling replaces it and ends the loop.
      if (one == kFound || one == kCancelled) result = one;
    }
    m_error = 0;
  }
  m_elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                    .count();
  return result;
}

CPositionFindJob::EResult CPositionFindJob::SearchLibrary(const std::string& path, const std::atomic<bool>& cancel,
                                                          CProgressBar* bar) {
  if (const int error = LibraryFileError(path)) {
    m_error = error;
    return kCannotOpen;
  }
  CGameList library;
  library.SetPath(path);
  library.SetIndexPath(CLibraryOpen::IndexPathFor(path));
  CMoveFile::SLibraryState state;
  if (!CMoveFile::LibraryStateOf(path, state)) {
    m_error = ENOENT;
    return kCannotOpen;
  }
  const std::atomic<bool> go(false);
  if (!CLibraryOpen::IndexIsCurrent(path, library.IndexPath()) ||
      CIndexFile::ReadIndex(library, go, state.m_size) != CIndexFile::kReadOk) {
    // A failed index read may have left entries, which the scan must not add to.
    library.TruncateEntries(0);
    CLibScanner scanner;
    scanner.SetPath(path);
    if (scanner.Scan(library, cancel) != CLibScanner::kOk) {
      m_error = LibraryFileError(path);
      return cancel.load() ? kCancelled : kCannotOpen;
    }
  }
  if (cancel.load()) return kCancelled;
  if (library.Count() == 0) return kNoGames;
  // As when the library is opened: its games are saved elsewhere, never
  // back into it one by one.
  CLibraryOpen::MarkLibrary(library);

  CMoveFile moves;
  // The list is handed over so that Load need not find or scan one again, and so that a newly
  // built file numbers its games as library does.
  switch (CMoveFileStore::Load(path, &library, moves, cancel, bar)) {
    case CMoveFileStore::kOk:
      break;
    case CMoveFileStore::kCancelled:
      return kCancelled;
    case CMoveFileStore::kNoGames:
      return kNoGames;
    default:
      m_error = LibraryFileError(path);
      // Keeps kCannotOpen from coming with error 0 when the library file itself shows no fault.
      if (m_error == 0) m_error = EIO;
      return kCannotOpen;
  }
  if (bar) bar->SetPosition(kSearchStart);
  std::atomic<int> done(0);
  CPositionMatches matches;
  // The thread writes matches and reads moves by reference, so neither may be touched or go out of
  // scope before join; only done is shared while it runs.
  std::thread search([&] { matches = CPositionSearch::Find(moves, m_target, cancel, &done); });
  const int count = moves.GameCount();
  while (bar && done.load() < count && !cancel.load()) {
    // With 200 of 400 games done this gives 50 + 200 * 50 / 400 = 75. A count of 0 never gets
    // here, as the loop condition fails first.
    bar->SetPosition(kSearchStart + static_cast<int>(int64_t{done.load()} * (100 - kSearchStart) / count));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  search.join();
  // A cancelled search may have stopped early, so its matches are dropped and the library is not
  // counted.
  if (cancel.load()) return kCancelled;
  m_searched += count;
  ++m_libraries;
  for (const CPositionMatch& match : matches) {
    // The move file and the list were made from the same library; a game
    // that is not where the list has it means the library changed between.
    if (match.m_game >= library.Count() ||
        static_cast<uint32_t>(library.Entry(match.m_game).Offset()) != moves.Game(match.m_game).m_libraryOffset) {
      break;
    }
    m_result->CopyEntryFrom(library, match.m_game);
    // Added together with the game, so that each ply stays in step with its game in m_result.
    m_plies.push_back(match.m_ply);
  }
  // Says that the library was searched, even when no game matched.
  return kFound;
}

}  // namespace tarvolen
