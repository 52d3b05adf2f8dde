#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/enginesettings.h"

namespace tarvolen {

class CPosition;

// What the program writes to an engine, as text, and when. One object
// serves one engine process.
//
// xboard: "", "xboard", "post", the extra commands; for each position
// "exit" (while analysing), "white" or "black", "force", "setboard FEN",
// "analyze"; on stop "exit", "quit". The "force" keeps an engine that reads
// "white"/"black" as "play that side" from making a move of its own before
// analysing; leaving and entering analysis mode around "setboard" makes
// engines that ignore "setboard" while analysing take the new position.
// Nothing else is written while an engine analyses: some engines end their
// search on any input. Others stall until input arrives, so the keep-alive
// gives a "ping N" only while no thinking line has come for the position.
//
// UCI: "uci", the extra commands, "isready"; for each position "stop" when a
// search runs, "position fen FEN", "go infinite"; on stop "stop", "quit".
class CEngineExchange {
 public:
  explicit CEngineExchange(EEngineProtocol protocol) : m_protocol(protocol) {}

  EEngineProtocol Protocol() const { return m_protocol; }
  bool Started() const { return m_started; }
  bool Stopping() const { return m_stopping; }

  // The start-up text; false (and nothing) when already started or stopping.
  bool Start(const std::vector<std::string>& extraCommands, std::string& text);
  // The text that puts a position under analysis; empty before Start and
  // after Stop. For UCI, searchWasRunning tells that the engine will still
  // answer "bestmove" for the previous search before it looks at this one.
  std::string Position(const CPosition& position, bool* searchWasRunning = nullptr);
  // Ends the search without a new position (a position without moves):
  // "stop" or "exit" while a search runs, else nothing. For UCI,
  // searchWasRunning tells that a "bestmove" is still to come.
  std::string Idle(bool* searchWasRunning = nullptr);
  // The engine wrote a thinking line about the position under analysis.
  void NoteThinking() { m_thinkingSeen = true; }
  // A line that makes the engine read input without changing anything:
  // a ping while an xboard engine analyses and has not yet written a
  // thinking line for its position; empty otherwise.
  std::string KeepAlive();
  std::string Stop();

  // True for "pong N" answering one of this exchange's pings.
  bool IsOwnPong(std::string_view line) const;

 private:
  std::string Ping();

  EEngineProtocol m_protocol;
  bool m_started = false;
  bool m_stopping = false;
  bool m_searching = false;
  bool m_thinkingSeen = false;
  int m_lastPing = 0;
};

}  // namespace tarvolen
