/*
 * Takes an engine through a list of positions and keeps a verdict with score and moves for each.
 * The class does no input or output itself: it returns the text meant for the engine, and the
 * engine's output comes in through Feed. The latest result gathers in m_pending and reaches
 * m_verdicts only at EndPosition, so that must be called before NextPosition starts the next one.
 */
#include "annotate/annotationjob.h"

#include <cctype>
#include <cstdlib>

#include "chess/chessdefs.h"
#include "engine/engineexchange.h"
#include "engine/finalposition.h"
#include "engine/pvtext.h"
#include "engine/thinkingline.h"
#include "engine/uciinfo.h"

namespace tarvolen {
namespace {

// A line longer than this is no engine output worth reading.
constexpr std::size_t kMaxLine = 8000;

// True for "12." or "12..."; a castling move written 0-0 has no dot and stays a move.
bool IsMoveNumber(const std::string& token) {
  return !token.empty() && std::isdigit(static_cast<unsigned char>(token[0])) &&
         token.find('.') != std::string::npos;
}

}  // namespace

// m_verdicts is sized from the member, as the parameter has been moved from by then; m_positions
// must therefore be declared first.
CAnnotationJob::CAnnotationJob(EEngineProtocol protocol, std::vector<CPosition> positions)
    : m_protocol(protocol),
      m_positions(std::move(positions)),
      m_verdicts(m_positions.size()),
      m_exchange(std::make_unique<CEngineExchange>(protocol)) {}

CAnnotationJob::~CAnnotationJob() = default;

std::string CAnnotationJob::Start(const std::vector<std::string>& extraCommands) {
  std::string text;
  m_exchange->Start(extraCommands, text);
  return text;
}

// Skips positions where the game is over and gives them their verdict without the engine: {true,
// 0} for checkmate, {false, 0} for other ends. After the last one m_current is -1 again, so late
// output is not taken for a result.
bool CAnnotationJob::NextPosition(std::string& text) {
  text.clear();
  while (++m_current < static_cast<int>(m_positions.size())) {
    const CPosition& position = m_positions[static_cast<std::size_t>(m_current)];
    const int status = FinalPositionStatus(position);
    if (status == kStatusNone) {
      m_pending = CPositionVerdict();
      bool searchWasRunning = false;
      text = m_exchange->Position(position, &searchWasRunning);
      // The search cut short still owes its bestmove; until it comes, TakeLine drops UCI lines as
      // belonging to the old position.
      if (searchWasRunning) ++m_bestMovesDue;
      return true;
    }
    CPositionVerdict& verdict = m_verdicts[static_cast<std::size_t>(m_current)];
    verdict.m_valid = true;
    verdict.m_score = {status == kStatusCheckmate, 0};
  }
  m_current = -1;
  return false;
}

// The pieces may break anywhere: after "ab" and "c\nd", TakeLine has got "abc" and "d" waits in
// m_partial.
void CAnnotationJob::Feed(std::string_view data) {
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find('\n', start);
    const std::string_view piece = data.substr(start, end == std::string_view::npos ? end : end - start);
    // The rest of an overlong line is dropped, so output without a newline cannot grow the buffer
    // without end.
    if (m_partial.size() < kMaxLine) m_partial.append(piece.substr(0, kMaxLine - m_partial.size()));
    if (end == std::string_view::npos) break;
    std::string line;
    line.swap(m_partial);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    TakeLine(line);
    start = end + 1;
  }
}

void CAnnotationJob::TakeLine(const std::string& line) {
  if (m_protocol == EEngineProtocol::Uci) {
    if (m_bestMovesDue > 0) {
      if (IsUciBestMove(line)) --m_bestMovesDue;
      return;
    }
    if (m_current < 0) return;
    CUciInfo info;
    // A mere bound or a lesser variation must not replace the score of the best line.
    if (!ParseUciInfo(line, info) || !info.m_hasScore || info.m_bound || info.m_multiPv != 1) return;
    std::vector<std::string> moves = LegalPrefix(info.m_variation);
    if (moves.empty()) return;
    m_pending.m_valid = true;
    m_pending.m_score = {info.m_mate, info.m_score};
    m_pending.m_line = std::move(moves);
    m_exchange->NoteThinking();
    return;
  }
  if (m_current < 0 || !IsThinkingLine(line)) return;
  const std::vector<std::string> fields = SplitWords(line);
  const CThinkingLine thinking = FormatThinkingLine(line);
  std::vector<std::string> tokens;
  for (const std::string& token : SplitWords(thinking.m_variation)) {
    if (!IsMoveNumber(token)) tokens.push_back(token);
  }
  std::vector<std::string> moves = LegalPrefix(tokens);
  // Output still about the previous position starts with a move that is
  // not legal here.
  if (moves.empty()) return;
  m_pending.m_valid = true;
  // The score is the second field: "9 35 120 5000 e4" gives 35.
  m_pending.m_score = {false, fields.size() > 1 ? std::strtol(fields[1].c_str(), nullptr, 10) : 0};
  m_pending.m_line = std::move(moves);
  m_exchange->NoteThinking();
}

// Plays the tokens in turn and stops at the first that fails, keeping those before it. Needs
// m_current to be 0 or more, which TakeLine checks.
std::vector<std::string> CAnnotationJob::LegalPrefix(const std::vector<std::string>& tokens) const {
  std::vector<std::string> moves;
  CPosition current = m_positions[static_cast<std::size_t>(m_current)];
  for (const std::string& token : tokens) {
    CPosition next;
    if (!PlayEngineMove(current, token, next)) break;
    moves.push_back(token);
    current = next;
  }
  return moves;
}

bool CAnnotationJob::Answered() const { return m_current >= 0 && m_pending.m_valid; }

std::string CAnnotationJob::KeepAlive() { return m_exchange->KeepAlive(); }

void CAnnotationJob::EndPosition() {
  if (m_current < 0) return;
  m_verdicts[static_cast<std::size_t>(m_current)] = m_pending;
  m_pending = CPositionVerdict();
}

std::string CAnnotationJob::Stop() { return m_exchange->Stop(); }

}  // namespace tarvolen
