#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "chess/position.h"
#include "engine/enginesettings.h"

namespace tarvolen {

class CEngineExchange;

// What one piece of engine output changed in the analysis text.
struct CAnalysisUpdate {
  // The pane drops what it shows before adding the lines (first output
  // about a new position, or more lines than the pane keeps).
  bool m_reset = false;
  std::vector<std::string> m_lines;
  bool m_hasStatistics = false;
  // A thinking line about the position was among the output (also with
  // format output off).
  bool m_thinking = false;
  std::string m_depth;
  std::string m_time;
  std::string m_nodes;

  bool Empty() const { return !m_reset && m_lines.empty() && !m_hasStatistics; }
};

// Turns an engine's output into the lines of the analysis pane. With format
// output on, only thinking lines are kept (xboard "post" lines, UCI "info
// ... pv" lines), each as the score in pawns and the principal variation;
// with it off every line is shown as it came. Output is taken line by line
// whatever way the pipe cut it. Memory stays bounded: a line is cut at
// kMaxLineLength and only the last kMaxLines lines are kept.
class CEngineReader {
 public:
  static constexpr std::size_t kMaxLineLength = 2000;
  static constexpr std::size_t kMaxLines = 1000;

  CEngineReader(EEngineProtocol protocol, bool formatOutput);

  // The text shown until the first output is accepted.
  std::string StartText() const;

  // Output is dropped while paused or not enabled.
  void SetPaused(bool paused) { m_paused = paused; }
  bool Paused() const { return m_paused; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // UCI with more than one line: the best lines are kept as a block, best
  // first, and every change sends the whole block (a reset).
  void SetLines(int lines) { m_blockLines = lines < 1 ? 1 : lines; }
  // Scores are shown from White's side instead of the side to move's.
  void SetWhiteScores(bool white) { m_whiteScores = white; }

  // Starts the text of a new position; lines stay shown until the first
  // output about it. waitForBestMove drops a UCI engine's output until it
  // has ended the previous search.
  void NewPosition(const CPosition& position, bool waitForBestMove);
  // No position is under analysis: output is dropped until the next one.
  // waitForBestMove as for NewPosition.
  void NoPosition(bool waitForBestMove);

  // Pings whose answers are dropped.
  void SetExchange(const CEngineExchange* exchange) { m_exchange = exchange; }

  CAnalysisUpdate Feed(std::string_view data);
  // Takes a line left without its line end (the engine ended).
  CAnalysisUpdate Flush();

  // The accepted lines since the last position.
  const std::deque<std::string>& Lines() const { return m_lines; }
  std::string Text() const;

 private:
  void TakeLine(std::string line, CAnalysisUpdate& update);
  bool FormatLine(const std::string& line, CAnalysisUpdate& update, std::string& formatted);
  bool FormatXboardLine(const std::string& line, CAnalysisUpdate& update, std::string& formatted);
  bool FormatUciLine(const std::string& line, CAnalysisUpdate& update, std::string& formatted);
  void Accept(std::string line, CAnalysisUpdate& update);
  void AcceptBlockLine(int index, std::string line, CAnalysisUpdate& update);
  // The sign that turns a side-to-move score into the one shown.
  long ScoreSign() const;

  EEngineProtocol m_protocol;
  bool m_formatOutput;
  bool m_paused = false;
  bool m_enabled = true;
  // "bestmove" lines still owed for searches that were stopped.
  int m_bestMovesDue = 0;
  bool m_idle = false;
  int m_blockLines = 1;
  bool m_whiteScores = false;
  std::vector<std::string> m_block;
  bool m_freshPosition = true;
  bool m_havePosition = false;
  CPosition m_position;
  const CEngineExchange* m_exchange = nullptr;
  std::string m_partial;
  bool m_partialCut = false;
  std::deque<std::string> m_lines;
};

}  // namespace tarvolen
