#include "library/gamelistfilter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistentry.h"

namespace tarvolen {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsLowered(const char* text, std::string_view lowered) {
  for (size_t i = 0; i < lowered.size(); ++i) {
    if (AsciiLower(text[i]) != lowered[i]) return false;
  }
  return true;
}

// Finds the needle's first letter in either case with memchr, which scans
// many bytes at a time, and compares the rest only there.
bool ContainsLowered(std::string_view text, std::string_view lowered) {
  if (lowered.size() > text.size()) return false;
  const char* const begin = text.data();
  const char* const end = begin + (text.size() - lowered.size()) + 1;  // past the last possible start
  const std::string_view rest = lowered.substr(1);
  const auto foundFrom = [begin, end, rest](char first) {
    for (const char* at = begin; at < end; ++at) {
      at = static_cast<const char*>(std::memchr(at, first, static_cast<size_t>(end - at)));
      if (at == nullptr) return false;
      if (EqualsLowered(at + 1, rest)) return true;
    }
    return false;
  };
  const char lower = lowered[0];
  const char upper = AsciiUpper(lower);
  return foundFrom(lower) || (upper != lower && foundFrom(upper));
}

// A game number is written in digits only, so only a needle of digits can
// be found in one.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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
      numbers = std::any_of(m_needles.begin(), m_needles.end(), [](const std::string& n) { return AllDigits(n); });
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
    const CGameListEntryView entry = list.Entry(number);
    bool shown = false;
    for (const int field : fields) {
      const uint32_t index = entry.TextIndex(field);
      if (field == kFieldFile && index == 0 ? pathMatches : (index < poolSize && textMatches[index] != 0)) {
        shown = true;
        break;
      }
    }
    if (!shown && numbers) {
      // The number as the Nr column shows it, without a string per row.
      char digits[16];
      const auto written = std::to_chars(digits, digits + sizeof digits, number + 1);
      shown = Matches(std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
    }
    if (shown) matching.push_back(row);
  }
  return matching;
}

}  // namespace tarvolen
