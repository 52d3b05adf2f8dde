/*
 * Finds the games of PGN files that meet a set of criteria, one file per SearchFile call, after
 * SetCriteria. SearchFile fills a temporary list from the index or a scan, runs Matches on its
 * entries and copies the hits to the caller's list. Matches works on pool indexes and caches the
 * answers per pool text, so games that share a text share its test. Counters run on from file to
 * file until Clear.
 */
#include "library/gamesearcher.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

#include "base/asciicase.h"
#include "base/integertext.h"
#include "base/regularfile.h"
#include "library/findcriteria.h"
#include "library/findprogress.h"
#include "library/findstats.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

// Cached as int8_t with -1 for unknown, so the values must stay between 0 and 127.
enum EResultText { kOtherResult, kWhiteWon, kBlackWon, kDraw, kUnfinished };

}  // namespace

CGameSearcher::CGameSearcher(CGameList& result, CFindStats& stats, CFindProgress* progress,
                             const std::string& indexExtension)
    : m_result(result), m_stats(stats), m_progress(progress), m_indexExtension("." + indexExtension) {}

void CGameSearcher::SetCriteria(const CFindCriteria& criteria) {
  m_matchCase = criteria.m_matchCase;
  // The order must follow ECache, whose values index m_criterion and m_cache.
  const std::string* texts[kCacheCount] = {&criteria.m_player1, &criteria.m_player2, &criteria.m_eco,
                                           &criteria.m_event,   &criteria.m_site,    &criteria.m_date,
                                           &criteria.m_round};
  for (int i = 0; i < kCacheCount; ++i) m_criterion[i] = *texts[i];
  m_colour = criteria.m_colour;
  m_resultRule = criteria.m_result;
  m_textRule = criteria.m_textRule;
  m_plyCount = 0;
  // Rule 0 switches off the ply test in Matches; it stays when the criterion is empty, whatever
  // rule was chosen.
  m_plyCountRule = 0;
  if (!criteria.m_plyCount.empty()) {
    m_plyCount = ReadLeadingInteger(criteria.m_plyCount, LLONG_MIN, LLONG_MAX, kCSpaces);
    m_plyCountRule = criteria.m_plyCountRule;
  }
  // The cached answers belong to the old criteria; without this a search of the same list would
  // reuse them.
  m_cachedList = nullptr;
}

void CGameSearcher::Clear() {
  m_limitReached = false;
  m_pgnFilesFound = 0;
  m_gamesSearched = 0;
  m_gamesFound = 0;
}

std::string CGameSearcher::IndexPathFor(const std::string& folder, const std::string& name) const {
  // The same name Open gives the index, so that a search and an open never
  // take one library's index for another's.
  return CLibraryOpen::IndexPathFor(folder + name, m_indexExtension.substr(1));
}

// The default rule is a prefix test: "Op" fits "Open" but not "Co-Op", which the occurs rule
// accepts. An empty criterion would fit every text by prefix, so Matches skips empty ones before
// calling.
bool CGameSearcher::TextTest(std::string_view value, const std::string& criterion) const {
  switch (m_textRule) {
    case CFindCriteria::kRuleOccurs:
      return (m_matchCase ? value.find(criterion) : FindNoCase(value, criterion)) != std::string_view::npos;
    case CFindCriteria::kRuleMatches:
      return m_matchCase ? value == criterion : EqualNoCase(value, criterion);
    default:
      return m_matchCase ? value.starts_with(criterion) : StartsWithNoCase(value, criterion);
  }
}

void CGameSearcher::PrepareCaches(const CGameList& list) {
  // The size is compared too, since a list that has gained texts would be indexed past the end of
  // the caches.
  if (m_cachedList == &list && m_plyKnown.size() == list.NextPoolIndex()) return;
  m_cachedList = &list;
  const size_t texts = list.NextPoolIndex();
  for (auto& cache : m_cache) cache.assign(texts, -1);
  m_resultCache.assign(texts, -1);
  m_plyCache.assign(texts, 0);
  m_plyKnown.assign(texts, 0);
}

