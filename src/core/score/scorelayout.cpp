#include "score/scorelayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace tarvolen {

namespace {

constexpr int kDiagramMarkSize = 12;
constexpr int kErrorMarkWidth = 17;
constexpr int kErrorMarkHeight = 15;

constexpr ScoreFont kMeasuredFonts[] = {ScoreFont::kMove,      ScoreFont::kComment,
                                        ScoreFont::kHeader,    ScoreFont::kVariation,
                                        ScoreFont::kStamp,     ScoreFont::kDiagram};

// Item positions are 16-bit; a position beyond that range is pinned to its
// end rather than wrapping round to the other sign.
int16_t ToCoordinate(int value) {
  return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

}  // namespace

const ScoreFontMetrics& CScoreLayout::Metrics(ScoreFont font) const {
  return m_metrics[static_cast<int>(font)];
}

void CScoreLayout::Empty() {
  m_lines.clear();
  m_openLine = CScoreLine();
  m_hasOpenLine = false;
  m_x = m_leftMargin;
  m_lineCount = 0;
  m_widestWhiteMove = m_widestBlackMove = 0;
  m_widestWhiteStamp = m_widestBlackStamp = 0;
  m_blackColumnOrigin = m_blackColumnWidth = 0;
  m_mainMoveCount = 0;
  m_measurer = nullptr;
}

int CScoreLayout::LineOfNode(int node) const {
  for (const CScoreLine& line : m_lines) {
    for (const CScoreItem& item : line.m_items) {
      if (item.m_node == node) return line.m_lineNumber;
    }
  }
  return 0;
}

int CScoreLayout::LastMoveLine() const {
  for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
    for (const CScoreItem& item : line->m_items) {
      if (item.m_kind == kScoreMainMove) return line->m_lineNumber;
    }
  }
  return 0;
}

void CScoreLayout::Begin(const CTextMeasurer& measurer, int leftMargin, int rightEdge) {
  m_measurer = &measurer;
  m_leftMargin = leftMargin;
  m_rightEdge = rightEdge;
  m_x = leftMargin;
  m_widestWhiteMove = m_widestBlackMove = 0;
  m_widestWhiteStamp = m_widestBlackStamp = 0;
  m_mainMoveCount = 0;
  for (ScoreFont font : kMeasuredFonts) {
    ScoreFontMetrics& metrics = m_metrics[static_cast<int>(font)];
    metrics = ScoreFontMetrics();
    if (!measurer.HasFont(font)) continue;
    metrics.present = true;
    metrics.lineHeight = measurer.LineHeight(font);
    metrics.ascent = measurer.Ascent(font);
    metrics.averageCharWidth = measurer.AverageCharWidth(font);
    metrics.colour = measurer.TextColour(font);
  }
}

int CScoreLayout::TextWidth(ScoreFont font, std::string_view text) const {
  if (m_measurer == nullptr || !Metrics(font).present) return 0;
  return m_measurer->TextWidth(font, text);
}

CScoreLine& CScoreLayout::OpenLine() {
  if (!m_hasOpenLine) {
    m_openLine = CScoreLine();
    m_hasOpenLine = true;
  }
  return m_openLine;
}

void CScoreLayout::CloseLine() {
  if (!m_hasOpenLine) return;
  m_openLine.m_lineNumber = ++m_lineCount;
  m_lines.push_back(std::move(m_openLine));
  m_openLine = CScoreLine();
  m_hasOpenLine = false;
  m_x = m_leftMargin;
}

CScoreItem& CScoreLayout::AddPlaced(int kind, int node, std::string text, int x,
                                    ScoreFont font) {
  const ScoreFontMetrics& metrics = Metrics(font);
  CScoreItem item;
  item.m_x = ToCoordinate(x);
  item.m_node = node;
  item.m_kind = static_cast<uint8_t>(kind);
  item.m_text = std::move(text);
  item.m_height = static_cast<uint16_t>(std::max(0, metrics.lineHeight));
  CScoreLine& line = OpenLine();
  line.Add(std::move(item), metrics.ascent);
  return line.m_items.back();
}

CScoreItem& CScoreLayout::AddFlowing(int kind, int node, std::string text, ScoreFont font) {
  const int width = TextWidth(font, text);
  if (m_x + width > m_rightEdge && m_hasOpenLine) CloseLine();
  CScoreItem& item = AddPlaced(kind, node, std::move(text), m_x, font);
  m_x += width;
  return item;
}

std::string CScoreLayout::AddWrapped(int kind, int node, std::string_view text, int x) {
  std::string piece;
  int pieceX = x;
  int sum = x;
  size_t pos = 0;
  while (pos < text.size()) {
    // A word takes the space that follows it along.
    const size_t space = text.find(' ', pos);
    const size_t end = space == std::string_view::npos ? text.size() : space + 1;
    const std::string_view word = text.substr(pos, end - pos);
    pos = end;
    const int width = TextWidth(ScoreFont::kComment, word);
    sum += width;
    if (sum <= m_rightEdge) {
      piece += word;
      continue;
    }
    AddPlaced(kind, node, std::move(piece), pieceX, ScoreFont::kComment);
    CloseLine();
    piece.assign(word);
    pieceX = m_leftMargin;
    sum = m_leftMargin + width;
  }
  return piece;
}

CScoreItem& CScoreLayout::AddMark(int kind, int node, int x, bool wrapCheck) {
  const bool error = kind == kScoreErrorMark;
  const int width = error ? kErrorMarkWidth : kDiagramMarkSize;
  if (wrapCheck && x + width > m_rightEdge) {
    CloseLine();
    x = m_leftMargin;
  }
  CScoreItem item;
  item.m_x = ToCoordinate(x);
  item.m_node = node;
  item.m_kind = static_cast<uint8_t>(kind);
  item.m_height = error ? kErrorMarkHeight : kDiagramMarkSize;
  CScoreLine& line = OpenLine();
  // A mark has no baseline of its own.
  line.Add(std::move(item), 0);
  if (wrapCheck) m_x = x + width;
  return line.m_items.back();
}

// Text standing on lines of its own, from the left margin.
void CScoreLayout::AddOwnLines(int kind, int node, std::string_view text) {
  std::string last = AddWrapped(kind, node, text, m_leftMargin);
  if (!last.empty()) AddPlaced(kind, node, std::move(last), m_leftMargin, ScoreFont::kComment);
  CloseLine();
}

// Text inside the running text of a variation, from the running x.
void CScoreLayout::AddRunningText(int kind, int node, std::string_view text) {
  std::string last = AddWrapped(kind, node, text, m_x);
  if (last.empty()) return;
  const int width = TextWidth(ScoreFont::kComment, last);
  AddPlaced(kind, node, std::move(last), m_x, ScoreFont::kComment);
  m_x += width;
}

}  // namespace tarvolen
