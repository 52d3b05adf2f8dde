/*
 * Checks the game search from the criteria to the result list: which games match, which messages
 * come before a search, which files a folder walk visits, and what becomes of the index files it
 * writes. A walker finds the libraries in a folder and has a searcher go through them; the
 * searcher adds the games found to the result list and its totals to the stats. The criteria are
 * set before matching or walking starts. The walks run on real files in a temporary folder, with
 * generated games whose totals can be added up by hand.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "library/findcriteria.h"
#include "library/findprogress.h"
#include "library/findstats.h"
#include "library/folderwalker.h"
#include "library/gamelist.h"
#include "library/gamesearcher.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/readingjob.h"
#include "library_testutil.h"

namespace tarvolen {
namespace {

namespace fs = std::filesystem;
using test::CTempFolder;
using test::WriteFile;

// The ply count is text because tags are text, which lets the table hold "abc" and an empty count.
struct Game {
  const char* white;
  const char* black;
  const char* result;
  const char* plyCount;
};

// 0 Kasparov-Karpov 1-0, 1 Karpov-Kasparov 0-1, 2 Karpov-Kasparov 1-0,
// 3 Smith, John-Goldsmith draw, 4 Goldsmith-Smith unfinished, 5 smith-Kaspar 0-1 (no PlyCount).
const Game kGames[] = {
    {"Kasparov", "Karpov", "1-0", "40"},          {"Karpov", "Kasparov", "0-1", "39"},
    {"Karpov", "Kasparov", "1-0", "41"},          {"Smith, John", "Goldsmith", "1/2-1/2", "12"},
    {"Goldsmith", "Smith, John", "*", "abc"},     {"smith", "Kaspar", "0-1", ""},
};

// Entries are numbered from 0 in the order they are added, so an entry number is also the row in
// kGames. Site is left unset on purpose; a criterion on it has nothing to match.
CGameList GameTable() {
  CGameList list;
  for (const Game& game : kGames) {
    const int added = list.AddEntry();
    list.SetTag(added, kFieldWhite, game.white);
    list.SetTag(added, kFieldBlack, game.black);
    list.SetTag(added, kFieldResult, game.result);
    list.SetTag(added, kFieldPlyCount, game.plyCount);
    list.SetTag(added, kFieldEvent, "Open 2020");
    list.SetTag(added, kFieldEco, "B20");
  }
  return list;
}

// The expected numbers are ascending, because the entries are tried in order.
struct MatchCase {
  const char* name;
  CFindCriteria criteria;
  std::vector<int> expected;
};

// With the defaults a name counts when it occurs anywhere in either player's name, in any case and
// with any result: "SMITH" finds games 3, 4 and 5.
CFindCriteria Criteria(std::string player1, std::string player2 = "", int colour = 0, int result = 0, int rule = 0,
                       bool matchCase = false) {
  CFindCriteria criteria;
  criteria.m_player1 = std::move(player1);
  criteria.m_player2 = std::move(player2);
  criteria.m_colour = colour;
  criteria.m_result = result;
  criteria.m_textRule = rule;
  criteria.m_matchCase = matchCase;
  return criteria;
}

TEST(LibraryFind, MatchingRules) {
  using C = CFindCriteria;
  // With any colour, White is tried first and the side found is final. For "Smith" against "Gold",
  // game 3 has Smith as White and Goldsmith as Black. In game 4 White's "Goldsmith" already
  // contains "smith", so player 2 is looked for in Black's "Smith, John" and fails. Won and lost
  // are seen from player 1: Kasparov wins game 1 as Black with 0-1 and loses game 2 with 1-0.
  std::vector<MatchCase> cases = {
      {"SMITH occurs without case", Criteria("SMITH"), {3, 4, 5}},
      {"Smith occurs with case", Criteria("Smith", "", 0, 0, C::kRuleOccurs, true), {3, 4}},
      {"matches needs the same spelling with case", Criteria("smith", "", 0, 0, C::kRuleMatches, true), {5}},
      {"matches without case", Criteria("SMITH", "", 0, 0, C::kRuleMatches), {5}},
      {"starts", Criteria("kasp", "", 0, 0, C::kRuleStarts), {0, 1, 2, 5}},
      {"Kas won as any colour", Criteria("Kas", "", C::kColourAny, C::kResultWon), {0, 1, 5}},
      {"Kas lost", Criteria("Kas", "", C::kColourAny, C::kResultLost), {2}},
      {"Kas as White", Criteria("Kas", "", C::kColourWhite), {0}},
      {"Kas as Black against Karpov", Criteria("Kas", "Karpov", C::kColourBlack), {1, 2}},
      {"White found first decides", Criteria("Goldsmith", "", C::kColourAny, C::kResultDrawn), {3}},
      {"player 2 against the other side", Criteria("Smith", "Gold"), {3}},
      {"no players, any colour, won: decisive games", Criteria("", "", C::kColourAny, C::kResultWon), {0, 1, 2, 5}},
      {"no players, White won", Criteria("", "", C::kColourWhite, C::kResultWon), {0, 2}},
      {"no players, Black won", Criteria("", "", C::kColourBlack, C::kResultWon), {1, 5}},
      {"no players, drawn", Criteria("", "", C::kColourAny, C::kResultDrawn), {3}},
      {"no players, unfinished", Criteria("", "", C::kColourAny, C::kResultUnfinished), {4}},
      {"nothing asked matches all", Criteria(""), {0, 1, 2, 3, 4, 5}},
  };
  // Only 39 and 12 are below 40, and only 41 is above. Reading "abc" or an empty count as 0 would
  // wrongly add games 4 and 5 to the lesser case.
  CFindCriteria plies = Criteria("");
  plies.m_plyCount = "40";
  plies.m_plyCountRule = C::kPlyLesser;
  cases.push_back({"fewer than 40 plies skips missing counts and 40", plies, {1, 3}});
  plies.m_plyCountRule = C::kPlyGreater;
  cases.push_back({"more than 40 plies", plies, {2}});
  // Tag criteria must all hold. "open 20" occurs in "Open 2020" and "B2" in "B20", so every game
  // passes until the site is added to the same criteria.
  CFindCriteria tags = Criteria("");
  tags.m_event = "open 20";
  tags.m_eco = "B2";
  cases.push_back({"tag criteria", tags, {0, 1, 2, 3, 4, 5}});
  tags.m_site = "x";
  cases.push_back({"an empty tag never holds a criterion", tags, {}});

  CGameList list = GameTable();
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    CGameList result;
    CFindStats stats;
    CGameSearcher searcher(result, stats);
    searcher.SetCriteria(c.criteria);
    std::vector<int> found;
    for (int i = 0; i < list.Count(); ++i) {
      // Asks about single entries directly, so no files or walk are needed.
      if (searcher.Matches(list, i)) found.push_back(i);
    }
    EXPECT_EQ(found, c.expected);
  }
}

TEST(LibraryFind, ChecksBeforeASearch) {
  CTempFolder folder;
  struct Case {
    const char* name;
    std::string player1, player2, folder, mask;
    std::vector<std::string> messages;
    std::string maskAfter;
  };
  // A player problem does not stop the later checks, so two messages can come together, in this
  // order. After a folder problem the mask stays as typed; the empty mask turns into a star only
  // when the folder exists.
  const std::vector<Case> cases = {
      {"player 2 alone", "", "B", folder.Folder(), "*", {"Player 1 is required if Player 2 is entered."}, "*"},
      {"no folder", "A", "", "", "", {"Please enter starting folder."}, ""},
      {"missing folder", "A", "", folder.Path("none"), "", {"Folder not found."}, ""},
      {"empty mask becomes a star", "", "", folder.Folder(), "", {}, "*"},
      {"a dot in the mask", "", "", folder.Folder(), "K.pgn", {"A file extension is not allowed in the file mask."},
       "K.pgn"},
      {"both messages", "", "B", folder.Folder(), "x.y",
       {"Player 1 is required if Player 2 is entered.", "A file extension is not allowed in the file mask."}, "x.y"},
  };
  // The working directory belongs to the whole process. It is put back after the cases, so that
  // later tests start from the same place even if a check has moved it.
  const fs::path before = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFindCriteria criteria;
    criteria.m_player1 = c.player1;
    criteria.m_player2 = c.player2;
    criteria.m_startFolder = c.folder;
    std::string mask = c.mask;
    std::vector<std::string> messages;
    for (const auto& problem : criteria.CheckBeforeSearch(mask)) messages.push_back(problem.message);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(mask, c.maskAfter);
  }
  fs::current_path(before);
}

TEST(LibraryFind, FileMaskAndElapsedText) {
  // The mask is held against the start of the name, ignoring case: "KA" fits kasparov. A question
  // mark needs a character, so "K?S?" fails on the three letters of kxs. What follows a star is
  // not required, so "A*Z" fits abc.
  const std::vector<std::tuple<std::string, std::string, bool>> masks = {
      {"kasparov.pgn", "KA", true}, {"KA.PGN", "KA", true},    {"K.pgn", "KA", false},
      {"kasp.pgn", "K?S*", true},   {"kxs.pgn", "K?S?", false}, {"abc.pgn", "A*Z", true},
  };
  for (const auto& [name, mask, match] : masks) EXPECT_EQ(CFolderWalker::MaskMatches(name, mask), match) << name;
  // Tenths are cut off, not rounded: 2050 ms are 20 full tenths, and 1999 ms stay at 1.9.
  EXPECT_EQ(CFolderWalker::ElapsedText(2050), "2.0 s");
  EXPECT_EQ(CFolderWalker::ElapsedText(1999), "1.9 s");
  EXPECT_EQ(CFolderWalker::ElapsedText(0), "0.0 s");
}

// Keeps the reported texts and searched counts in the order they arrive, so that a test can look
// at them once the walk is over.
class CRecordingProgress : public CFindProgress {
 public:
  void SetPosition(int) override {}
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  void SetCaption(const std::string& text) override { captions.push_back(text); }
  void SetPgnFilesFound(int) override {}
  void SetCounters(long long searched, int) override { counters.push_back(searched); }
  std::vector<std::string> statuses, captions;
  std::vector<long long> counters;
};

// Games differ only in Black's name, numbered from B0. Two calls with the same White therefore
// begin with the same text: 10 games are exactly the first part of 30.
std::string Games(int count, const std::string& white) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "[Event \"E\"]\n[White \"" + white + "\"]\n[Black \"B" + std::to_string(i) + "\"]\n[Result \"1-0\"]\n1. e4 1-0\n\n";
  return text;
}

TEST(LibraryFind, WalksVisibleTreesOnceAndKeepsIndexes) {
  CTempFolder folder;
  const std::string root = folder.Folder();
  WriteFile(root + "kasparov.pgn", Games(3, "Kasparov"));
  WriteFile(root + "single.pgn", Games(1, "Kasparov"));
  WriteFile(root + "notes.txt", Games(2, "Kasparov"));
  WriteFile(root + ".hidden.pgn", Games(2, "Kasparov"));
  WriteFile(root + ".secret/deep.pgn", Games(2, "Kasparov"));
  WriteFile(root + "sub/more.PGN", Games(2, "Kasparov"));
  WriteFile(root + "foreign.pgn", Games(2, "Kasparov"));
  // Has the name an index of foreign.pgn would have, but is none. The two games must still be
  // found, and the file must keep its text.
  WriteFile(root + "foreign.pxh", "someone else's file");
  fs::create_directory_symlink(root, root + "sub/loop");  // a link loop
  // A link to a file is searched as a library of its own, so the three games count a second time.
  // The folder link above must not bring in the root's files again.
  fs::create_symlink(root + "kasparov.pgn", root + "linked.pgn");

  CGameList result;
  // No library has this path, so each entry found has to carry the name of its own file.
  result.SetPath("Find Games Result");
  CFindStats stats;
  CRecordingProgress progress;
  CGameSearcher searcher(result, stats, &progress);
  searcher.SetCriteria(Criteria("kasparov"));
  CFolderWalker walker(searcher, root, true, "*", &progress);
  walker.Walk();
  // kasparov 3, linked 3, single 1, sub/more 2, foreign 2.
  EXPECT_EQ(searcher.PgnFilesFound(), 5);
  EXPECT_EQ(searcher.GamesFound(), 11);
  EXPECT_EQ(result.Count(), 11);
  EXPECT_EQ(stats.m_pgnFilesFound, 5);
  EXPECT_EQ(stats.m_gamesSearched, 11);
  for (const std::string& status : progress.statuses) EXPECT_EQ(status.find("/."), std::string::npos) << status;
  // Libraries with three and two games get an index, the one with a single game does not.
  EXPECT_TRUE(CIndexFile::IsIndexFile(root + "kasparov.pxh"));
  EXPECT_TRUE(CIndexFile::IsIndexFile(root + "sub/more.pxh"));
  EXPECT_FALSE(fs::exists(root + "single.pxh"));
  EXPECT_EQ(test::ReadFile(root + "foreign.pxh"), "someone else's file");
  // foreign.pgn comes first by name among the visible libraries of the root, so its games lead the
  // result.
  EXPECT_EQ(result.EntryFile(0), root + "foreign.pgn");
  EXPECT_EQ(result.Entry(0).LibraryFlag(), 1);

  // Without subfolders, and with a mask.
  CGameList second;
  CFindStats secondStats;
  CGameSearcher again(second, secondStats);
  again.SetCriteria(Criteria(""));
  // "KAS" fits only kasparov.pgn in the root, and subfolders are off, which leaves one file with
  // three games.
  CFolderWalker masked(again, root, false, "KAS", nullptr);
  masked.Walk();
  EXPECT_EQ(again.PgnFilesFound(), 1);
  EXPECT_EQ(second.Count(), 3);
}

// "a.pgn" and "a.x.pgn" in one folder: a search gives each its own index,
// named as Open names it, and an index written for one library under the
// other's name (here even the first games of the same text) is never taken
// for it.
TEST(LibraryFind, EachLibraryKeepsItsOwnIndex) {
  CTempFolder folder;
  const std::string root = folder.Folder();
  // Kept in a variable because its size is handed to ReadIndex below.
  const std::string big = Games(30, "Kasparov");
  WriteFile(root + "a.pgn", big);
  WriteFile(root + "a.x.pgn", Games(10, "Kasparov"));
  WriteFile(root + "b.pgn", Games(12, "Karpov, Anatoly"));

  CGameList result;
  CFindStats stats;
  CGameSearcher searcher(result, stats);
  // Only the last extension is replaced. Cutting at the first dot would give a.pxh, the index of
  // a.pgn.
  EXPECT_EQ(searcher.IndexPathFor(root, "a.x.pgn"), root + "a.x.pxh");
  searcher.SetCriteria(Criteria(""));
  CFolderWalker walker(searcher, root, false, "*", nullptr);
  walker.Walk();
  EXPECT_EQ(result.Count(), 52);

  // Counts the games whichever way they arrive: Open may fill the list itself, and if it leaves
  // the list empty in scan mode, the scan is run here. A wrong index shows up as a wrong count.
  auto openedCount = [&](const std::string& library) {
    CGameList list;
    CLibScanner scanner;
    CLibraryOpen open;
    open.Open(library, list, scanner);
    if (open.ReadingMode() == CReadingJob::kModeScan && list.Count() == 0) scanner.Scan(list, std::atomic<bool>(false));
    return list.Count();
  };
  EXPECT_EQ(openedCount(root + "a.pgn"), 30);
  EXPECT_EQ(openedCount(root + "a.x.pgn"), 10);

  // Another library's index under this one's name, newer than both.
  for (const char* other : {"a.x.pxh", "b.pxh"}) {
    SCOPED_TRACE(other);
    fs::copy_file(root + other, root + "a.pxh", fs::copy_options::overwrite_existing);
    // A newer time keeps the index from being refused for its age, so something else has to tell
    // that it belongs to another library.
    fs::last_write_time(root + "a.pxh", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    CGameList list;
    list.SetPath(root + "a.pgn");
    list.SetIndexPath(root + "a.pxh");
    // The refusal must leave no entries behind. Opening the library afterwards still gives all 30
    // games, not the 10 or 12 of the copied index.
    EXPECT_EQ(CIndexFile::ReadIndex(list, std::atomic<bool>(false), static_cast<int64_t>(big.size())),
              CIndexFile::kReadDamaged);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(openedCount(root + "a.pgn"), 30);
  }
}

TEST(LibraryFind, StopsAtTheGameLimitAndCountsEvery78) {
  CTempFolder folder;
  WriteFile(folder.Path("a.pgn"), Games(20000, "A"));
  WriteFile(folder.Path("b.pgn"), Games(20000, "A"));
  WriteFile(folder.Path("c.pgn"), Games(10, "A"));
  CGameList result;
  CFindStats stats;
  CRecordingProgress progress;
  CGameSearcher searcher(result, stats, &progress);
  searcher.SetCriteria(Criteria(""));
  CFolderWalker walker(searcher, folder.Folder(), true, "", &progress);
  walker.Walk();
  EXPECT_TRUE(searcher.LimitReached());
  EXPECT_TRUE(stats.m_limitReached);
  EXPECT_EQ(searcher.GamesFound(), CGameSearcher::kMaxFound);
  EXPECT_EQ(result.Count(), CGameSearcher::kMaxFound);
  EXPECT_EQ(searcher.PgnFilesFound(), 2);  // c.pgn is never reached
  // Must be an ASSERT, because the next lines read the first two elements.
  ASSERT_GE(progress.counters.size(), 2u);
  EXPECT_EQ(progress.counters[0], 78);
  EXPECT_EQ(progress.counters[1], 156);
}

// The stop is requested before the walk begins, so Walk must not clear the flag at its start; if
// it did, one file and five games would be found.
TEST(LibraryFind, StopFlagEndsTheWalk) {
  CTempFolder folder;
  WriteFile(folder.Path("a.pgn"), Games(5, "A"));
  CGameList result;
  CFindStats stats;
  CGameSearcher searcher(result, stats);
  searcher.SetCriteria(Criteria(""));
  CFolderWalker walker(searcher, folder.Folder(), true, "");
  walker.RequestStop();
  walker.Walk();
  EXPECT_EQ(searcher.PgnFilesFound(), 0);
  EXPECT_EQ(result.Count(), 0);
}

}  // namespace
}  // namespace tarvolen
