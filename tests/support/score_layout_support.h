#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chess/chessdefs.h"
#include "game/gamerecord.h"
#include "pgn/commentmarks.h"
#include "pgn/pgnerror.h"
#include "score/scorelayout.h"
#include "score/textmeasurer.h"

namespace tarvolen::testing {

// Every character of a font is equally wide, so expected positions can be
// worked out by hand: Move 7, Comment 6, Header 8, Variation 6, Stamp 5 and
// Diagram 20 pixels.
class CFixedMeasurer : public CTextMeasurer {
 public:
  bool m_hasDiagramFont = true;

  bool HasFont(ScoreFont font) const override {
    return font != ScoreFont::kDiagram || m_hasDiagramFont;
  }
  int LineHeight(ScoreFont font) const override { return Pick(font, 16, 15, 18, 14, 12, 22); }
  int Ascent(ScoreFont font) const override { return Pick(font, 13, 12, 14, 11, 9, 18); }
  int AverageCharWidth(ScoreFont font) const override { return Pick(font, 7, 6, 8, 6, 5, 20); }
  int TextWidth(ScoreFont font, std::string_view text) const override {
    return AverageCharWidth(font) * static_cast<int>(text.size());
  }

 private:
  static int Pick(ScoreFont font, int move, int comment, int header, int variation, int stamp,
                  int diagram) {
    switch (font) {
      case ScoreFont::kMove: return move;
      case ScoreFont::kComment: return comment;
      case ScoreFont::kHeader: return header;
      case ScoreFont::kVariation: return variation;
      case ScoreFont::kStamp: return stamp;
      case ScoreFont::kDiagram: return diagram;
    }
    return 0;
  }
};

// Builds a game record move by move, as the PGN reader would, from moves
// in coordinate form ("e2e4", "e7e8q").
class CGameBuilder {
 public:
  CGameRecord m_record;

