/*
 * Cuts an engine's output into lines, filters them and collects the changes for the pane in a
 * CAnalysisUpdate. Feed joins pieces in m_partial and hands each full line to TakeLine, which
 * drops what is not wanted and, with format output on, has it rewritten by FormatLine. Accept
 * appends the result, or AcceptBlockLine replaces one entry of a block of best lines. NewPosition
 * has to come before the output about that position, since moves are tested for legality against
 * m_position.
 */
#include "engine/enginereader.h"

#include <cctype>
#include <cstdlib>

#include "engine/engineexchange.h"
#include "engine/pvtext.h"
#include "engine/thinkingline.h"
#include "engine/uciinfo.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

constexpr int kStrStarting = 737;
constexpr int kStrNoThinkingOutput = 748;
constexpr int kStrNoAnalysis = 749;

// Control characters other than tab would upset the text area; binary junk
// shows as "?".
std::string Printable(std::string line) {
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f) c = '?';
  }
  return line;
}

// A variation token that looks like a move (so an illegal one means the
// line is about another position).
bool LooksLikeMove(const std::string& token) {
  return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '0') &&
         token.find_first_of("12345678") != std::string::npos;
}

}  // namespace

CEngineReader::CEngineReader(EEngineProtocol protocol, bool formatOutput)
    : m_protocol(protocol), m_formatOutput(formatOutput) {}

std::string CEngineReader::StartText() const {
  return StringText(kStrStarting) + "\n" + StringText(m_formatOutput ? kStrNoThinkingOutput : kStrNoAnalysis);
}

void CEngineReader::NewPosition(const CPosition& position, bool waitForBestMove) {
  m_position = position;
  m_havePosition = true;
  m_idle = false;
  // A count rather than a flag: when two searches are stopped in quick succession, two "bestmove"
  // lines must pass before output is about this position.
  if (waitForBestMove) ++m_bestMovesDue;
  // Makes the next accepted line reset the pane, which until then goes on showing the old text
  // although m_lines is already empty.
  m_freshPosition = true;
  m_paused = false;
  m_lines.clear();
  m_block.clear();
  m_partial.clear();
  m_partialCut = false;
}

// -1 only when scores are wanted from White's side and Black is to move: a side-to-move score of
// 50 is then shown as -50.
long CEngineReader::ScoreSign() const {
  return m_whiteScores && m_havePosition && m_position.m_sideToMove == EColour::kBlack ? -1 : 1;
}

void CEngineReader::NoPosition(bool waitForBestMove) {
  m_idle = true;
  if (waitForBestMove) ++m_bestMovesDue;
  m_lines.clear();
}

// One call may complete several lines, or none; all of them add to the same update.
CAnalysisUpdate CEngineReader::Feed(std::string_view data) {
  CAnalysisUpdate update;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find('\n', start);
    const std::string_view piece = data.substr(start, end == std::string_view::npos ? end : end - start);
    if (!m_partialCut) {
      // m_partial never exceeds kMaxLineLength, so this cannot wrap below zero. With 1990
      // characters held and a piece of 30, 10 are added and the rest is skipped up to the next
      // line feed.
      const std::size_t room = kMaxLineLength - m_partial.size();
      if (piece.size() > room) {
        m_partial.append(piece.substr(0, room));
        m_partialCut = true;
      } else {
        m_partial.append(piece);
      }
    }
    if (end == std::string_view::npos) break;
    std::string line;
    line.swap(m_partial);
    m_partialCut = false;
    TakeLine(std::move(line), update);
    start = end + 1;
  }
  return update;
}

CAnalysisUpdate CEngineReader::Flush() {
  CAnalysisUpdate update;
  if (!m_partial.empty()) {
    std::string line;
    line.swap(m_partial);
    m_partialCut = false;
    TakeLine(std::move(line), update);
  }
  return update;
}

void CEngineReader::TakeLine(std::string line, CAnalysisUpdate& update) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Comes before the test for paused and idle, so that a "bestmove" arriving meanwhile is still
  // counted off. The "bestmove" line itself is dropped as well.
  if (m_protocol == EEngineProtocol::Uci && m_bestMovesDue > 0) {
    if (IsUciBestMove(line)) --m_bestMovesDue;
    return;
  }
  if (m_paused || !m_enabled || m_idle) return;
  if (m_exchange != nullptr && m_exchange->IsOwnPong(line)) return;
  if (!m_formatOutput) {
    // Only xboard engines are tested, as KeepAlive never pings a UCI engine.
    if (m_protocol == EEngineProtocol::Xboard && IsThinkingLine(line)) update.m_thinking = true;
    Accept(Printable(std::move(line)), update);
    return;
  }
  std::string formatted;
  int blockIndex = -1;
  if (m_protocol == EEngineProtocol::Uci && m_blockLines > 1) {
    CUciInfo info;
    if (ParseUciInfo(line, info)) blockIndex = info.m_multiPv - 1;
  }
  // Refuses multiPv numbers outside 1 to m_blockLines, so the index given to AcceptBlockLine is in
  // range.
  if (!FormatLine(line, update, formatted)) return;
  if (blockIndex >= 0) {
    AcceptBlockLine(blockIndex, Printable(std::move(formatted)), update);
  } else {
    Accept(Printable(std::move(formatted)), update);
  }
}

