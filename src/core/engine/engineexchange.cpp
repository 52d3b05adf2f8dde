/*
 * Builds the text for an engine and remembers in a few flags what the engine was last told; an
 * empty string means there is nothing to write. Start has to succeed before Position or Idle give
 * any text. Position sets m_searching, which decides whether the next Position or Idle must first
 * end a search. Stop is final: after it, Start is refused and no more text is given out.
 */
#include "engine/engineexchange.h"

#include "base/integertext.h"
#include "chess/chessdefs.h"
#include "chess/position.h"
#include "engine/pvtext.h"

namespace tarvolen {

bool CEngineExchange::Start(const std::vector<std::string>& extraCommands, std::string& text) {
  text.clear();
  if (m_started || m_stopping) return false;
  text = m_protocol == EEngineProtocol::Uci ? "uci\n" : "\nxboard\npost\n";
  for (const std::string& command : extraCommands) text += command + "\n";
  if (m_protocol == EEngineProtocol::Uci) text += "isready\n";
  m_started = true;
  return true;
}

std::string CEngineExchange::Position(const CPosition& position, bool* searchWasRunning) {
  if (searchWasRunning != nullptr) *searchWasRunning = false;
  if (!m_started || m_stopping) return {};
  const std::string fen = position.WriteFen();
  std::string text;
  if (m_protocol == EEngineProtocol::Uci) {
    if (m_searching) {
      text += "stop\n";
      if (searchWasRunning != nullptr) *searchWasRunning = true;
    }
    text += "position fen " + fen + "\ngo infinite\n";
    m_searching = true;
    // Cleared for each position, so KeepAlive pings again until NoteThinking is called for the new
    // one.
    m_thinkingSeen = false;
    return text;
  }
  // Engines differ in what they accept while analysing; leaving analysis
  // mode for the new position works with all of them.
  if (m_searching) text += "exit\n";
  text += position.m_sideToMove != EColour::kWhite ? "black\n" : "white\n";
  text += "force\n";
  text += "setboard " + fen + "\n";
  text += "analyze\n";
  m_searching = true;
  m_thinkingSeen = false;
  return text;
}

std::string CEngineExchange::Idle(bool* searchWasRunning) {
  if (searchWasRunning != nullptr) *searchWasRunning = false;
  if (!m_started || m_stopping || !m_searching) return {};
  m_searching = false;
  if (m_protocol == EEngineProtocol::Uci) {
    if (searchWasRunning != nullptr) *searchWasRunning = true;
    return "stop\n";
  }
  return "exit\n";
}

// Needs no check of m_started, because only Position sets m_searching and it refuses to before
// Start.
std::string CEngineExchange::KeepAlive() {
  if (m_protocol == EEngineProtocol::Uci || !m_searching || m_thinkingSeen || m_stopping) return {};
  return Ping();
}

// Before Start there is nothing to end, but m_stopping is still set, so a later Start fails.
std::string CEngineExchange::Stop() {
  if (!m_started || m_stopping) {
    m_stopping = true;
    return {};
  }
  m_stopping = true;
  return m_protocol == EEngineProtocol::Uci ? "stop\nquit\n" : "exit\nquit\n";
}

std::string CEngineExchange::Ping() { return "ping " + std::to_string(++m_lastPing) + "\n"; }

// The number must lie between 1 and m_lastPing: after three pings "pong 2" is accepted as an
// answer and "pong 4" is not.
bool CEngineExchange::IsOwnPong(std::string_view line) const {
  const std::vector<std::string> words = SplitWords(line);
  if (words.size() != 2 || words[0] != "pong") return false;
  long long number = 0;
  return ReadWholeInteger(words[1], 1, m_lastPing, number);
}

}  // namespace tarvolen
