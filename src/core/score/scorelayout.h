#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/textorder.h"
#include "score/scoreitem.h"
#include "score/scoreline.h"
#include "score/scoresource.h"
#include "score/textmeasurer.h"

namespace tarvolen {

class CGameNode;
class CPosition;

// The score sheet of one game as lines of positioned text items, shared by
// the score window and printing. The layout only measures; it draws nothing.
class CScoreLayout {
 public:
  // Appends the lines of the game to the layout (empty it first). A negative
  // Black-column origin leaves the Black column to be placed after the
  // widest White move and stamp (the score window); a positive one fixes it
  // and cuts stamps at the right edge (printing). Full diagrams set moves
  // with a diagram mark as text diagrams when a diagram font exists.
  void Layout(const CTextMeasurer& measurer, const CScoreSource& source, int leftMargin,
              int blackOrigin, int rightEdge, bool fullDiagrams, bool headingGapAlways);
  // Frees all lines and items.
  void Empty();

  const std::vector<CScoreLine>& Lines() const { return m_lines; }
  int LineCount() const { return m_lineCount; }
  int BlackColumnOrigin() const { return m_blackColumnOrigin; }
  int BlackColumnWidth() const { return m_blackColumnWidth; }
  // Main-line moves laid out.
  int MainMoveCount() const { return m_mainMoveCount; }
  const ScoreFontMetrics& Metrics(ScoreFont font) const;
  // Number of the first line holding an item of node n; 0 when none.
  int LineOfNode(int node) const;
  // Number of the last line holding a main-line move; 0 when none.
  int LastMoveLine() const;

  // The building steps the layout is made of.
  // Records the margins and measures the fonts; the measurer must outlive
  // the building calls that follow.
  void Begin(const CTextMeasurer& measurer, int leftMargin, int rightEdge);
  // At x, without any check.
  CScoreItem& AddPlaced(ScoreItemKind kind, int node, std::string text, int x, ScoreFont font);
  // At the running x, after closing the line when the text would pass the
  // right edge; advances the running x.
  CScoreItem& AddFlowing(ScoreItemKind kind, int node, std::string text, ScoreFont font);
  // Comment-font text from x, broken at spaces onto new lines; returns the
  // last piece, which the caller places.
  std::string AddWrapped(ScoreItemKind kind, int node, std::string_view text, int x);
  // A diagram mark or an error mark at x. With the wrap check a mark that
  // would pass the right edge goes to the next line, and the running x
  // moves past it.
  CScoreItem& AddMark(ScoreItemKind kind, int node, int x, bool wrapCheck);
  // Numbers the open line and appends it; the running x returns to the left
  // margin. Nothing happens when no line is open.
  void CloseLine();
  bool HasOpenLine() const { return m_hasOpenLine; }
  int RunningX() const { return m_x; }
  int TextWidth(ScoreFont font, std::string_view text) const;

 private:
  using TextWalk = CTextOrder<const CGameNode>::Iterator;

  CScoreLine& OpenLine();
  void AddOwnLines(ScoreItemKind kind, int node, std::string_view text);
  void AddRunningText(ScoreItemKind kind, int node, std::string_view text);

  void AddHeading(const CScoreSource& source, bool headingGapAlways);
  void MeasureColumns(const CScoreSource& source);
  void WalkGame(const CScoreSource& source);
  void AddGameStart(const CGameNode& node);
  void AddMainMove(const CScoreSource& source, const CGameNode& node, bool& newLineForBlack);
  void AddWhiteStamp(const CGameNode& node, int& x, int moveWidth);
  void AddBlackStamp(const CGameNode& node, int moveWidth, int& offset);
  void AddMoveNotes(const CScoreSource& source, const CGameNode& node, bool& newLineForBlack);
  // Lays out the variation nodes from the walk's node on and leaves the walk
  // at the first node after them.
  void AddVariationBlock(const CScoreSource& source, TextWalk& walk);
  bool AddVariationNode(const CScoreSource& source, const CGameNode& node, bool numberDue);
  void AddMainError(const CGameNode& node);
  void AddTextDiagram(const CScoreSource& source, const CGameNode& node);
  void AddResult(const CScoreSource& source);
  void PlaceBlackColumn();
  int BlackColumnX(int offset) const;
  std::string CutStamp(const std::string& stamp, int x) const;

  std::string MoveText(const CScoreSource& source, const CGameNode& node) const;
  std::string GlyphDescription(const CScoreSource& source, const CGameNode& node) const;
  bool WantsTextDiagram(const CScoreSource& source) const;
  // A comment as the sheet shows it: board-mark commands left out unless
  // the source asks for them.
  std::string ShownComment(const CPosition& position) const;

  std::vector<CScoreLine> m_lines;
  CScoreLine m_openLine;
  bool m_hasOpenLine = false;
  int m_x = 0;
  int m_leftMargin = 0;
  int m_rightEdge = 0;
  int m_lineCount = 0;
  std::array<ScoreFontMetrics, 7> m_metrics{};
  const CTextMeasurer* m_measurer = nullptr;

  int m_blackOriginGiven = -1;
  bool m_fullDiagrams = false;
  bool m_showMarkCommands = false;
  int m_whiteColumn = 0;
  int m_space = 0;
  int m_widestWhiteMove = 0;
  int m_widestBlackMove = 0;
  int m_widestWhiteStamp = 0;
  int m_widestBlackStamp = 0;
  int m_blackColumnOrigin = 0;
  int m_blackColumnWidth = 0;
  int m_mainMoveCount = 0;
};

}  // namespace tarvolen
