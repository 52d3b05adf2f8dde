/*
 * Runs one save from start to end: checks the library, lists its games, builds the new text,
 * writes and commits the new file, then brings the index and the move file up to date. Run drives
 * the steps and leaves the old list, the splice, the new game and the new list in members, which
 * ApplyToList and the accessors use afterwards. The commit divides the work: before it a refusal
 * or cancel leaves the library's bytes as they were, after it cancel is no longer looked at and a
 * failed index or move file write is only recorded.
 */
#include "libraryedit/librarysavejob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/progressbar.h"
#include "library/progressstretch.h"
#include "libraryedit/libraryeditstrings.h"
#include "libraryedit/libraryrewrite.h"
#include "libraryedit/movefilesplice.h"
#include "positions/movefile.h"

namespace tarvolen {
namespace {

bool ReadBytes(const std::string& path, int64_t from, int64_t to, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.resize(static_cast<size_t>(std::max<int64_t>(0, to - from)));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, from + static_cast<int64_t>(done));
    if (got <= 0) {
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    done += static_cast<size_t>(got);
  }
  ::close(fd);
  bytes.resize(done);
  return done == static_cast<size_t>(std::max<int64_t>(0, to - from));
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the bytes end their last line with CR LF.
bool EndsLinesWithCrLf(const std::string& bytes) {
  const size_t lineEnd = bytes.rfind('\n');
  return lineEnd != std::string::npos && lineEnd > 0 && bytes[lineEnd - 1] == '\r';
}

// The game's text without its closing line ends, in the library's line ends.
std::string GameInLibraryLines(const std::string& game, bool crLf) {
  size_t length = game.size();
  while (length > 0 && IsWhite(game[length - 1])) --length;
  std::string text;
  text.reserve(length + length / 16);
  for (size_t i = 0; i < length; ++i) {
    // A line end that already has its CR gets no second one: a bare LF becomes CR LF, and CR LF
    // stays.
    if (crLf && game[i] == '\n' && (i == 0 || game[i - 1] != '\r')) text += '\r';
    text += game[i];
  }
  return text;
}

// Some byte other than white space in the first part of the file.
bool HoldsText(const std::string& path, int64_t size) {
  std::string head;
  ReadBytes(path, 0, std::min<int64_t>(size, 65536), head);
  return std::any_of(head.begin(), head.end(), [](char c) { return !IsWhite(c); });
}

// An index counts as current only while it is newer than its library by
// whole seconds; written in the library's own second it is moved on to the
// next one.
void MakeNewerThan(const std::string& indexPath, const CFileState& library) {
  struct stat status {};
  if (::stat(indexPath.c_str(), &status) != 0) return;
  // The division drops the nanoseconds: a library at 5.7 s and its index at 5.9 s both lie in
  // second 5, so the index is moved to 6.0.
  const int64_t librarySecond = library.m_modified / 1000000000 - (library.m_modified < 0 ? 1 : 0);
  if (status.st_mtim.tv_sec > librarySecond) return;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(librarySecond + 1);
  times[1].tv_nsec = 0;
  ::utimensat(AT_FDCWD, indexPath.c_str(), times, 0);
}

}  // namespace

CLibrarySaveJob::CLibrarySaveJob(EKind kind, std::string libraryPath, std::string indexPath, std::string gameText)
    : m_kind(kind), m_libraryPath(std::move(libraryPath)), m_indexPath(std::move(indexPath)), m_gameText(std::move(gameText)) {}

CLibrarySaveJob::EResult CLibrarySaveJob::Refuse(EResult result, int error) {
  m_error = error;
  return m_result = result;
}

std::string CLibrarySaveJob::Message() const {
  switch (m_result) {
    case kChanged: return std::string(kMsgLibraryChanged) + "\n" + m_libraryPath;
    case kGameMissing: return std::string(kMsgGameMissing) + "\n" + m_libraryPath;
    case kReadOnly: return std::string(kMsgLibraryReadOnly) + "\n" + m_libraryPath;
    case kNotLibrary: return std::string(kMsgNotALibrary) + "\n" + m_libraryPath;
    case kFailed: return std::string(kMsgSaveFailed) + "\n" + m_libraryPath + ": " + std::strerror(m_error ? m_error : EIO);
    default: return std::string();
  }
}

bool CLibrarySaveJob::ReadList(const CFileState& state, const std::atomic<bool>& cancel, CProgressBar* bar) {
  m_oldList.SetPath(m_libraryPath);
  m_oldList.SetIndexPath(m_indexPath);
  if (CLibraryOpen::IndexIsCurrent(m_libraryPath, m_indexPath) &&
      CIndexFile::ReadIndex(m_oldList, cancel, state.m_size) == CIndexFile::kReadOk)
    return true;
  if (cancel.load()) return false;
  // Whatever a failed index read put into the list goes before the scan fills it.
  m_oldList.Clear();
  CLibScanner scanner;
  scanner.SetPath(m_libraryPath);
  if (scanner.Scan(m_oldList, cancel, bar) != CLibScanner::kOk) {
    m_error = scanner.ErrorNumber();
    return false;
  }
  return !cancel.load();
}

std::string CLibrarySaveJob::SplicedText(int64_t begin, int64_t end, int64_t size, int64_t& gameStart) {
  if (m_kind == kAppend) {
    std::string tail;
    ReadBytes(m_libraryPath, std::max<int64_t>(0, size - 4096), size, tail);
    const bool crLf = EndsLinesWithCrLf(tail);
    const std::string lineEnd = crLf ? "\r\n" : "\n";
    // One empty line between the last game and the new one.
    std::string before;
    if (!tail.empty()) {
      const bool endsLine = tail.back() == '\n';
      const std::string emptyLine = lineEnd + lineEnd;
      const bool endsEmptyLine = tail.size() >= emptyLine.size() &&
                                 tail.compare(tail.size() - emptyLine.size(), emptyLine.size(), emptyLine) == 0;
      // With LF line ends, a library ending in "1-0" gets two of them before the game, one ending
      // in "1-0" and LF gets one, and one ending in an empty line gets none. For a size of 1000,
      // gameStart is then 1002, 1001 or 1000.
      if (!endsEmptyLine) before = endsLine ? lineEnd : emptyLine;
    }
    gameStart = size + static_cast<int64_t>(before.size());
    return before + GameInLibraryLines(m_gameText, crLf) + lineEnd;
  }
  // In place of a game: its white space up to the next game stays.
  std::string old;
  ReadBytes(m_libraryPath, begin, end, old);
  const bool crLf = EndsLinesWithCrLf(old);
  size_t kept = old.size();
  while (kept > 0 && IsWhite(old[kept - 1])) --kept;
  std::string after = old.substr(kept);
  if (after.find('\n') == std::string::npos) {
    const std::string lineEnd = crLf ? "\r\n" : "\n";
    // Without a line end the next game would join this one's last line. Before another game two
    // are written, which leaves an empty line between them; at the end of the file one is enough.
    after = end == size ? lineEnd : lineEnd + lineEnd;
  }
  gameStart = begin;
  return GameInLibraryLines(m_gameText, crLf) + after;
}

CLibrarySaveJob::EResult CLibrarySaveJob::Run(const std::atomic<bool>& cancel, CProgressBar* bar) {
  CFileState state;
  const bool exists = CFileState::Of(m_libraryPath, state);
  m_oldState = state;
  struct stat status {};
  if (!exists && ::stat(m_libraryPath.c_str(), &status) == 0) return Refuse(kNotLibrary);
  if (!exists && m_kind == kReplace) return Refuse(kGameMissing);
  if (m_expected.Known() && !(state == m_expected)) return Refuse(kChanged);
  // Read-only as the Save guard marks it (no write permission for anyone),
  // or not writable by this user.
  if (exists && (::stat(m_libraryPath.c_str(), &status) != 0 || (status.st_mode & 0222) == 0 ||
                 ::access(m_libraryPath.c_str(), W_OK) != 0))
    return Refuse(kReadOnly, EACCES);
  if (exists && CIndexFile::IsIndexFile(m_libraryPath)) return Refuse(kNotLibrary);

  CProgressStretch readBar(bar, 0, 20);
  if (exists && !ReadList(state, cancel, &readBar)) {
    if (cancel.load()) return m_result = kCancelled;
    return Refuse(kFailed, m_error);
  }
  // An empty file, or one of white space only, passes as a library without games. Text in its
  // first 65536 bytes with no game found means some other kind of file.
  if (exists && m_oldList.Count() == 0 && HoldsText(m_libraryPath, state.m_size)) return Refuse(kNotLibrary);

  const int64_t size = exists ? state.m_size : 0;
  int64_t begin = size, end = size;
  int game = -1;
  if (m_kind == kReplace) {
    // Finds the first entry whose offset is not below the wanted one, which needs a list in offset
    // order. With games at 0, 500 and 900 and 500 wanted, it stops at entry 1, and bytes 500 to
    // 900 are replaced; 600 would stop at entry 2 and be refused as missing.
    int low = 0, high = m_oldList.Count();
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (m_oldList.Entry(middle).Offset() < m_gameOffset) low = middle + 1; else high = middle;
    }
    if (low >= m_oldList.Count() || m_oldList.Entry(low).Offset() != m_gameOffset) return Refuse(kGameMissing);
    game = low;
    begin = m_gameOffset;
    end = game + 1 < m_oldList.Count() ? m_oldList.Entry(game + 1).Offset() : size;
  }
  int64_t gameStart = 0;
  const std::string text = SplicedText(begin, end, size, gameStart);
  m_splice.m_game = game;
  m_splice.m_begin = begin;
  m_splice.m_end = end;
  m_splice.m_newLength = static_cast<int64_t>(text.size());
  m_splice.m_gameOffset = gameStart;

