/*
 * Tests saving one game into a PGN library, by replacing a game or appending one. Most tests write
 * a small library, often open it so that its index and move file exist, run the save job on it,
 * and then compare the files on disk with what a fresh scan and build of the saved library give.
 * The library's bytes are compared too, so a save that disturbs a neighbouring game shows up.
 * Other tests make the job refuse, fail or be cancelled, and check that the files are as before.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/filestate.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/readingjob.h"
#include "libraryedit/librarysavejob.h"
#include "positions/movefile.h"
#include "positions/movefilebuilder.h"
#include "positions/movefilestore.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

using test::CTempFolder;
using test::ReadFile;
using test::WriteFile;

// The cancel flag handed to scans, builds and jobs that are to run to their end; it stays false.
// The cancellation test makes its own flag, set to true.
const std::atomic<bool> kGo(false);

std::string Game(const std::string& white, const std::string& black, const std::string& result, const std::string& moves,
                 const std::string& lineEnd = "\n") {
  // White's name goes into the Event tag as well, so two games with the same White also share an
  // event. The result stands both in its tag and after the moves.
  return "[Event \"Club " + white + "\"]" + lineEnd + "[White \"" + white + "\"]" + lineEnd + "[Black \"" + black +
         "\"]" + lineEnd + "[Result \"" + result + "\"]" + lineEnd + lineEnd + moves + " " + result + lineEnd;
}

// Games with transpositions and shared names, one empty line between them.
std::string Library(const std::string& lineEnd = "\n") {
  // The first two games reach the same position after two moves each, by 1. e4 e5 2. Nf3 Nc6 and
  // by 1. Nf3 Nc6 2. e4 e5. The last game ends with a single line end, so an append has to add the
  // empty line itself.
  return Game("Alder", "Birch", "1-0", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6", lineEnd) + lineEnd +
         Game("Cedar", "Alder", "0-1", "1. Nf3 Nc6 2. e4 e5 3. Bc4", lineEnd) + lineEnd +
         Game("Birch", "Cedar", "1/2-1/2", "1. d4 d5 2. c4 e6", lineEnd) + lineEnd +
         Game("Alder", "Dogwood", "*", "1. c4 e5", lineEnd);
}

// Elm plays in none of the games of Library(), so finding that name proves the new game is listed,
// while Alder is a name the library already has. Its lines end in "\n" whatever the library uses.
const std::string kNewGame = Game("Elm", "Alder", "1-0", "1. d4 Nf6 2. c4 g6 3. Nc3 Bg7");

// Comparing whole vectors checks the number of games and their order along with the offsets.
std::vector<int64_t> Offsets(const CGameList& list) {
  std::vector<int64_t> offsets;
  for (int i = 0; i < list.Count(); ++i) offsets.push_back(list.Entry(i).Offset());
  return offsets;
}

// The index a fresh scan of the library writes, as bytes.
std::string FreshIndexBytes(const std::string& library, const CTempFolder& folder) {
  // The index goes to a file of its own, fresh.pxh, so the lib.pxh under test is not overwritten
  // by the one it is compared with. The file stays in the folder, which matters to a test that
  // counts files there.
  CGameList list;
  list.SetPath(library);
  list.SetIndexPath(folder.Path("fresh.pxh"));
  CLibScanner scanner;
  scanner.SetPath(library);
  scanner.Scan(list, kGo);
  EXPECT_EQ(CIndexFile::WriteIndex(list, kGo), 0);
  return ReadFile(folder.Path("fresh.pxh"));
}

// Opens the library as the program does, which writes its index, and
// builds its move file.
CGameList OpenLibrary(const std::string& library) {
  // Written a while ago, so that the index written now counts as current.
  std::filesystem::last_write_time(library, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
  // Open() picks how the list gets filled. On two of its roads the work is left to a reading job,
  // which must run to its end here before the list is used for the move file.
  CGameList list;
  CLibScanner scanner;
  CLibraryOpen open;
  const CLibraryOpen::ERoad road = open.Open(library, list, scanner);
  if (road == CLibraryOpen::kRoadScanJob || road == CLibraryOpen::kRoadIndexReadJob) {
    CReadingJob job(scanner, list, open.ReadingMode());
    job.SetWritingAllowed(open.WritingAllowed());
    job.RunToEnd(nullptr);
  }
  CMoveFile moves;
  // EXPECT is used because ASSERT returns without a value and so does not compile in a function
  // that returns a list.
  EXPECT_EQ(CMoveFileStore::Load(library, &list, moves, kGo), CMoveFileStore::kOk);
  return list;
}

// Reads the move file as the save left it and compares it game by game with one built from a new
// scan. An ASSERT that fails here ends this helper, not the test that called it.
void ExpectMoveFileOfFreshBuild(const std::string& library) {
  CMoveFile saved;
  ASSERT_EQ(saved.Read(CMoveFile::MoveFilePathFor(library), library), CMoveFile::kReadOk) << "the move file was not kept current";
  CGameList list;
  list.SetPath(library);
  CLibScanner scanner;
  scanner.SetPath(library);
  scanner.Scan(list, kGo);
  CMoveFile fresh;
  ASSERT_TRUE(CMoveFileBuilder::Build(library, list, fresh, kGo));
  // The counts must agree before the loop uses one index for both files, and each game's plies
  // must agree before its moves are compared.
  ASSERT_EQ(saved.GameCount(), fresh.GameCount());
  for (int i = 0; i < fresh.GameCount(); ++i) {
    EXPECT_EQ(saved.Game(i).m_libraryOffset, fresh.Game(i).m_libraryOffset) << "game " << i;
    ASSERT_EQ(saved.Game(i).m_plies, fresh.Game(i).m_plies) << "game " << i;
    EXPECT_EQ(saved.Game(i).m_result, fresh.Game(i).m_result) << "game " << i;
    // MovesOf gives a pointer to the game's moves, so both ranges are copied into vectors to
    // compare the moves and not the addresses.
    EXPECT_EQ(std::vector<uint16_t>(saved.MovesOf(i), saved.MovesOf(i) + saved.Game(i).m_plies),
              std::vector<uint16_t>(fresh.MovesOf(i), fresh.MovesOf(i) + fresh.Game(i).m_plies)) << "game " << i;
  }
}

struct SpliceCase {
  const char* name;
  CLibrarySaveJob::EKind kind;
  // Counted from 0, and -1 for an append, where no game is replaced.
  int game;  // the game replaced
  const char* lineEnd;
};

class LibrarySave : public testing::TestWithParam<SpliceCase> {};

// Every other game keeps its bytes; the index and the move file are those a
// fresh scan and build give; the game lands where the job says.
TEST_P(LibrarySave, KeepsOtherGamesAndUpdatesIndexAndMoveFile) {
  // The order matters: the library is opened first, then its state is taken, then the job runs.
  // OpenLibrary sets the file's write time back, so a state taken before it would describe a file
  // that has since changed.
  const SpliceCase& c = GetParam();
  CTempFolder folder;
  const std::string library = folder.Path("lib.pgn");
  const std::string before = Library(c.lineEnd);
  WriteFile(library, before);
  const CGameList list = OpenLibrary(library);
  ASSERT_EQ(list.Count(), 4);
  ASSERT_TRUE(CLibraryOpen::IndexIsCurrent(library, folder.Path("lib.pxh")));

  CFileState state;
  ASSERT_TRUE(CFileState::Of(library, state));
  CLibrarySaveJob job(c.kind, library, folder.Path("lib.pxh"), kNewGame);
  job.SetExpectedState(state);
  if (c.kind == CLibrarySaveJob::kReplace) job.SetGameOffset(list.Entry(c.game).Offset());
  ASSERT_EQ(job.Run(kGo), CLibrarySaveJob::kDone) << job.Message();

  const std::string after = ReadFile(library);
  const CLibrarySplice& splice = job.Splice();
  // m_begin and m_end bound the replaced stretch in the old file, and m_newLength is the length of
  // what stands there now. Everything before m_begin must be unchanged, and what followed m_end
  // must now follow m_begin + m_newLength.
  EXPECT_EQ(after.substr(0, splice.m_begin), before.substr(0, splice.m_begin));
  EXPECT_EQ(after.substr(splice.m_begin + splice.m_newLength), before.substr(splice.m_end));
  std::string written = kNewGame;
  // The job is given kNewGame with "\n" and has to write it with the line ends of the library, so
  // the expected text is converted here. The std::string makes this a comparison of text instead
  // of pointers.
  if (std::string(c.lineEnd) == "\r\n") {
    written.clear();
    for (char ch : kNewGame) written += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  }
  // The game is looked for at GameOffset() and not at m_begin, because an append may put a
  // separator in front of it.
  EXPECT_EQ(after.compare(job.GameOffset(), written.size(), written), 0) << after;

  EXPECT_TRUE(CLibraryOpen::IndexIsCurrent(library, folder.Path("lib.pxh")));
  EXPECT_EQ(ReadFile(folder.Path("lib.pxh")), FreshIndexBytes(library, folder));
  ExpectMoveFileOfFreshBuild(library);

  CFileState now;
  ASSERT_TRUE(CFileState::Of(library, now));
  EXPECT_TRUE(job.NewState() == now);
  // A list of the old library, brought up to date, finds every game.
  CGameList open = list;
  job.ApplyToList(open);
  EXPECT_EQ(Offsets(open), Offsets(job.NewList()));
  // A replaced game keeps its number. An appended one comes after games 0 to 3 and so gets number
  // 4.
  EXPECT_EQ(open.EntryText(c.kind == CLibrarySaveJob::kReplace ? c.game : 4, kFieldWhite), "Elm");
}

INSTANTIATE_TEST_SUITE_P(
    Splices, LibrarySave,
    testing::Values(SpliceCase{"ReplaceFirst", CLibrarySaveJob::kReplace, 0, "\n"},
                    SpliceCase{"ReplaceMiddle", CLibrarySaveJob::kReplace, 2, "\n"},
                    SpliceCase{"ReplaceLast", CLibrarySaveJob::kReplace, 3, "\n"},
                    SpliceCase{"ReplaceInCrLfLibrary", CLibrarySaveJob::kReplace, 1, "\r\n"},
                    SpliceCase{"Append", CLibrarySaveJob::kAppend, -1, "\n"},
                    SpliceCase{"AppendToCrLfLibrary", CLibrarySaveJob::kAppend, -1, "\r\n"}),
    [](const testing::TestParamInfo<SpliceCase>& info) { return info.param.name; });

TEST(LibrarySaveAppend, SeparatesTheGameFromWhateverTheLibraryEndsWith) {
  // The separator completes one empty line between the games. Text that stops after "1-0" needs
  // two line ends, after one line end a second is needed, and after two nothing is added, so the
  // game then starts right at the old end. The last case shows that the added line end is of the
  // library's own kind.
  struct Case {
    std::string ending;
    std::string separator;
  } cases[] = {{"1-0", "\n\n"}, {"1-0\n", "\n"}, {"1-0\n\n", ""}, {"1-0\r\n", "\r\n"}};
  for (const Case& c : cases) {
    CTempFolder folder;
    const std::string library = folder.Path("lib.pgn");
    const std::string before = "[White \"A\"]\n\n1. e4 " + c.ending;
    WriteFile(library, before);
    CLibrarySaveJob job(CLibrarySaveJob::kAppend, library, folder.Path("lib.pxh"), kNewGame);
    ASSERT_EQ(job.Run(kGo), CLibrarySaveJob::kDone) << job.Message();
    const std::string after = ReadFile(library);
    EXPECT_EQ(after.substr(0, before.size() + c.separator.size()), before + c.separator);
    EXPECT_EQ(job.GameOffset(), static_cast<int64_t>(before.size() + c.separator.size()));
    // A library of two games now, with its index.
    EXPECT_EQ(ReadFile(folder.Path("lib.pxh")), FreshIndexBytes(library, folder));
  }
}

TEST(LibrarySaveAppend, MakesANewLibraryAndFillsAnEmptyFile) {
  // A missing file and an empty one must give the same result: the game alone at offset 0, with no
  // separator before it.
  for (const bool exists : {false, true}) {
    CTempFolder folder;
    const std::string library = folder.Path("new.pgn");
    if (exists) WriteFile(library, "");
    CLibrarySaveJob job(CLibrarySaveJob::kAppend, library, folder.Path("new.pxh"), kNewGame);
    ASSERT_EQ(job.Run(kGo), CLibrarySaveJob::kDone) << job.Message();
    EXPECT_EQ(ReadFile(library), kNewGame);
    EXPECT_EQ(job.GameOffset(), 0);
  }
}

// Refusals leave the library, its index and its move file as they were.
TEST(LibrarySaveRefusal, RefusesWhatItMustNotWrite) {
  // Each value names what is put wrong before the job runs. The first three are tried with a
  // replace, the others with an append to a path that is no library.
  enum What { kChangedSinceListed, kNoGameThere, kReadOnlyFile, kIndexChosen, kNotPgn, kFolder };
  struct Case {
    const char* name;
    What what;
    CLibrarySaveJob::EResult result;
  } cases[] = {{"changed", kChangedSinceListed, CLibrarySaveJob::kChanged},
               {"no game at the offset", kNoGameThere, CLibrarySaveJob::kGameMissing},
               {"read-only", kReadOnlyFile, CLibrarySaveJob::kReadOnly},
               {"an index", kIndexChosen, CLibrarySaveJob::kNotLibrary},
               {"not PGN", kNotPgn, CLibrarySaveJob::kNotLibrary},
               {"a folder", kFolder, CLibrarySaveJob::kNotLibrary}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    std::string library = folder.Path("lib.pgn");
    WriteFile(library, Library());
    const CGameList list = OpenLibrary(library);
    CFileState state;
    ASSERT_TRUE(CFileState::Of(library, state));
    CLibrarySaveJob::EKind kind = CLibrarySaveJob::kReplace;
    int64_t offset = list.Entry(1).Offset();
    switch (c.what) {
      case kChangedSinceListed:
        // The extra byte is written after the state was taken, so the file no longer matches what
        // the job is told to expect.
        WriteFile(library, Library() + "\n");
        break;
      case kNoGameThere:
        // One byte into the second game, where no game begins.
        offset += 1;
        break;
      case kReadOnlyFile:
        ::chmod(library.c_str(), 0444);
        break;
      case kIndexChosen:
        kind = CLibrarySaveJob::kAppend;
        // From here on library names the target of the save, in this case the index that
        // OpenLibrary wrote. The checks below follow this variable, so they look at the refused
        // file itself.
        library = folder.Path("lib.pxh");
        break;
      case kNotPgn:
        kind = CLibrarySaveJob::kAppend;
        library = folder.Path("notes.txt");
        WriteFile(library, "no games here\n");
        break;
      case kFolder:
        kind = CLibrarySaveJob::kAppend;
        library = folder.Path("sub");
        std::filesystem::create_directory(library);
        break;
    }
    CFileState target;
    CFileState::Of(library, target);
    // A folder has no bytes to read, so its content is left out here and in the check after the
    // run.
    const std::string bytes = c.what == kFolder ? std::string() : ReadFile(library);
    const std::string index = ReadFile(folder.Path("lib.pxh"));
    const std::string moves = ReadFile(folder.Path("lib.pxm"));
    CLibrarySaveJob job(kind, library, folder.Path("lib.pxh"), kNewGame);
    // State and offset come from the opened library, so they are given just to the replace cases,
    // whose target is still that library.
    if (kind == CLibrarySaveJob::kReplace) {
      job.SetExpectedState(state);
      job.SetGameOffset(offset);
    }
    EXPECT_EQ(job.Run(kGo), c.result);
    EXPECT_NE(job.Message().find(library), std::string::npos);
    if (c.what != kFolder) {
      EXPECT_EQ(ReadFile(library), bytes);
    }
    EXPECT_EQ(ReadFile(folder.Path("lib.pxh")), index);
    EXPECT_EQ(ReadFile(folder.Path("lib.pxm")), moves);
  }
}

// A write that fails part way (here at a file size limit) or is cancelled
// leaves the old library, its index and no stray file.
TEST(LibrarySaveFailure, LeavesTheOldLibraryWhole) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "write failed");
    CTempFolder folder;
    const std::string library = folder.Path("lib.pgn");
    std::string big;
    // 400 copies of four games make 1600 games, large enough for a write to be stopped well inside
    // the file.
    for (int i = 0; i < 400; ++i) big += Library() + "\n";
    WriteFile(library, big);
    const CGameList list = OpenLibrary(library);
    const std::string index = ReadFile(folder.Path("lib.pxh"));
    CLibrarySaveJob job(CLibrarySaveJob::kReplace, library, folder.Path("lib.pxh"), kNewGame);
    job.SetGameOffset(list.Entry(5).Offset());
    if (cancelled) {
      const std::atomic<bool> cancel(true);
      EXPECT_EQ(job.Run(cancel), CLibrarySaveJob::kCancelled);
    } else {
      // The size limit holds for a whole process and a lowered hard limit is not easily raised
      // again, so the job runs in a child and the test program keeps its own limits.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // With SIGXFSZ ignored, a write past the limit returns an error the job can handle; by
      // default the signal would kill the child. _exit hands the job's result over as the exit
      // status without running the exit handlers inherited from the test program.
      if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Half the library's size, so a file as long as the library cannot be written in full.
        const rlimit limit{static_cast<rlim_t>(big.size() / 2), static_cast<rlim_t>(big.size() / 2)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(job.Run(kGo));
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      // The exit status means something just when the child ended by itself, so death by a signal
      // is caught first.
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), CLibrarySaveJob::kFailed);
    }
    EXPECT_EQ(ReadFile(library), big);
    EXPECT_EQ(ReadFile(folder.Path("lib.pxh")), index);
    // Any temporary file left by the job would raise this count. FreshIndexBytes must not be
    // called before it, since its fresh.pxh would be counted too.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      (void)entry;
      ++files;
    }
    EXPECT_EQ(files, 3) << "library, index and move file only";
  }
}

// Two saves in one second: the second index must still count as current,
// and a library without an index gets one.
TEST(LibrarySaveIndex, EachSaveLeavesACurrentIndex) {
  CTempFolder folder;
  const std::string library = folder.Path("lib.pgn");
  WriteFile(library, Library());
  // The first round starts without an index, and the later ones follow at once with no pause
  // between them. OpenLibrary is not used, as it would move the library's write time back and hide
  // the case being tested.
  for (int round = 0; round < 3; ++round) {
    CLibrarySaveJob job(CLibrarySaveJob::kAppend, library, folder.Path("lib.pxh"), kNewGame);
    ASSERT_EQ(job.Run(kGo), CLibrarySaveJob::kDone) << job.Message();
    EXPECT_TRUE(CLibraryOpen::IndexIsCurrent(library, folder.Path("lib.pxh")));
    EXPECT_EQ(ReadFile(folder.Path("lib.pxh")), FreshIndexBytes(library, folder));
  }
}

// Saves one after the other into a library of games that share names in
// every order: each index is the one a fresh scan writes.
TEST(LibrarySaveIndex, ChainedSavesKeepTheIndexOfAFreshScan) {
  const char* names[] = {"Ash", "Beech", "Cherry", "Damson", "Elder", "Fig"};
  const char* results[] = {"1-0", "0-1", "1/2-1/2", "*"};
  // The fixed seed makes every run of the same build produce the same games and choices, so a
  // round that fails can be repeated.
  std::mt19937 random(20);
  auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  // Site may come before the players and Event after them, and six names serve all these tags. The
  // same name therefore turns up first as a site in one library state and as a player or event in
  // another, which varies the order in which a scan meets the names.
  auto randomGame = [&]() {
    std::string game;
    if (pick(2)) game += std::string("[Site \"") + names[pick(6)] + "\"]\n";
    game += std::string("[White \"") + names[pick(6)] + "\"]\n[Black \"" + names[pick(6)] + "\"]\n";
    if (pick(2)) game += std::string("[Event \"") + names[pick(6)] + "\"]\n";
    const std::string result = results[pick(4)];
    return game + "[Result \"" + result + "\"]\n\n1. e4 e5 " + result + "\n";
  };
  CTempFolder folder;
  const std::string library = folder.Path("lib.pgn");
  std::string text;
  for (int i = 0; i < 12; ++i) text += randomGame() + "\n";
  WriteFile(library, text);
  for (int round = 0; round < 25; ++round) {
    // Opened anew each round, because the previous save may have moved the games and the offset
    // picked below must fit the file as it is now.
    const CGameList list = OpenLibrary(library);
    CFileState state;
    ASSERT_TRUE(CFileState::Of(library, state));
    const bool append = pick(4) == 0;
    CLibrarySaveJob job(append ? CLibrarySaveJob::kAppend : CLibrarySaveJob::kReplace, library, folder.Path("lib.pxh"),
                        randomGame());
    job.SetExpectedState(state);
    job.SetGameOffset(list.Entry(pick(list.Count())).Offset());
    ASSERT_EQ(job.Run(kGo), CLibrarySaveJob::kDone) << job.Message();
    // ASSERT stops at the first round that differs; later rounds would build on a library whose
    // index is already wrong.
    ASSERT_EQ(ReadFile(folder.Path("lib.pxh")), FreshIndexBytes(library, folder)) << "round " << round;
  }
}

}  // namespace
}  // namespace tarvolen
