/*
 * Picks the values the analysis pane needs out of a UCI info line by walking its words from left
 * to right. A known key consumes its value, while an unknown word is stepped over alone, so new
 * keys do no harm.
 */
#include "engine/uciinfo.h"

#include <climits>

#include "base/integertext.h"
#include "engine/pvtext.h"

namespace tarvolen {

bool ParseUciInfo(std::string_view line, CUciInfo& info) {
  info = CUciInfo();
  const std::vector<std::string> words = SplitWords(line);
  if (words.empty() || words[0] != "info") return false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& key = words[i];
    const bool hasValue = i + 1 < words.size();
    if (key == "pv") {
      // The moves have no end mark, so pv takes all remaining words and must end the loop.
      info.m_variation.assign(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
      break;
    }
    if (key == "string") break;
    // These two words stand alone, so they are tested before the check that a value follows.
    if (key == "lowerbound" || key == "upperbound") {
      info.m_bound = true;
    } else if (!hasValue) {
      break;
    } else if (key == "depth") {
      info.m_depth = words[++i];
    } else if (key == "nodes") {
      info.m_nodes = words[++i];
    } else if (key == "time") {
      info.m_timeMs = ReadLeadingInteger(words[++i], LLONG_MIN, LLONG_MAX, kCSpaces);
    } else if (key == "multipv") {
      info.m_multiPv = static_cast<int>(ReadLeadingInteger(words[++i], INT_MIN, INT_MAX, kCSpaces));
    } else if (key == "score" && i + 2 < words.size() && (words[i + 1] == "cp" || words[i + 1] == "mate")) {
      info.m_hasScore = true;
      info.m_mate = words[i + 1] == "mate";
      info.m_score = ReadLeadingInteger(words[i + 2], LONG_MIN, LONG_MAX, kCSpaces);
      // Skips the unit and the number; "score cp 19" takes three words.
      i += 2;
    }
  }
  return true;
}

bool IsUciBestMove(std::string_view line) {
  const std::vector<std::string> words = SplitWords(line);
  return !words.empty() && words[0] == "bestmove";
}

}  // namespace tarvolen
