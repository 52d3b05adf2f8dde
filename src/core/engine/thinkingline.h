#pragma once

#include <string>
#include <string_view>

namespace tarvolen {

// One xboard thinking line ("post" output: depth, score in centipawns, time
// in centiseconds, nodes, principal variation) as the analysis pane shows it.
struct CThinkingLine {
  std::string m_depth;
  std::string m_time;
  std::string m_nodes;
  // "(+0.19)" followed by the rest of the engine's line after the nodes
  // field, line end removed.
  std::string m_text;
  // The rest of the line after the nodes field (the principal variation).
  std::string m_variation;
  // The score field in centipawns.
  long m_score = 0;
};

// Leading blanks, then four fields of "1234567890-.+&" separated by blanks,
// a blank after the fourth, and at least one more character after any
// further run of such characters.
bool IsThinkingLine(std::string_view line);

// Reads a line that passed IsThinkingLine; fields are split at spaces only
// and kept to 128 characters each.
CThinkingLine FormatThinkingLine(std::string_view line);

// A score in centipawns as pawns with sign and two decimals: "(+0.19)".
std::string FormatScore(long centipawns);

// "ply=9, time=12.34s, nodes=567" from the depth, the time in centiseconds
// and the nodes texts; a time that is not a number reads as 0.
std::string StatisticsLine(const std::string& depth, const std::string& time, const std::string& nodes);

}  // namespace tarvolen
