/*
 * Turns a game record into positioned text items grouped in lines: heading, main moves in a White
 * and a Black column, notes and variations as wrapped text, then the result. Layout drives it all,
 * measuring first, then walking the nodes, and fixing an open Black column last. Items gather in
 * one open line until CloseLine numbers it and moves it to m_lines, so the helpers depend on
 * whether a line is open and, for flowing text, on m_x. Begin leaves m_lines and m_lineCount
 * alone, so a repeated layout needs Empty first.
 */
#include "score/scorelayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "chess/chessdefs.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "diagram/diagramtext.h"
#include "game/gamenode.h"
#include "game/gamerecord.h"
#include "pgn/clockevalmarks.h"
#include "pgn/commentmarks.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/templateexpander.h"

namespace tarvolen {

namespace {

constexpr int kDiagramMarkSize = 12;
constexpr int kErrorMarkWidth = 17;
constexpr int kErrorMarkHeight = 15;

constexpr ScoreFont kMeasuredFonts[] = {ScoreFont::kMove,   ScoreFont::kComment,
                                        ScoreFont::kHeader, ScoreFont::kVariation,
                                        ScoreFont::kStamp,  ScoreFont::kDiagram};

// Item positions are 16-bit; a position beyond that range is pinned to its
// end rather than wrapping round to the other sign.
int16_t ToCoordinate(int value) {
  return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

// Texts of the six glyphs that are written after the move itself.
const char* const kGlyphMarks[] = {"", "!", "?", "!!", "??", "!?", "?!"};
// Glyphs up to this one are part of the move text; higher ones are described in words by
// GlyphDescription.
constexpr int kLastMarkGlyph = 6;

// The position is the one after the move, so Black to move means that White has just moved.
bool IsWhiteMove(const CPosition& position) { return position.m_sideToMove == EColour::kBlack; }

std::string Numbered(int number, const char* after) { return std::to_string(number) + after; }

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

// Gives the first line holding an item of the node. 0 means not found, as CloseLine counts up
// before it numbers a line.
int CScoreLayout::LineOfNode(int node) const {
  for (const CScoreLine& line : m_lines) {
    for (const CScoreItem& item : line.m_items) {
      if (item.m_node == node) return line.m_lineNumber;
    }
  }
  return 0;
}

// Searches from the end, passing over the result, notes and variations that may follow the last
// main move.
int CScoreLayout::LastMoveLine() const {
  for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
    for (const CScoreItem& item : line->m_items) {
      if (item.m_kind == ScoreItemKind::kMainMove) return line->m_lineNumber;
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
    // Cleared before the HasFont test, so that a font missing now does not keep the measures of an
    // earlier layout.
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

// A line comes into being only with its first item. That makes CloseLine harmless when nothing is
// open, and it is why a blank line needs a kEmptyLine item.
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

// Puts an item at a given x without touching m_x or checking the right edge. Callers set the
// column or the column offset through the returned reference at once, before the line takes
// another item.
CScoreItem& CScoreLayout::AddPlaced(ScoreItemKind kind, int node, std::string text, int x, ScoreFont font) {
  const ScoreFontMetrics& metrics = Metrics(font);
  CScoreItem item;
  item.m_x = ToCoordinate(x);
  item.m_node = node;
  item.m_kind = kind;
  item.m_text = std::move(text);
  item.m_height = static_cast<uint16_t>(std::max(0, metrics.lineHeight));
  CScoreLine& line = OpenLine();
  line.Add(std::move(item), metrics.ascent);
  return line.m_items.back();
}

CScoreItem& CScoreLayout::AddFlowing(ScoreItemKind kind, int node, std::string text, ScoreFont font) {
  const int width = TextWidth(font, text);
  // The item moves to the next line whole; it is never split. With no line open a break would gain
  // nothing, so text wider than the page is placed as it is.
  if (m_x + width > m_rightEdge && m_hasOpenLine) CloseLine();
  CScoreItem& item = AddPlaced(kind, node, std::move(text), m_x, font);
  m_x += width;
  return item;
}

// Breaks the text at blanks, places each full line and returns the unplaced rest, which the caller
// puts where its own text goes on. With a left margin of 10, an edge of 100 and words 40, 40 and
// 30 wide, the sums from x = 10 are 50, 90 and 120: the first two words are placed and the third
// is returned.
std::string CScoreLayout::AddWrapped(ScoreItemKind kind, int node, std::string_view text, int x) {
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

CScoreItem& CScoreLayout::AddMark(ScoreItemKind kind, int node, int x, bool wrapCheck) {
  const bool error = kind == ScoreItemKind::kErrorMark;
  const int width = error ? kErrorMarkWidth : kDiagramMarkSize;
  // With wrapCheck the mark is part of flowing text: it may break the line, and it moves m_x on.
  // Without it the mark stands beside a main move and m_x stays.
  if (wrapCheck && x + width > m_rightEdge) {
    CloseLine();
    x = m_leftMargin;
  }
  CScoreItem item;
  item.m_x = ToCoordinate(x);
  item.m_node = node;
  item.m_kind = kind;
  item.m_height = error ? kErrorMarkHeight : kDiagramMarkSize;
  CScoreLine& line = OpenLine();
  // A mark has no baseline of its own.
  line.Add(std::move(item), 0);
  if (wrapCheck) m_x = x + width;
  return line.m_items.back();
}

// Text standing on lines of its own, from the left margin.
void CScoreLayout::AddOwnLines(ScoreItemKind kind, int node, std::string_view text) {
  // The caller must have closed the line before, or the first piece would land at the left margin
  // of a line already in use.
  std::string last = AddWrapped(kind, node, text, m_leftMargin);
  if (!last.empty()) AddPlaced(kind, node, std::move(last), m_leftMargin, ScoreFont::kComment);
  CloseLine();
}

// Text inside the running text of a variation, from the running x.
void CScoreLayout::AddRunningText(ScoreItemKind kind, int node, std::string_view text) {
  std::string last = AddWrapped(kind, node, text, m_x);
  if (last.empty()) return;
  const int width = TextWidth(ScoreFont::kComment, last);
  // If AddWrapped broke the line, CloseLine has set m_x back to the left margin; if not, m_x is
  // still the start of the text. Either way it is the right place for the rest.
  AddPlaced(kind, node, std::move(last), m_x, ScoreFont::kComment);
  m_x += width;
}

// The order matters. Begin loads the font measures that every width needs, MeasureColumns must
// know the widest moves before WalkGame lines up stamps behind them, and PlaceBlackColumn needs
// the stamp widths that the walk gathers. Without a record only the heading and the result are
// laid out.
void CScoreLayout::Layout(const CTextMeasurer& measurer, const CScoreSource& source, int leftMargin,
                          int blackOrigin, int rightEdge, bool fullDiagrams,
                          bool headingGapAlways) {
  Begin(measurer, leftMargin, rightEdge);
  // A negative origin leaves the Black column's place open until PlaceBlackColumn; any other value
  // fixes it from the start.
  m_blackOriginGiven = blackOrigin;
  m_fullDiagrams = fullDiagrams;
  m_showMarkCommands = source.m_showMarkCommands;
  m_whiteColumn = leftMargin + TextWidth(ScoreFont::kMove, "999. ");
  m_space = Metrics(ScoreFont::kMove).averageCharWidth;
  AddHeading(source, headingGapAlways);
  if (source.m_record != nullptr) {
    MeasureColumns(source);
    WalkGame(source);
  }
  // A game that ends with White's move leaves its line open for a reply; the result must not join
  // it.
  CloseLine();
  AddResult(source);
  PlaceBlackColumn();
}

// Measuring, placing and diagram captions all take their text from here, so the measured widths
// match what is shown. Glyph 5, for example, adds "!?" to the move.
std::string CScoreLayout::MoveText(const CScoreSource& source, const CGameNode& node) const {
  const CPosition& position = node.m_position;
  static const CNotation kStandardNotation;
  const CNotation& notation = source.m_notation ? *source.m_notation : kStandardNotation;
  std::string text = position.MoveText(notation, false) + position.StatusSuffix(notation);
  if (position.m_glyph <= kLastMarkGlyph) text += kGlyphMarks[position.m_glyph];
  return text;
}

// Finds the widest main move of each side in a pass of its own, since even the first stamp is
// placed behind the widest move of the whole game.
void CScoreLayout::MeasureColumns(const CScoreSource& source) {
  for (const CGameNode& node : source.m_record->TextOrder()) {
    if (node.m_type != GameNodeType::kMainMove) continue;
    const int width = TextWidth(ScoreFont::kMove, MoveText(source, node));
    int& widest = IsWhiteMove(node.m_position) ? m_widestWhiteMove : m_widestBlackMove;
    widest = std::max(widest, width);
  }
}

void CScoreLayout::WalkGame(const CScoreSource& source) {
  const CTextOrder<const CGameNode> order = source.m_record->TextOrder();
  // True at the start, so that a game beginning with Black's move gets its number and "...". Later
  // it tells that something has broken the row between White's move and the reply.
  bool newLineForBlack = true;
  TextWalk walk = order.begin();
  while (walk != order.end()) {
    switch (walk->m_type) {
      case GameNodeType::kRoot:
        AddGameStart(*walk);
        break;
      case GameNodeType::kMainMove:
        AddMainMove(source, *walk, newLineForBlack);
        break;
      case GameNodeType::kMainError:
        AddMainError(*walk);
        // AddMainError has closed the line, so a Black move after it needs its own number.
        newLineForBlack = true;
        break;
      default:
        // Variation nodes are taken by the block, which leaves the walk at
        // the first node after it.
        AddVariationBlock(source, walk);
        continue;
    }
    ++walk;
  }
}

std::string CScoreLayout::ShownComment(const CPosition& position) const {
  // With mark commands shown the comment appears raw; otherwise both filters take their marks out,
  // and a comment made only of marks can come out empty and take no line.
  if (m_showMarkCommands) return position.m_comment;
  return CClockEvalMarks::DisplayText(CCommentMarks::DisplayText(position.m_comment));
}

void CScoreLayout::AddGameStart(const CGameNode& node) {
  const std::string comment = ShownComment(node.m_position);
  if (comment.empty()) return;
  AddOwnLines(ScoreItemKind::kGameStartComment, node.Number(), comment);
  AddPlaced(ScoreItemKind::kEmptyLine, -1, "", m_leftMargin, ScoreFont::kComment);
  CloseLine();
}

// Adds one main move with its stamp, diagram and notes. White's move leaves the line open, so that
// Black's reply can stand beside it; whatever closes that line sets newLineForBlack, and the reply
// then starts a fresh row. Black's move ends the row in any case.
void CScoreLayout::AddMainMove(const CScoreSource& source, const CGameNode& node,
                               bool& newLineForBlack) {
  ++m_mainMoveCount;
  const CPosition& position = node.m_position;
  const int number = position.MoveNumber();
  const int id = node.Number();
  std::string text = MoveText(source, node);
  const int width = TextWidth(ScoreFont::kMove, text);

  if (IsWhiteMove(position)) {
    AddPlaced(ScoreItemKind::kMoveNumber, id, Numbered(number, "."), m_leftMargin, ScoreFont::kMove);
    // Reset before the diagram, the notes and the variations below, which may set it again.
    newLineForBlack = false;
    AddPlaced(ScoreItemKind::kMainMove, id, std::move(text), m_whiteColumn, ScoreFont::kMove).m_column =
        ScoreColumn::kWhite;
    // Set after the first item is placed, because opening a line replaces m_openLine with a blank
    // one.
    m_openLine.m_moveNumber = number;
    int x = m_whiteColumn + width;
    AddWhiteStamp(node, x, width);
    if (position.m_diagramMark) {
      if (WantsTextDiagram(source)) {
        AddTextDiagram(source, node);
        newLineForBlack = true;
      } else {
        AddMark(ScoreItemKind::kDiagramMark, id, x + m_space, false);
      }
    }
    AddMoveNotes(source, node, newLineForBlack);
    // Alternatives to this move follow next in the walk and must not run into its row.
    if (node.m_nextAlt != nullptr) {
      CloseLine();
      newLineForBlack = true;
    }
    return;
  }

  // After an interruption the row reads, for example, "12." and "..." in front of Black's move.
  if (newLineForBlack) {
    AddPlaced(ScoreItemKind::kMoveNumber, id, Numbered(number, "."), m_leftMargin, ScoreFont::kMove);
    AddPlaced(ScoreItemKind::kEllipsis, id, "...", m_whiteColumn, ScoreFont::kMove).m_column =
        ScoreColumn::kWhite;
  }
  CScoreItem& move =
      AddPlaced(ScoreItemKind::kMainMove, id, std::move(text), BlackColumnX(0), ScoreFont::kMove);
  move.m_column = ScoreColumn::kBlack;
  m_openLine.m_moveNumber = number;
  // Counts from the left edge of the Black column, not of the page, as the column may not have its
  // place yet.
  int offset = width;
  AddBlackStamp(node, width, offset);
  if (position.m_diagramMark) {
    if (WantsTextDiagram(source)) {
      AddTextDiagram(source, node);
      newLineForBlack = true;
    } else {
      offset += m_space;
      AddMark(ScoreItemKind::kDiagramMark, id, BlackColumnX(offset), false).m_columnOffset =
          ToCoordinate(offset);
    }
  }
  CloseLine();
  AddMoveNotes(source, node, newLineForBlack);
}

// With origin 300 and offset 60 the result is 360; with origin -1 it is -1 for any offset, and the
// offset itself has to be kept in m_columnOffset.
int CScoreLayout::BlackColumnX(int offset) const {
  // While the column's place is open the item waits with the negative origin.
  return m_blackOriginGiven < 0 ? m_blackOriginGiven : m_blackOriginGiven + offset;
}

std::string CScoreLayout::CutStamp(const std::string& stamp, int x) const {
  // With a fixed Black column (printing) a stamp must not pass the right edge.
  if (m_blackOriginGiven < 1) return stamp;
  // Drops characters from the end and measures again until the rest fits, down to an empty text if
  // need be.
  size_t length = stamp.size();
  while (length > 0 &&
         x + m_blackOriginGiven +
                 TextWidth(ScoreFont::kStamp, std::string_view(stamp).substr(0, length)) >
             m_rightEdge) {
    --length;
  }
  return stamp.substr(0, length);
}

void CScoreLayout::AddWhiteStamp(const CGameNode& node, int& x, int moveWidth) {
  const std::string& stamp = node.m_position.m_stamp;
  if (stamp.empty()) return;
  // Fills the move up to the widest one so that the stamps line up: with a widest move of 50, a
  // move of 30 gets 20 units of padding before the gap.
  const int pad = m_widestWhiteMove - moveWidth;
  const int stampX = x + pad + m_space;
  std::string text = CutStamp(stamp, stampX);
  const int width = TextWidth(ScoreFont::kStamp, text);
  AddPlaced(ScoreItemKind::kStamp, node.Number(), std::move(text), stampX, ScoreFont::kStamp);
  // Handed back so that a diagram mark goes behind the stamp; without a stamp x stays at the end
  // of the move.
  x = stampX + width;
  m_widestWhiteStamp = std::max(m_widestWhiteStamp, pad + m_space + width);
}

void CScoreLayout::AddBlackStamp(const CGameNode& node, int moveWidth, int& offset) {
  const std::string& stamp = node.m_position.m_stamp;
  if (stamp.empty()) return;
  const int pad = m_widestBlackMove - moveWidth;
  const int stampOffset = moveWidth + pad + m_space;
  std::string text = CutStamp(stamp, stampOffset);
  const int width = TextWidth(ScoreFont::kStamp, text);
  // The true place goes into m_columnOffset, because the x may still be the negative origin that
  // PlaceBlackColumn replaces.
  AddPlaced(ScoreItemKind::kStamp, node.Number(), std::move(text), BlackColumnX(stampOffset),
            ScoreFont::kStamp)
      .m_columnOffset = ToCoordinate(stampOffset);
  offset = stampOffset + width;
  m_widestBlackStamp = std::max(m_widestBlackStamp, pad + m_space + width);
}

// The glyph description and the comment of a main-line move, each on lines
// of its own.
void CScoreLayout::AddMoveNotes(const CScoreSource& source, const CGameNode& node,
                                bool& newLineForBlack) {
  const std::string glyphText = GlyphDescription(source, node);
  if (!glyphText.empty()) {
    // White's line is still open here, while Black's is already closed and this does nothing.
    CloseLine();
    AddOwnLines(ScoreItemKind::kGlyphText, node.Number(), "$ " + glyphText);
    newLineForBlack = true;
  }
  const std::string comment = ShownComment(node.m_position);
  if (!comment.empty()) {
    CloseLine();
    AddOwnLines(ScoreItemKind::kComment, node.Number(), comment);
    newLineForBlack = true;
  }
}

// Lays out a run of variation nodes as flowing text and moves the caller's walk along. It stops at
// the end of the game or at the next root, main move or main error, which WalkGame then handles
// itself. numberDue passes from node to node.
void CScoreLayout::AddVariationBlock(const CScoreSource& source, TextWalk& walk) {
  m_x = m_leftMargin;
  bool numberDue = true;
  for (; walk != TextWalk(); ++walk) {
    const GameNodeType type = walk->m_type;
    if (type == GameNodeType::kMainMove || type == GameNodeType::kRoot || type == GameNodeType::kMainError) break;
    numberDue = AddVariationNode(source, *walk, numberDue);
  }
  CloseLine();
}

// Adds one node and returns whether a Black move coming next needs its number repeated, which is
// so after a bracket, a note or an error mark.
bool CScoreLayout::AddVariationNode(const CScoreSource& source, const CGameNode& node,
                                    bool numberDue) {
  const int number = node.Number();
  const CPosition& position = node.m_position;
  switch (node.m_type) {
    case GameNodeType::kVariationStart: {
      // Goes back over sibling variations to the move they all replace; its depth tells whether
      // this variation hangs on the main line.
      const CGameNode* branch = node.m_prevAlt;
      while (branch != nullptr && branch->m_type == GameNodeType::kVariationStart) branch = branch->m_prevAlt;
      // Each variation of a main-line move starts a line; nested ones run on.
      if (branch != nullptr && branch->m_depth == 0) CloseLine();
      AddFlowing(ScoreItemKind::kOpenParen, number, "( ", ScoreFont::kVariation);
      // A variation's first move is numbered even when it is Black's.
      numberDue = true;
      if (const std::string comment = ShownComment(position); !comment.empty())
        AddRunningText(ScoreItemKind::kVariationStartComment, number, comment);
      return numberDue;
    }
    case GameNodeType::kVariationMove: {
      if (IsWhiteMove(position)) {
        // White's moves always carry a number, as in "12. "; Black's only when one is due, as in
        // "12...".
        AddFlowing(ScoreItemKind::kVariationNumber, number, Numbered(position.MoveNumber(), ". "),
                   ScoreFont::kVariation);
      } else if (numberDue) {
        AddFlowing(ScoreItemKind::kVariationNumber, number, Numbered(position.MoveNumber(), "..."),
                   ScoreFont::kVariation);
      }
      numberDue = false;
      AddFlowing(ScoreItemKind::kVariationMove, number, MoveText(source, node), ScoreFont::kVariation);
      // The blank is an item of its own, so the move's item holds nothing but the move.
      AddFlowing(ScoreItemKind::kVariationSpace, number, " ", ScoreFont::kVariation);
      if (!position.m_stamp.empty()) {
        AddFlowing(ScoreItemKind::kStamp, number, position.m_stamp + " ", ScoreFont::kStamp);
      }
      if (position.m_diagramMark) {
        if (WantsTextDiagram(source)) {
          AddTextDiagram(source, node);
        } else {
          // This mark belongs to the running text, so unlike the one beside a main move it wraps
          // and pushes m_x on.
          AddMark(ScoreItemKind::kDiagramMark, number, m_x, true);
          AddFlowing(ScoreItemKind::kVariationSpace, number, " ", ScoreFont::kVariation);
        }
      }
      const std::string glyphText = GlyphDescription(source, node);
      if (!glyphText.empty()) {
        numberDue = true;
        AddRunningText(ScoreItemKind::kGlyphText, number, "$ " + glyphText);
      }
      if (const std::string comment = ShownComment(position); !comment.empty()) {
        numberDue = true;
        AddRunningText(ScoreItemKind::kComment, number, comment);
      }
      return numberDue;
    }
    case GameNodeType::kVariationEnd:
      AddFlowing(ScoreItemKind::kCloseParen, number, ") ", ScoreFont::kVariation);
      if (const std::string comment = ShownComment(position); !comment.empty())
        AddRunningText(ScoreItemKind::kVariationEndComment, number, comment);
      // The text returns to the line around the variation, where a Black move would be unclear
      // without its number.
      return true;
    default:
      // An error inside a variation (or any node out of place).
      AddMark(ScoreItemKind::kErrorMark, number, m_x, true);
      if (const std::string comment = ShownComment(position); !comment.empty())
        AddRunningText(ScoreItemKind::kComment, number, comment);
      return true;
  }
}

void CScoreLayout::AddMainError(const CGameNode& node) {
  AddMark(ScoreItemKind::kErrorMark, node.Number(), m_x, true);
  // The mark ends its line, so the error's comment starts below it.
  CloseLine();
  const std::string text = ShownComment(node.m_position);
  if (!text.empty()) AddOwnLines(ScoreItemKind::kComment, node.Number(), text);
}

// A missing header or an empty result field adds no line at all.
void CScoreLayout::AddResult(const CScoreSource& source) {
  if (source.m_header == nullptr) return;
  const std::string& result = source.m_header->Field(EHeaderField::Result);
  if (result.empty()) return;
  AddPlaced(ScoreItemKind::kResult, -1, result, m_leftMargin, ScoreFont::kComment);
  CloseLine();
}

// Works out the Black column once all widths are known. A White column at 40, a space of 6, a
// widest stamp of 30 and a widest move of 50 put it at 40 + 18 + 30 + 50 = 138, and an item with
// offset 56 goes to 194.
void CScoreLayout::PlaceBlackColumn() {
  m_blackColumnOrigin = m_whiteColumn + 3 * m_space + m_widestWhiteStamp + m_widestWhiteMove;
  m_blackColumnWidth = m_widestBlackMove + m_widestBlackStamp;
  // With a given origin the items already have their places; the measures above are still set.
  if (m_blackOriginGiven >= 0) return;
  for (CScoreLine& line : m_lines) {
    for (CScoreItem& item : line.m_items) {
      // A negative x is the only sign of a waiting item, so other items must not be placed left of
      // 0.
      if (item.m_x < 0) item.m_x = ToCoordinate(m_blackColumnOrigin + item.m_columnOffset);
    }
  }
}

std::string CScoreLayout::GlyphDescription(const CScoreSource& source,
                                           const CGameNode& node) const {
  const int glyph = node.m_position.m_glyph;
  // Lower glyphs already stand behind the move as signs and would otherwise appear twice.
  if (glyph <= kLastMarkGlyph || source.m_nagTable == nullptr) return {};
  return source.m_nagTable->Text(glyph);
}

void CScoreLayout::AddHeading(const CScoreSource& source, bool headingGapAlways) {
  static const CGameHeader kNoTags;
  const CGameHeader& header = source.m_header ? *source.m_header : kNoTags;
  int headingLines = 0;
  for (const std::string& line : source.m_headingLines) {
    // An empty template line stays as an empty line; a line whose tags are
    // all missing vanishes.
    std::string text;
    if (!line.empty()) {
      text = CTemplateExpander::Expand(header, line, source.m_suppressQ);
      if (text.empty()) continue;
    }
    AddPlaced(ScoreItemKind::kHeading, -1, std::move(text), m_leftMargin, ScoreFont::kHeader);
    CloseLine();
    ++headingLines;
  }
  // Lines that vanished are not counted, so a heading with no line left gets no gap unless it is
  // asked for.
  if (headingGapAlways || headingLines > 0) {
    AddPlaced(ScoreItemKind::kEmptyLine, -1, "", m_leftMargin, ScoreFont::kMove);
    CloseLine();
  }
}

// If any of the three conditions fails, the callers place a small diagram mark instead.
bool CScoreLayout::WantsTextDiagram(const CScoreSource& source) const {
  return m_fullDiagrams && Metrics(ScoreFont::kDiagram).present && source.m_diagramText != nullptr;
}

// Adds the board as ten lines, each a layout line of its own, and a caption right below. The
// pagination recognises these lines by their kinds and relies on their following one another
// without a gap, so nothing may be added between them.
void CScoreLayout::AddTextDiagram(const CScoreSource& source, const CGameNode& node) {
  CloseLine();
  CDiagramText& diagram = *source.m_diagramText;
  // Must come before the line texts are read. It refills the one diagram object that all diagrams
  // of the source share.
  diagram.Build(node.m_position);
  const int id = node.Number();
  AddPlaced(ScoreItemKind::kDiagramTop, id, diagram.TopLine(), m_leftMargin, ScoreFont::kDiagram);
  CloseLine();
  for (int rank = 0; rank < 8; ++rank) {
    AddPlaced(ScoreItemKind::kDiagramRank, id, diagram.RankLine(rank), m_leftMargin, ScoreFont::kDiagram);
    CloseLine();
  }
  AddPlaced(ScoreItemKind::kDiagramBottom, id, diagram.BottomLine(), m_leftMargin, ScoreFont::kDiagram);
  CloseLine();

  const CPosition& position = node.m_position;
  std::string caption = Numbered(position.MoveNumber(), IsWhiteMove(position) ? ". " : "...") +
                        MoveText(source, node);
  const int room =
      TextWidth(ScoreFont::kDiagram, diagram.TopLine()) - TextWidth(ScoreFont::kComment, caption);
  // Centres the caption under the board: a board 160 wide and a caption of 60 leave 100, so it
  // starts 50 right of the margin. A caption as wide as the board or wider starts at the margin.
  const int x = room >= 1 ? m_leftMargin + room / 2 : m_leftMargin;
  AddPlaced(ScoreItemKind::kDiagramCaption, -1, std::move(caption), x, ScoreFont::kComment);
  CloseLine();
}

}  // namespace tarvolen
