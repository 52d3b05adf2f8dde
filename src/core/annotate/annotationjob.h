#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "annotate/positionverdict.h"
#include "chess/position.h"
#include "engine/enginesettings.h"

namespace tarvolen {

class CEngineExchange;

// One engine's look at every position of a game's main line, each for a
// fixed time: the text to write to the engine and when, and the best score
// and line read from its output. The caller runs the process and the
// clock: Start, then for each position NextPosition, Feed while the time
// runs (KeepAlive once a second while nothing came), EndPosition; Stop.
// Positions without moves are not sent: they are checkmate ("#0") or
// stalemate (0.00) by themselves.
class CAnnotationJob {
 public:
  CAnnotationJob(EEngineProtocol protocol, std::vector<CPosition> positions);
  ~CAnnotationJob();

  std::string Start(const std::vector<std::string>& extraCommands);
  // Moves to the next position that needs the engine and returns its text;
  // false when every position is done.
  bool NextPosition(std::string& text);
  // The position under analysis (its index in the list), -1 before the
  // first and after the last.
  int Current() const { return m_current; }
  std::size_t Count() const { return m_positions.size(); }
  // Takes engine output, cut anywhere.
  void Feed(std::string_view data);
  // A scored line about the current position has come.
  bool Answered() const;
  std::string KeepAlive();
  // Keeps what came for the current position.
  void EndPosition();
  std::string Stop();

  const std::vector<CPositionVerdict>& Verdicts() const { return m_verdicts; }

 private:
  void TakeLine(const std::string& line);
  // The legal prefix of an engine line from the current position.
  std::vector<std::string> LegalPrefix(const std::vector<std::string>& tokens) const;

  EEngineProtocol m_protocol;
  std::vector<CPosition> m_positions;
  std::vector<CPositionVerdict> m_verdicts;
  std::unique_ptr<CEngineExchange> m_exchange;
  CPositionVerdict m_pending;
  int m_current = -1;
  int m_bestMovesDue = 0;
  std::string m_partial;
};

}  // namespace tarvolen