  const std::string movePath = CMoveFile::MoveFilePathFor(m_libraryPath);
  CMoveFile oldMoves;
  // The splice goes by game number, so the old move file is of use only when it holds as many
  // games as the old list.
  const bool movesCurrent = exists && oldMoves.Read(movePath, m_libraryPath) == CMoveFile::kReadOk &&
                            oldMoves.GameCount() == m_oldList.Count();

  CLibraryRewrite rewrite(m_libraryPath);
  CProgressStretch writeBar(bar, 20, 100);
  int error = rewrite.Write(begin, end, text, cancel, &writeBar);
  if (error == ECANCELED) return m_result = kCancelled;
  if (error != 0) return Refuse(error == EACCES || error == EROFS ? kReadOnly : kFailed, error);

  // The tags of the new game as a scan of it finds them.
  m_newGame.SetPath(m_libraryPath);
  CLibScanner scanner;
  scanner.SetPath(m_libraryPath);
  // The line ends put before the game are skipped: for an append that needed two with LF, the scan
  // starts at byte 2 of the text.
  scanner.ScanText(m_newGame, std::string_view(text).substr(static_cast<size_t>(gameStart - begin)));
  CMoveFile newMoves;
  // Done before Commit, which empties NewFilePath() and would leave Apply without its path.
  const bool movesSpliced = movesCurrent && m_newGame.Count() == 1 &&
                            CMoveFileSplice::Apply(oldMoves, m_splice, rewrite.NewFilePath(), newMoves);

