/*
 * Checks how a library is opened: the state and age of the index beside it, and the sizes of the
 * files, decide whether entries are probed, read, scanned at once or left to a reading job. The
 * road test builds each combination on disk, opens it and, where a job is called for, passes on
 * what the open decided. The job tests run scanning and writing step by step, with a cancel given
 * beforehand, and on a worker thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/readingjob.h"
#include "library_testutil.h"

namespace tarvolen {
namespace {

namespace fs = std::filesystem;
using test::CTempFolder;
using testing::DescribeAll;
using test::ReadFile;
using test::WriteFile;

// The text from the last dot of the whole path is replaced, even when that dot is in a folder
// name. A dot that opens the path does not count, so .pgn gets the extension added.
TEST(LibraryOpen, IndexPath) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/games/lib.pgn", "/games/lib.pxh"},  {"/games/noext", "/games/noext.pxh"},
      {".pgn", ".pgn.pxh"},                   {"/my.games/lib", "/my.pxh"},
      {"/games/a.b.pgn", "/games/a.b.pxh"},
  };
  for (const auto& [path, index] : cases) EXPECT_EQ(CLibraryOpen::IndexPathFor(path), index) << path;
  EXPECT_EQ(CLibraryOpen::IndexPathFor("x.pgn", "idx"), "x.idx");
}

std::string Games(int count, size_t padTo = 0) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "[Event \"E" + std::to_string(i) + "\"]\n[White \"W\"]\n\n1. e4 e5 *\n\n";
  // Fills up with one comment to exactly padTo bytes: three games take 114, so for 10,000 it adds
  // 9,884 letters and two braces. The subtraction is unsigned, so a gap of one byte would wrap
  // around.
  if (text.size() < padTo) text += "{" + std::string(padTo - text.size() - 2, 'p') + "}";
  return text;
}

void SetSeconds(const std::string& path, int seconds) {
  fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
}

// Truncated to whole seconds, then shifted.
void SetSameSecond(const std::string& a, const std::string& b) {
  const auto now = fs::file_time_type::clock::now();
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  // Although b is 800 ms later than a, both fall in one second, which tells a comparison in whole
  // seconds from a finer one.
  fs::last_write_time(a, whole + std::chrono::milliseconds(100));
  fs::last_write_time(b, whole + std::chrono::milliseconds(900));
}

enum EIndexState { kNoIndex, kCurrent, kStale, kSameSecond, kForeign, kDamaged, kBigCurrent };

// The last two fields describe the moment after Open and before any job runs. A pgnSize of 0 means
// no padding.
struct RoadCase {
  const char* name;
  int games;
  size_t pgnSize;
  EIndexState index;
  CLibraryOpen::ERoad road;
  int entriesAfterRoad;
  bool indexWrittenByRoad;
};

void MakeIndex(const std::string& pgn, const std::string& index, EIndexState state) {
  if (state == kNoIndex) return;
  if (state == kForeign) {
    WriteFile(index, "not an index of ours, but long enough to hold a trailer");
    // Dated after the library, so that its content and not its age is what rules it out.
    SetSeconds(index, 100);
    return;
  }
  CGameList list;
  list.SetPath(pgn);
  list.SetIndexPath(index);
  const std::atomic<bool> go(false);
  CLibScanner scanner;
  scanner.SetPath(pgn);
  scanner.Scan(list, go);
  if (state == kBigCurrent) {
    // No entry uses these texts, yet the whole pool is written: at 14 bytes or more each, 80,000
    // of them take over 1,120,000 bytes, past the million the case needs.
    for (int i = 0; i < 80000; ++i) list.Intern("filler text " + std::to_string(i));
  }
  ASSERT_EQ(CIndexFile::WriteIndex(list, go), 0);
  if (state == kDamaged) {
    std::string bytes = ReadFile(index);
    // Byte 20 of the 32-byte trailer is the low byte of the count on a little-endian machine, so 3
    // records become 127.
    bytes[bytes.size() - 12] = 0x7F;  // record count far beyond the file
    WriteFile(index, bytes);
  }
  // Times are set last, because writing the file would move its time to now.
  if (state == kStale) {
    SetSeconds(index, -100);
  } else if (state == kSameSecond) {
    SetSameSecond(pgn, index);
  } else {
    SetSeconds(index, 100);
  }
}

TEST(LibraryOpen, ChoosesTheRoadByIndexStateAndSize) {
  const std::vector<RoadCase> cases = {
      {"no index, one game: the probe's entry", 1, 0, kNoIndex, CLibraryOpen::kRoadProbed, 1, false},
      {"no index, three games: scan job", 3, 0, kNoIndex, CLibraryOpen::kRoadScanJob, 0, false},
      {"current index is read", 3, 0, kCurrent, CLibraryOpen::kRoadIndexRead, 3, false},
      {"current index of a million bytes: read job", 3, 0, kBigCurrent, CLibraryOpen::kRoadIndexReadJob, 0, false},
      {"index of the same second is stale", 3, 0, kSameSecond, CLibraryOpen::kRoadScanned, 3, true},
      {"stale index of 9,999 bytes: scanned and rewritten", 3, 9999, kStale, CLibraryOpen::kRoadScanned, 3, true},
      {"stale index of 10,000 bytes: scan job", 3, 10000, kStale, CLibraryOpen::kRoadScanJob, 0, false},
      {"damaged current index: rebuilt", 3, 0, kDamaged, CLibraryOpen::kRoadScanned, 3, true},
      {"foreign index, three games: scan job", 3, 0, kForeign, CLibraryOpen::kRoadScanJob, 0, false},
      {"foreign index, one game: probed", 1, 0, kForeign, CLibraryOpen::kRoadProbed, 1, false},
  };
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    const std::string pgn = folder.Path("lib.pgn");
    const std::string index = folder.Path("lib.pxh");
    WriteFile(pgn, Games(c.games, c.pgnSize));
    // The cases of 9,999 and 10,000 bytes stand on either side of a limit, so the padding has to
    // be exact.
    ASSERT_TRUE(c.pgnSize == 0 || fs::file_size(pgn) == c.pgnSize);
    MakeIndex(pgn, index, c.index);
    const std::string before = fs::exists(index) ? ReadFile(index) : "";
    const auto timeBefore = fs::exists(index) ? fs::last_write_time(index) : fs::file_time_type();

    CGameList list;
    CLibScanner scanner;
    CLibraryOpen open;
    EXPECT_EQ(open.Open(pgn, list, scanner), c.road);
    EXPECT_EQ(list.Count(), c.entriesAfterRoad);
    EXPECT_EQ(open.IndexNotRecognized(), c.index == kForeign);
    EXPECT_EQ(list.IndexPath(), index);
    // Rewriting the index of an unchanged library can give the same bytes, so the file time is
    // compared too.
    const bool rewritten = fs::exists(index) && (ReadFile(index) != before || fs::last_write_time(index) != timeBefore);
    EXPECT_EQ(rewritten, c.indexWrittenByRoad);
    if (c.games == 1) {
      EXPECT_FALSE(fs::exists(index) && c.index == kNoIndex);
    }

    if (c.road == CLibraryOpen::kRoadScanJob || c.road == CLibraryOpen::kRoadIndexReadJob) {
      CReadingJob job(scanner, list, open.ReadingMode());
      // Carries over the open's decision: a scan job of three games that is allowed to write would
      // replace the index file.
      job.SetWritingAllowed(open.WritingAllowed());
      job.SetLibrarySize(open.LibrarySize());
      EXPECT_TRUE(job.RunToEnd(nullptr));
      EXPECT_EQ(list.Count(), 3);
      // A foreign file is never written over; otherwise a scan leaves an index.
      if (c.index == kForeign) {
        EXPECT_EQ(ReadFile(index), before);
      } else {
        EXPECT_TRUE(CIndexFile::IsIndexFile(index));
      }
    }
    CLibraryOpen::MarkLibrary(list);
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Entry(i).LibraryFlag(), list.Count() > 1 ? 1 : 0);
  }
}

TEST(LibraryOpen, MissingFileTakesNoRoad) {
  CTempFolder folder;
  CGameList list;
  CLibScanner scanner;
  CLibraryOpen open;
  EXPECT_EQ(open.Open(folder.Path("none.pgn"), list, scanner), CLibraryOpen::kRoadFileNotFound);
}

TEST(LibraryReadingJob, WritesOnlyAfterScanningSeveralGamesOfAPgnFile) {
  struct Case {
    const char* file;
    int games;
    bool allowed;
    bool writes;
  };
  // Each refusing case breaks one condition: the extension, the number of games or the permission.
  // The extension matches in capitals too.
  const std::vector<Case> cases = {
      {"lib.pgn", 3, true, true},  {"lib.PGN", 3, true, true},  {"lib.txt", 3, true, false},
      {"lib.pgn", 1, true, false}, {"lib.pgn", 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " games " + std::to_string(c.games) + (c.allowed ? "" : " not allowed"));
    CTempFolder folder;
    const std::string path = folder.Path(c.file);
    WriteFile(path, Games(c.games));
    CGameList list;
    list.SetPath(path);
    list.SetIndexPath(CLibraryOpen::IndexPathFor(path));
    CLibScanner scanner;
    scanner.SetPath(path);
    CReadingJob job(scanner, list, CReadingJob::kModeScan);
    job.SetWritingAllowed(c.allowed);
    EXPECT_EQ(job.StatusText(), path);
    // The first step scans. The switch then decides whether there is a second step, which writes,
    // and the status text changes to the file being written.
    job.RunStep(nullptr);
    EXPECT_EQ(job.SwitchToWriting(), c.writes);
    if (c.writes) {
      EXPECT_EQ(job.StatusText(), list.IndexPath());
      job.RunStep(nullptr);
    }
    EXPECT_EQ(fs::exists(list.IndexPath()), c.writes);
  }
}

TEST(LibraryReadingJob, CancelKeepsTheEntriesFoundAndWritesNothing) {
  CTempFolder folder;
  const std::string path = folder.Path("lib.pgn");
  WriteFile(path, Games(3));
  CGameList list;
  list.SetPath(path);
  list.SetIndexPath(folder.Path("lib.pxh"));
  CLibScanner scanner;
  scanner.SetPath(path);
  CReadingJob job(scanner, list, CReadingJob::kModeScan);
  // Requested before the run, so the job must keep the request and not clear it on starting.
  job.RequestCancel();
  EXPECT_FALSE(job.RunToEnd(nullptr));
  EXPECT_FALSE(fs::exists(list.IndexPath()));
}

// The worker owns the list while it runs; the window thread only cancels.
// Run under ThreadSanitizer this shows the hand-over needs no lock.
TEST(LibraryReadingJob, WorkerThreadScansWritesAndCanBeCancelled) {
  CTempFolder folder;
  const std::string path = folder.Path("lib.pgn");
  WriteFile(path, Games(20000));
  for (bool cancel : {false, true}) {
    CGameList list;
    list.SetPath(path);
    list.SetIndexPath(folder.Path("lib.pxh"));
    CLibScanner scanner;
    scanner.SetPath(path);
    CReadingJob job(scanner, list, CReadingJob::kModeScan);
    std::atomic<bool> done(false);
    std::thread worker([&] {
      job.RunToEnd(nullptr);
      done = true;
    });
    // The request may arrive before, during or after the worker's scan, so with cancel the list's
    // length is known only to be 20,000 at most.
    if (cancel) job.RequestCancel();
    // The list is looked at only after the join. The lambda refers to locals of this round, which
    // must live until then.
    worker.join();
    EXPECT_TRUE(done);
    if (!cancel) {
      EXPECT_EQ(list.Count(), 20000);
      EXPECT_TRUE(CIndexFile::IsIndexFile(list.IndexPath()));
    } else {
      EXPECT_LE(list.Count(), 20000);
    }
  }
}

}  // namespace
}  // namespace tarvolen
