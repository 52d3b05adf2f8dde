#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvolen {

class CFindCriteria;
class CFindProgress;
class CFindStats;
class CGameList;

// Tests the games of one library after another against the criteria and
// copies the matching entries into the result list. Each library's list
// comes from its current index, or from a scan that then writes an index.
class CGameSearcher {
 public:
  static constexpr int kMaxFound = 32767;
  static constexpr int kCounterInterval = 78;
  static constexpr int64_t kQuietScanSize = 10000;  // smaller files are scanned without the bar

  CGameSearcher(CGameList& result, CFindStats& stats, CFindProgress* progress = nullptr,
                const std::string& indexExtension = "pxh");

  // Copies the criteria; without match case the texts are upper-cased.
  void SetCriteria(const CFindCriteria& criteria);
  // Clears the limit flag and the counters for a further search.
  void Clear();

  // Searches one PGN file of a folder (ending in "/"). True when the game
  // limit was reached.
  bool SearchFile(const std::string& folder, const std::string& name, const std::atomic<bool>& stop);

  bool LimitReached() const { return m_limitReached; }
  int PgnFilesFound() const { return m_pgnFilesFound; }
  long long GamesSearched() const { return m_gamesSearched; }
  int GamesFound() const { return m_gamesFound; }
  // The index a file of the search uses: as Open names it, the path up to its last ".".
  std::string IndexPathFor(const std::string& folder, const std::string& name) const;

  // Whether one entry of a list matches (exposed for tests of the rules).
  bool Matches(const CGameList& list, int number);

 private:
  enum ECache { kCachePlayer1, kCachePlayer2, kCacheEco, kCacheEvent, kCacheSite, kCacheDate, kCacheRound, kCacheCount };
  bool Text(int cache, uint32_t index, const CGameList& list);
  int ResultOf(uint32_t index, const CGameList& list);
  long long PlyCountOf(uint32_t index, const CGameList& list);
  bool TextTest(std::string_view value, const std::string& criterion) const;
  bool ResultFits(int result, bool asWhite) const;
  void PrepareCaches(const CGameList& list);

  CGameList& m_result;
  CFindStats& m_stats;
  CFindProgress* m_progress;
  std::string m_indexExtension;
  bool m_limitReached = false;
  int m_pgnFilesFound = 0;
  long long m_gamesSearched = 0;
  int m_gamesFound = 0;

  std::string m_criterion[kCacheCount];
  int m_colour = 0;
  int m_resultRule = 0;
  int m_textRule = 0;
  bool m_matchCase = false;
  long long m_plyCount = 0;
  int m_plyCountRule = 0;

  // Per pool text of the list being tested: -1 unknown, else the answer.
  const CGameList* m_cachedList = nullptr;
  std::vector<int8_t> m_cache[kCacheCount];
  std::vector<int8_t> m_resultCache;
  std::vector<long long> m_plyCache;
  std::vector<uint8_t> m_plyKnown;
};

}  // namespace tarvolen
