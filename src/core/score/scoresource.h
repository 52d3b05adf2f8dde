#pragma once

#include <string>
#include <vector>

namespace tarvolen {

class CDiagramText;
class CGameHeader;
class CGameRecord;
class CNagTable;
class CNotation;

// Everything of a game document that the score sheet layout reads.
class CScoreSource {
 public:
  const CGameRecord* m_record = nullptr;
  const CGameHeader* m_header = nullptr;
  // Piece letters of the move texts.
  const CNotation* m_notation = nullptr;
  // Texts of the glyphs above 6; without a table no glyph text is shown.
  const CNagTable* m_nagTable = nullptr;
  // Builds the text diagrams of full-diagram layouts (printing).
  CDiagramText* m_diagramText = nullptr;
  // Heading template lines and their suppress-"?" flag.
  std::vector<std::string> m_headingLines;
  bool m_suppressQ = true;
  // Show the "[%csl ...]", "[%cal ...]", "[%eval ...]", "[%clk ...]" and
  // "[%emt ...]" commands in comments as written; by default the marks are
  // drawn on the board and the others show their values only.
  bool m_showMarkCommands = false;
};

}  // namespace tarvolen
