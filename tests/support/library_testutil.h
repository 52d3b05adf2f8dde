/*
 * Turns the entries of a game list into one-line texts, in list order, ready to compare with
 * expected strings.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/gamelist.h"
#include "testfiles.h"

namespace tarvolen::testing {

inline const char* FieldName(int field) {
  // Indexed by field number with no range check, so the order must follow the kField constants,
  // and a new field needs its name here too.
  static const char* const kNames[] = {"File", "Event", "Site",   "Date",   "Round",   "White",
                                       "Black", "Result", "ECO", "PlyCount", "Opening"};
  return kNames[field];
}

// "offset:Field=value;..." for the non-empty tags of an entry.
inline std::string Describe(const CGameList& list, int number, bool withFile = false) {
  std::string text = std::to_string(list.Entry(number).Offset()) + ":";
  for (int field = withFile ? kFieldFile : kFieldEvent; field < kFieldCount; ++field) {
    const std::string_view value = field == kFieldFile ? list.EntryFile(number) : list.EntryText(number, field);
    // An empty tag leaves no trace: an entry at offset 0 with only White set, to Tal, gives
    // "0:White=Tal;".
    if (value.empty()) continue;
    text += FieldName(field);
    text += "=";
    text += value;
    text += ";";
  }
  return text;
}

inline std::vector<std::string> DescribeAll(const CGameList& list, bool withFile = false) {
  std::vector<std::string> all;
  for (int i = 0; i < list.Count(); ++i) all.push_back(Describe(list, i, withFile));
  return all;
}

}  // namespace tarvolen::testing