// If the third line comes first, the block grows to three entries and the two empty ones are
// skipped until they are filled. Every call resets the pane, so m_freshPosition has no more to do
// and is cleared.
void CEngineReader::AcceptBlockLine(int index, std::string line, CAnalysisUpdate& update) {
  m_freshPosition = false;
  if (static_cast<int>(m_block.size()) <= index) m_block.resize(static_cast<std::size_t>(index) + 1);
  m_block[static_cast<std::size_t>(index)] = std::move(line);
  update.m_reset = true;
  update.m_lines.clear();
  m_lines.clear();
  for (const std::string& text : m_block) {
    if (text.empty()) continue;
    update.m_lines.push_back(text);
    m_lines.push_back(text);
  }
}

bool CEngineReader::FormatLine(const std::string& line, CAnalysisUpdate& update, std::string& formatted) {
  return m_protocol == EEngineProtocol::Uci ? FormatUciLine(line, update, formatted)
                                            : FormatXboardLine(line, update, formatted);
}

bool CEngineReader::FormatXboardLine(const std::string& line, CAnalysisUpdate& update, std::string& formatted) {
  if (!IsThinkingLine(line)) return false;
  CThinkingLine thinking = FormatThinkingLine(line);
  if (m_havePosition) {
    // Output still about the previous position starts with a move that is
    // not legal here.
    const std::vector<std::string> tokens = SplitWords(thinking.m_variation);
    int legal = 0;
    std::vector<std::string> first;
    for (const std::string& token : tokens) {
      if (token.empty() || std::isdigit(static_cast<unsigned char>(token[0]))) {
        // Skips move numbers such as "12." but keeps "0-0", which also starts with a digit.
        if (token.find('.') != std::string::npos) continue;
      }
      first.push_back(token);
      break;
    }
    // Only the first move is tried. A first token that does not look like a move lets the line
    // through untested.
    if (!first.empty() && LooksLikeMove(first[0])) {
      VariationText(m_position, first, &legal);
      if (legal == 0) return false;
    }
  }
  update.m_hasStatistics = true;
  update.m_thinking = true;
  update.m_depth = thinking.m_depth;
  update.m_time = thinking.m_time;
  update.m_nodes = thinking.m_nodes;
  // The ready text carries the side-to-move score, so with the sign turned it is put together
  // again from the negated score.
  formatted = ScoreSign() < 0 ? FormatScore(-thinking.m_score) + thinking.m_variation : std::move(thinking.m_text);
  return true;
}

bool CEngineReader::FormatUciLine(const std::string& line, CAnalysisUpdate& update, std::string& formatted) {
  CUciInfo info;
  // Lines with only a bound for the score are dropped along with those lacking a score or moves.
  if (!ParseUciInfo(line, info) || !info.m_hasScore || info.m_bound || info.m_multiPv > m_blockLines ||
      info.m_multiPv < 1 || info.m_variation.empty()) {
    return false;
  }
  int legal = 0;
  const std::string variation = VariationText(m_position, info.m_variation, &legal);
  // Not even the first move can be played, so the line is about another position.
  if (legal == 0) return false;
  const long shown = info.m_score * ScoreSign();
  // Mate counts change sign too: mate in 3 for Black, shown from White's side, becomes "(#-3)".
  const std::string score = info.m_mate ? "(#" + std::to_string(shown) + ")" : FormatScore(shown);
  formatted = score + " " + variation;
  update.m_thinking = true;
  // The header follows the best line.
  if (info.m_multiPv != 1) return true;
  update.m_hasStatistics = true;
  update.m_depth = info.m_depth;
  // Milliseconds become hundredths of a second, the unit of xboard thinking lines: 1500 gives
  // "150".
  update.m_time = std::to_string(info.m_timeMs / 10);
  update.m_nodes = info.m_nodes;
  return true;
}

void CEngineReader::Accept(std::string line, CAnalysisUpdate& update) {
  // The first line about a position replaces whatever the pane shows, including the start text.
  if (m_freshPosition) {
    m_freshPosition = false;
    update.m_reset = true;
    update.m_lines.clear();
  }
  m_lines.push_back(line);
  if (m_lines.size() > kMaxLines) m_lines.pop_front();
  update.m_lines.push_back(std::move(line));
  // A flood is trimmed in blocks, so each line is moved at most once.
  if (update.m_lines.size() > 2 * kMaxLines) {
    update.m_lines.erase(update.m_lines.begin(),
                         update.m_lines.begin() + static_cast<std::ptrdiff_t>(update.m_lines.size() - kMaxLines));
    update.m_reset = true;
  }
}

std::string CEngineReader::Text() const {
  std::string text;
  for (const std::string& line : m_lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace tarvolen