  CGameBuilder() { m_record.Reset(); }
  CGameBuilder& Fen(std::string_view fen) {
    m_record.SetStartFromFen(fen);
    return *this;
  }
  CGameBuilder& Move(std::string_view move) {
    const int from = SquareAt(move[0] - 'a', move[1] - '1');
    const int to = SquareAt(move[2] - 'a', move[3] - '1');
    EPiece promotion = EPiece::kEmpty;
    if (move.size() > 4) {
      const EPieceKind kinds[] = {EPieceKind::kQueen, EPieceKind::kRook, EPieceKind::kBishop, EPieceKind::kKnight};
      const EColour side =
          m_record.CurrentPosition()->m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
      promotion = PieceOf(kinds[std::string_view("qrbn").find(move[4])], side);
    }
    m_record.AddMove(from, to, m_record.CurrentPosition()->m_ply + 1, promotion);
    return *this;
  }
  CGameBuilder& Open() {
    m_record.OpenVariation();
    return *this;
  }
  // The comment goes to the variation's end node.
  CGameBuilder& Close(std::string_view comment = {}) {
    CPosition* end = m_record.CloseVariation();
    if (!comment.empty()) CGameRecord::AppendComment(*end, comment);
    return *this;
  }
  CGameBuilder& Comment(std::string_view text) {
    CGameRecord::AppendComment(*m_record.CurrentPosition(), text);
    return *this;
  }
  CGameBuilder& Glyph(int glyph) {
    m_record.SetGlyph(glyph);
    return *this;
  }
  CGameBuilder& Stamp(std::string_view stamp) {
    m_record.SetStamp(stamp);
    return *this;
  }
  CGameBuilder& Diagram() {
    m_record.SetDiagramMark();
    return *this;
  }
  CGameBuilder& Error(std::string_view text = {}) {
    m_record.AddErrorNode(std::make_unique<CPgnError>());
    if (!text.empty()) m_record.AppendTextToLastError(text);
    return *this;
  }
};

// One item as "kind@x'text'#node", with "+offset" for a column offset and
// "|8" or "|9" for the White or Black column.
inline std::string Describe(const CScoreItem& item) {
  std::string text = std::to_string(static_cast<int>(item.m_kind)) + "@" + std::to_string(item.m_x);
  if (item.m_columnOffset != 0) text += "+" + std::to_string(item.m_columnOffset);
  text += "'" + item.m_text + "'#" + std::to_string(item.m_node);
  if (item.m_column != ScoreColumn::kNone) text += "|" + std::to_string(static_cast<int>(item.m_column));
  return text;
}

// Each line's items, separated by single spaces.
inline std::vector<std::string> DescribeLines(const CScoreLayout& layout) {
  std::vector<std::string> lines;
  for (const CScoreLine& line : layout.Lines()) {
    std::string text;
    for (const CScoreItem& item : line.m_items) {
      if (!text.empty()) text += ' ';
      text += Describe(item);
    }
    lines.push_back(text);
  }
  return lines;
}

// Every node of the record, following every link.
inline std::vector<const CGameNode*> AllNodes(const CGameRecord& record) {
  std::vector<const CGameNode*> nodes;
  std::vector<const CGameNode*> pending = {record.Root()};
  while (!pending.empty()) {
    const CGameNode* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    if (node->m_next) pending.push_back(node->m_next);
    if (node->m_nextAlt) pending.push_back(node->m_nextAlt);
  }
  return nodes;
}

// The node numbers of the items that stand for tree nodes (moves,
// parentheses, error marks), in the order the sheet shows them.
inline std::vector<int> ShownNodeOrder(const CScoreLayout& layout) {
  std::vector<int> order;
  for (const CScoreLine& line : layout.Lines()) {
    for (const CScoreItem& item : line.m_items) {
      switch (item.m_kind) {
        case ScoreItemKind::kMainMove:
        case ScoreItemKind::kVariationMove:
        case ScoreItemKind::kOpenParen:
        case ScoreItemKind::kCloseParen:
        case ScoreItemKind::kErrorMark:
          order.push_back(item.m_node);
          break;
        default:
          break;
      }
    }
  }
  return order;
}

// The same nodes in the record's own text order.
inline std::vector<int> TextOrder(const CGameRecord& record) {
  std::vector<int> order;
  for (const CGameNode& node : record.TextOrder()) {
    if (node.m_type != GameNodeType::kRoot) order.push_back(node.Number());
  }
  return order;
}

inline int ItemWidth(const CTextMeasurer& measurer, const CScoreItem& item) {
  switch (item.m_kind) {
    case ScoreItemKind::kDiagramMark:
      return 12;
    case ScoreItemKind::kErrorMark:
      return 17;
    case ScoreItemKind::kStamp:
      return measurer.TextWidth(ScoreFont::kStamp, item.m_text);
    case ScoreItemKind::kVariationMove:
    case ScoreItemKind::kVariationNumber:
    case ScoreItemKind::kOpenParen:
    case ScoreItemKind::kCloseParen:
    case ScoreItemKind::kVariationSpace:
      return measurer.TextWidth(ScoreFont::kVariation, item.m_text);
    default:
      return measurer.TextWidth(ScoreFont::kComment, item.m_text);
  }
}

// What holds for the window layout of any game: every node shown, in text
// order; lines numbered from 1 with their tallest item; no item left of the
// margin; running text within the right edge unless an item starts its line
// (a word longer than the line).
inline void ExpectWellFormed(const CScoreLayout& layout, const CGameRecord& record,
                             const CTextMeasurer& measurer, int leftMargin, int rightEdge) {
  EXPECT_EQ(ShownNodeOrder(layout), TextOrder(record));
  for (const CGameNode* node : AllNodes(record)) {
    // A start comment made only of board-mark commands shows nothing.
    const bool shown =
        node->m_type != GameNodeType::kRoot || !CCommentMarks::DisplayText(node->m_position.m_comment).empty();
    EXPECT_EQ(layout.LineOfNode(node->Number()) > 0, shown) << "node " << node->Number();
  }
  int number = 0;
  for (const CScoreLine& line : layout.Lines()) {
    EXPECT_EQ(line.m_lineNumber, ++number);
    int tallest = 0;
    bool moveLine = false;
    for (const CScoreItem& item : line.m_items) {
      moveLine = moveLine || item.m_kind == ScoreItemKind::kMainMove || item.m_kind == ScoreItemKind::kEllipsis;
    }
    for (size_t i = 0; i < line.m_items.size(); ++i) {
      const CScoreItem& item = line.m_items[i];
      tallest = std::max<int>(tallest, item.m_height);
      EXPECT_GE(item.m_x, leftMargin) << "line " << number;
      if (!moveLine && i > 0) {
        EXPECT_LE(item.m_x + ItemWidth(measurer, item), rightEdge)
            << "line " << number << " item " << i << " '" << item.m_text << "'";
      }
    }
    EXPECT_EQ(line.m_maxHeight, tallest);
  }
}

}  // namespace tarvolen::testing
