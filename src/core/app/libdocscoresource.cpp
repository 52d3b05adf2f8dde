// CLibDoc: what the score sheet layout reads of the document.
#include "app/libdoc.h"
#include "score/scoresource.h"

namespace tarvolen {

CScoreSource CLibDoc::ScoreSource(const CSettings& settings, const CNotation& notation) {
  CScoreSource source;
  source.m_record = &m_game;
  source.m_header = &BoundHeader();
  source.m_notation = &notation;
  source.m_nagTable = m_nagTable;
  source.m_headingLines = m_preferences.HeadingLines(settings);
  source.m_suppressQ = m_preferences.m_headingSuppressQ;
  return source;
}

}  // namespace tarvolen