bool CGameSearcher::Text(int cache, uint32_t index, const CGameList& list) {
  int8_t& known = m_cache[cache][index];
  if (known < 0) known = TextTest(list.PoolText(index), m_criterion[cache]) ? 1 : 0;
  return known != 0;
}

int CGameSearcher::ResultOf(uint32_t index, const CGameList& list) {
  int8_t& known = m_resultCache[index];
  if (known < 0) {
    const std::string_view text = list.PoolText(index);
    known = text == "1-0" ? kWhiteWon : text == "0-1" ? kBlackWon : text == "1/2-1/2" ? kDraw
            : text == "*" ? kUnfinished : kOtherResult;
  }
  return known;
}

long long CGameSearcher::PlyCountOf(uint32_t index, const CGameList& list) {
  // The known flag is kept apart because any long long, negative ones included, can be a count
  // that was read.
  if (!m_plyKnown[index]) {
    m_plyCache[index] = ReadLeadingInteger(list.PoolText(index), LLONG_MIN, LLONG_MAX, kCSpaces);
    m_plyKnown[index] = 1;
  }
  return m_plyCache[index];
}

// Player 1's side decides which result counts as won or lost.
bool CGameSearcher::ResultFits(int result, bool asWhite) const {
  switch (m_resultRule) {
    case CFindCriteria::kResultDrawn:
      return result == kDraw;
    case CFindCriteria::kResultUnfinished:
      return result == kUnfinished;
    case CFindCriteria::kResultWon:
      return result == (asWhite ? kWhiteWon : kBlackWon);
    case CFindCriteria::kResultLost:
      return result == (asWhite ? kBlackWon : kWhiteWon);
    default:
      return true;
  }
}

bool CGameSearcher::Matches(const CGameList& list, int number) {
  PrepareCaches(list);
  const CGameListEntryView entry = list.Entry(number);
  const int result = ResultOf(entry.TextIndex(kFieldResult), list);
  const uint32_t white = entry.TextIndex(kFieldWhite);
  const uint32_t black = entry.TextIndex(kFieldBlack);
  // Player 2 counts only along with player 1 and is tested on the opposite side. With any colour,
  // Black's side is tried only when White's name does not fit player 1.
  if (!m_criterion[kCachePlayer1].empty()) {
    const bool player2 = !m_criterion[kCachePlayer2].empty();
    auto whiteTest = [&] { return (!player2 || Text(kCachePlayer2, black, list)) && ResultFits(result, true); };
    auto blackTest = [&] { return (!player2 || Text(kCachePlayer2, white, list)) && ResultFits(result, false); };
    bool players;
    if (m_colour == CFindCriteria::kColourWhite) {
      players = Text(kCachePlayer1, white, list) && whiteTest();
    } else if (m_colour == CFindCriteria::kColourBlack) {
      players = Text(kCachePlayer1, black, list) && blackTest();
    } else if (Text(kCachePlayer1, white, list)) {
      players = whiteTest();
    } else {
      players = Text(kCachePlayer1, black, list) && blackTest();
    }
    if (!players) return false;
  } else if (m_colour == CFindCriteria::kColourAny &&
             (m_resultRule == CFindCriteria::kResultWon || m_resultRule == CFindCriteria::kResultLost)) {
    // With no player 1 and no colour to take sides, won and lost both mean a decisive game: 1-0
    // and 0-1 pass, a draw does not.
    if (result != kWhiteWon && result != kBlackWon) return false;
  } else if (!ResultFits(result, m_colour != CFindCriteria::kColourBlack)) {
    return false;
  }
  static constexpr struct {
    int cache;
    int field;
  } kTags[] = {{kCacheEco, kFieldEco},
               {kCacheEvent, kFieldEvent},
               {kCacheSite, kFieldSite},
               {kCacheDate, kFieldDate},
               {kCacheRound, kFieldRound}};
  for (const auto& tag : kTags) {
    if (!m_criterion[tag.cache].empty() && !Text(tag.cache, entry.TextIndex(tag.field), list)) return false;
  }
  if (m_plyCountRule != 0) {
    const long long plies = PlyCountOf(entry.TextIndex(kFieldPlyCount), list);
    // A count below 1 fails under both rules; otherwise "fewer than 40" would take in games with a
    // zero count. The limit itself is left out: with 40, greater starts at 41 and less ends at 39.
    if (plies < 1) return false;
    if (m_plyCountRule == CFindCriteria::kPlyGreater ? !(plies > m_plyCount) : !(plies < m_plyCount)) return false;
  }
  return true;
}

