/*
 * Searches a folder for games that fit the criteria given as options, prints one line per game
 * found and a summary, and can save the result as an index file. The options fill a CFindCriteria,
 * whose own check can refuse them before the search starts. The folder walker then drives the
 * searcher, which works on the result list and the stats that are printed afterwards. Wrong usage
 * ends in status 2; refused criteria, an empty result or a failed save end in 1.
 */
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "library/entryline.h"
#include "library/findcriteria.h"
#include "library/findstats.h"
#include "library/folderwalker.h"
#include "library/gamelist.h"
#include "library/gamesearcher.h"
#include "library/indexfile.h"
#include "library/librarystrings.h"
#include "library/saveerrortext.h"
#include "resources/stringtable.h"

using namespace tarvolen;

namespace {

const char kUsage[] =
    "usage: tarvolen-cli find FOLDER [--player1 T] [--player2 T] [--colour any|white|black]\n"
    "  [--result any|won|lost|drawn|unfinished] [--event T] [--site T] [--date T] [--round T] [--eco T]\n"
    "  [--plycount N --less|--greater] [--rule occurs|matches|starts] [--match-case] [--mask M]\n"
    "  [--no-subfolders] [--save FILE.pxq]\n";

// Gives the number paired with the word, or -1 for a word that is not listed. The callers list
// only numbers from 0 up, so a negative result can only mean an unknown word.
int Choice(const std::string& value, std::initializer_list<std::pair<const char*, int>> choices) {
  for (const auto& [name, number] : choices)
    if (value == name) return number;
  return -1;
}

}  // namespace

int RunFind(const CliArgs& args) {
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args[0] == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  CFindCriteria criteria;
  criteria.m_startFolder = args[0];
  // This rule holds when --plycount comes without --less or --greater.
  criteria.m_plyCountRule = CFindCriteria::kPlyLesser;
  std::string mask = "*", savePath;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    const bool hasValue = i + 1 < args.size();
    // The option is mapped to the string it fills, so that one branch below stores every free
    // text. At most one of text and number is set for an option.
    std::string* text = option == "--player1" ? &criteria.m_player1
                        : option == "--player2" ? &criteria.m_player2
                        : option == "--event"   ? &criteria.m_event
                        : option == "--site"    ? &criteria.m_site
                        : option == "--date"    ? &criteria.m_date
                        : option == "--round"   ? &criteria.m_round
                        : option == "--eco"     ? &criteria.m_eco
                        : option == "--plycount" ? &criteria.m_plyCount
                        : option == "--mask"    ? &mask
                        : option == "--save"    ? &savePath
                                                : nullptr;
    int* number = option == "--colour" ? &criteria.m_colour
                  : option == "--result" ? &criteria.m_result
                  : option == "--rule"   ? &criteria.m_textRule
                                         : nullptr;
    // An option that lacks its value matches no branch and ends in the usage message. A value is
    // taken as it stands, even with a leading dash: "--event --site" sets the event to "--site".
    if (text && hasValue) {
      *text = args[++i];
    } else if (number && hasValue) {
      const std::string& value = args[++i];
      *number = option == "--colour" ? Choice(value, {{"any", 0}, {"white", 1}, {"black", 2}})
                : option == "--result"
                    ? Choice(value, {{"any", 0}, {"drawn", 1}, {"unfinished", 2}, {"won", 3}, {"lost", 4}})
                    : Choice(value, {{"occurs", 0}, {"matches", 1}, {"starts", 2}});
      // "--result won" has stored 3 by now; an unknown word has stored -1, and the command ends
      // before the criteria are used.
      if (*number < 0) {
        std::fprintf(stderr, "tarvolen-cli find: unknown value \"%s\" for %s\n", value.c_str(), option.c_str());
        return 2;
      }
    } else if (option == "--less" || option == "--greater") {
      criteria.m_plyCountRule = option == "--less" ? CFindCriteria::kPlyLesser : CFindCriteria::kPlyGreater;
    } else if (option == "--match-case") {
      criteria.m_matchCase = true;
    } else if (option == "--no-subfolders") {
      criteria.m_lookInSubfolders = false;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // Every problem is printed, not just the first, so that all can be mended before the next try.
  const std::vector<CFindCriteria::CProblem> problems = criteria.CheckBeforeSearch(mask);
  for (const CFindCriteria::CProblem& problem : problems) std::fprintf(stderr, "%s\n", problem.message.c_str());
  if (!problems.empty()) return 1;

  CGameList result;
  CFindStats stats;
  CGameSearcher searcher(result, stats);
  searcher.SetCriteria(criteria);
  CFolderWalker walker(searcher, criteria.m_startFolder, criteria.m_lookInSubfolders, mask);
  walker.Walk();
  stats.m_elapsedText = CFolderWalker::ElapsedText(walker.ElapsedMilliseconds());

  for (int i = 0; i < result.Count(); ++i) std::printf("%s\n", EntryLine(result, i).c_str());
  std::printf("PGN Files Found: %d\tGames Searched: %lld\tGames Found: %d\tElapsed Time: %s\n",
              searcher.PgnFilesFound(), searcher.GamesSearched(), searcher.GamesFound(), stats.m_elapsedText.c_str());
  // Flushed so that the games come before the messages on standard error when both go to the same
  // terminal.
  std::fflush(stdout);
  // An empty result ends the command here, so --save writes no file for it.
  if (result.Count() == 0) {
    std::fprintf(stderr, "%s\n", StringText(kStrNoGamesMatching).c_str());
    return 1;
  }
  if (stats.m_limitReached) std::fprintf(stderr, "%s\n", StringText(kStrSearchLimitReached).c_str());
  if (!savePath.empty()) {
    // The games may come from many files, so the list's own path is a text from the string table;
    // the file to write is set as the index path.
    result.SetPath(StringText(kStrFindGamesResult));
    result.SetIndexPath(savePath);
    const std::atomic<bool> go(false);
    if (const int error = CIndexFile::WriteIndex(result, go)) {
      std::fprintf(stderr, "%s\n", SaveErrorText(error).c_str());
      return 1;
    }
  }
  return 0;
}
