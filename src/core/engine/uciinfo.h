#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

// The parts of a UCI "info" line the analysis pane shows.
struct CUciInfo {
  std::string m_depth;
  bool m_hasScore = false;
  bool m_mate = false;
  // Centipawns, or moves to mate (negative when the engine is mated).
  long m_score = 0;
  // Set for "lowerbound" / "upperbound" scores, which are not final.
  bool m_bound = false;
  int m_multiPv = 1;
  long long m_timeMs = 0;
  std::string m_nodes;
  std::vector<std::string> m_variation;
};

// Reads "info ... depth D ... score cp|mate S ... nodes N ... time T ... pv
// m1 m2 ..."; false for a line that is not an info line.
bool ParseUciInfo(std::string_view line, CUciInfo& info);

// True for "bestmove ...", which ends a search.
bool IsUciBestMove(std::string_view line);

}  // namespace tarvolen
