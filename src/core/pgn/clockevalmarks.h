#pragma once

#include <string>
#include <string_view>

namespace tarvolen {

// The evaluation and clock commands that online servers and other programs
// write inside comments: "[%eval 0.35]", "[%eval #-3]", "[%clk 1:30:05]" and
// "[%emt 0:00:12]". Like the square marks, the comment keeps its bytes; only
// its displayed text shows the values without the command names.
class CClockEvalMarks {
 public:
  // The evaluation from White's side, as these commands give it.
  bool m_hasEval = false;
  bool m_mate = false;
  // Centipawns, or moves to mate (negative when White gets mated).
  long m_eval = 0;
  // Seconds left on the mover's clock after the move, and seconds the move
  // took; -1 when the comment gives none. Fractions are dropped.
  long m_clock = -1;
  long m_elapsed = -1;

  // The first well-formed command of each kind in the comment.
  static CClockEvalMarks Parse(std::string_view comment);
  // The comment as shown: each well-formed command replaced by its value,
  // the evaluation as "+0.35", "-1.20", "#3" or "#-3", the clock as written
  // ("1:30:05") and the time a move took in parentheses ("(0:00:12)").
  // Malformed commands stay as text.
  static std::string DisplayText(std::string_view comment);
  // A clock reading as "H:MM:SS".
  static std::string ClockText(long seconds);
  // The evaluation as DisplayText shows it.
  std::string EvalText() const;
};

}  // namespace tarvolen