  // The old index must not pass for the new library's, which it would when
  // both fell in one second and the new one could not be written.
  const bool indexIsOurs = CIndexFile::IsIndexFile(m_indexPath);
  // A file of another kind at the index path is neither removed here nor written over later.
  const bool indexIsForeign = !indexIsOurs && ::access(m_indexPath.c_str(), F_OK) == 0;
  if (cancel.load()) return m_result = kCancelled;
  if (indexIsOurs) ::unlink(m_indexPath.c_str());
  // The state taken at the start of Run is expected, not the caller's, so a change during the copy
  // is refused even when any state was allowed. A library that did not exist must still be
  // missing.
  error = rewrite.Commit(exists ? state : CFileState());
  if (error == ESTALE) return Refuse(kChanged);
  if (error != 0) return Refuse(kFailed, error);
  CFileState::Of(m_libraryPath, m_newState);
  // Set only after the commit, so GameOffset() keeps the old place when the save was refused.
  m_gameOffset = gameStart;

  m_newList.SetPath(m_libraryPath);
  m_newList.SetIndexPath(m_indexPath);
  if (m_newGame.Count() == 1) {
    std::map<int, CGameList> reordered;
    // With the replaced game gone, these games are now the first to use some of its tag texts. The
    // old list's indexes no longer tell in which order such a game brings its tags, so it is read
    // again at its new place.
    for (const int number : m_splice.EntriesOrderedByReplacedGame(m_oldList)) {
      CGameList& own = reordered[number];
      own.SetPath(m_libraryPath);
      scanner.ProbeFrom(m_oldList.Entry(number).Offset() + m_splice.Shift(), own);
    }
    m_splice.BuildList(m_oldList, m_newGame, m_newList, reordered);
  } else {
    // Not one game as the scan sees it: the library is scanned whole.
    const std::atomic<bool> go(false);
    scanner.Scan(m_newList, go);
  }
  if (!indexIsForeign && m_newList.Count() > 1) {
    const std::atomic<bool> go(false);
    m_indexError = CIndexFile::WriteIndex(m_newList, go);
    if (m_indexError == 0) MakeNewerThan(m_indexPath, m_newState);
  }

  if (movesSpliced) {
    // Taken only now, because the move file has to name the state of the library after the rename.
    CMoveFile::SLibraryState library;
    if (CMoveFile::LibraryStateOf(m_libraryPath, library)) {
      newMoves.SetLibrary(library);
      m_moveFileError = newMoves.Write(movePath);
    }
  }
  if (bar) bar->SetPosition(100);
  return m_result = kDone;
}

bool CLibrarySaveJob::ApplyToList(CGameList& list) const {
  if (m_result != kDone) return false;
  // A list with as many games as the old one is patched in place; another becomes a copy of the
  // new list. The copy is also made when the text did not scan as exactly one game, since the
  // splice then has no single entry to put in.
  if (m_newGame.Count() == 1 && list.Count() == m_oldList.Count()) {
    m_splice.ApplyTo(list, m_newGame);
  } else {
    list.Clear();
    for (int number = 0; number < m_newList.Count(); ++number) list.CopyEntryFrom(m_newList, number);
  }
  return true;
}

}  // namespace tarvolen
