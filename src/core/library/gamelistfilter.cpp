#include "library/gamelistfilter.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistentry.h"

namespace tarvolen {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ContainsLowered(std::string_view text, std::string_view lowered) {
  if (lowered.size() > text.size()) return false;
  const auto found = std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                                 [](char a, char b) { return AsciiLower(a) == b; });
  return found != text.end();
}

// The pool field of each column id; -1 for "Nr", which is not pooled.
constexpr int kFieldOfColumn[kColumnIdCount] = {-1,          kFieldEvent, kFieldSite,     kFieldDate,
                                               kFieldRound, kFieldWhite, kFieldBlack,    kFieldResult,
                                               kFieldEco,   kFieldPlyCount, kFieldFile,  kFieldOpening};

}  // namespace

CGameListFilter::CGameListFilter(std::vector<std::string> needles) {
  for (std::string& needle : needles) {
    if (needle.empty()) continue;
    std::transform(needle.begin(), needle.end(), needle.begin(), AsciiLower);
    if (std::find(m_needles.begin(), m_needles.end(), needle) == m_needles.end()) m_needles.push_back(needle);
  }
}

bool CGameListFilter::Matches(std::string_view text) const {
  if (Empty()) return true;
  return std::any_of(m_needles.begin(), m_needles.end(),
                     [text](const std::string& needle) { return ContainsLowered(text, needle); });
}

std::vector<int> CGameListFilter::MatchingRows(const CGameList& list, const std::vector<int>& columnIds) const {
  const int rows = list.DisplayCount();
  std::vector<int> matching;
  if (Empty()) {
    matching.resize(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) matching[static_cast<size_t>(row)] = row;
    return matching;
  }
  std::vector<int> fields;
  bool numbers = false;
  for (const int id : columnIds) {
    if (id < 0 || id >= kColumnIdCount) continue;
    if (id == kColumnNr) {
      numbers = true;
    } else if (std::find(fields.begin(), fields.end(), kFieldOfColumn[id]) == fields.end()) {
      fields.push_back(kFieldOfColumn[id]);
    }
  }
  // Every distinct text is compared once; the rows then only look up.
  const uint32_t poolSize = list.NextPoolIndex();
  std::vector<uint8_t> textMatches(poolSize);
  for (uint32_t index = 0; index < poolSize; ++index) textMatches[index] = Matches(list.PoolText(index)) ? 1 : 0;
  // File index 0 stands for the list's own path.
  const bool pathMatches = Matches(list.Path());

  for (int row = 0; row < rows; ++row) {
    const int number = list.DisplayEntry(row);
    const CGameListEntry& entry = list.Entry(number);
    bool shown = false;
    for (const int field : fields) {
      const uint32_t index = entry.TextIndex(field);
      if (field == kFieldFile && index == 0 ? pathMatches : (index < poolSize && textMatches[index] != 0)) {
        shown = true;
        break;
      }
    }
    if (!shown && numbers) shown = Matches(CGameList::NumberText(number));
    if (shown) matching.push_back(row);
  }
  return matching;
}

}  // namespace tarvolen
