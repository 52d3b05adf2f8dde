#pragma once

#include <string>
#include <vector>

namespace tarvolen {

class CDiagramText;
class CGameHeader;
class CGameRecord;
class CLibDoc;
class CNagTable;
class CNotation;
class CSettings;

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
  // Show "[%csl ...]" and "[%cal ...]" commands in comments as text; by
  // default they are drawn on the board instead.
  bool m_showMarkCommands = false;

  // A document's game, tags and glyph texts, with the heading lines and flag
  // of its preferences (the lines are read from the settings on first use).
  // The document and the notation must outlive the layout's building.
  static CScoreSource OfDocument(CLibDoc& document, const CSettings& settings,
                                 const CNotation& notation);
};

}  // namespace tarvolen