bool CGameSearcher::SearchFile(const std::string& folder, const std::string& name, const std::atomic<bool>& stop) {
  ++m_pgnFilesFound;
  if (m_progress) m_progress->SetPgnFilesFound(m_pgnFilesFound);
  const std::string pgnPath = folder + name;
  CGameList games;
  games.SetPath(pgnPath);
  games.SetIndexPath(IndexPathFor(folder, name));

  bool indexOpened = false, indexOurs = false;
  int indexError = 0;
  // Two facts are kept: whether something holds the index's name, and whether it ends with our
  // trailer. The first without the second bars the write further down.
  if (std::FILE* index = OpenRegularFile(games.IndexPath(), indexError)) {
    indexOpened = true;
    indexOurs = CIndexFile::IsIndexFile(index);
    std::fclose(index);
  } else if (indexError != ENOENT) {
    indexOpened = true;  // not a regular file: never read, never written over
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(pgnPath, error);
  // An unreadable size becomes 0, and ReadIndex then calls any index with records damaged, because
  // no valid offset is below 0.
  const int64_t librarySize = error ? 0 : static_cast<int64_t>(size);
  bool haveList = false;
  if (indexOurs && CLibraryOpen::IndexIsCurrent(pgnPath, games.IndexPath())) {
    if (m_progress) m_progress->SetCaption(StringText(kStrReadingIndex));
    haveList = CIndexFile::ReadIndex(games, stop, librarySize) == CIndexFile::kReadOk;
    // A stopped read also lands here, with a partial list.
    if (!haveList) games.Clear();  // damaged: scanned and rewritten below
  }
  if (!haveList) {
    const bool showBar = librarySize > kQuietScanSize;
    if (showBar && m_progress) m_progress->SetCaption(StringText(kStrReadingGames));
    CLibScanner scanner;
    scanner.SetPath(pgnPath);
    scanner.Scan(games, stop, showBar ? m_progress : nullptr);
    // After a stop the list may be partial, and an index made from it would hide games later. The
    // write's result is not needed: the search goes on with the list in memory.
    if (games.Count() > 1 && (!indexOpened || indexOurs) && !stop.load(std::memory_order_relaxed)) {
      if (m_progress) m_progress->SetCaption(StringText(kStrWritingIndex));
      CIndexFile::WriteIndex(games, stop, m_progress);
    }
  }
  if (m_progress) {
    m_progress->SetCaption(" ");
    m_progress->SetPosition(0);
  }
  if (games.Count() > 1) games.MarkAsLibrary(1);

  bool limit = false;
  int tested = 0;
  for (int i = 0; i < games.Count() && !stop.load(std::memory_order_relaxed); ++i) {
    // m_gamesSearched is raised only after the loop, so tested is added here. Updates come after
    // 78, 156 and so on games of this file.
    if (tested > 0 && tested % kCounterInterval == 0 && m_progress)
      m_progress->SetCounters(m_gamesSearched + tested, m_gamesFound);
    ++tested;
    if (!Matches(games, i)) continue;
    // Exactly 32767 matches fit without setting the limit. The 32768th sets it, is not copied and
    // is taken back from the count, though it still counts as tested.
    if (++m_gamesFound > kMaxFound) {
      m_gamesFound = kMaxFound;
      m_limitReached = m_stats.m_limitReached = true;
      limit = true;
      break;
    }
    m_result.CopyEntryFrom(games, i);
  }
  m_gamesSearched += tested;
  if (m_progress) m_progress->SetCounters(m_gamesSearched, m_gamesFound);
  ++m_stats.m_pgnFilesFound;
  m_stats.m_gamesSearched = m_gamesSearched;
  m_stats.m_gamesFound = m_gamesFound;
  // The local list ends with this call, and the next file's list may lie at the same address with
  // as many texts; the caches would then pass for current.
  m_cachedList = nullptr;
  return limit;
}

}  // namespace tarvolen
