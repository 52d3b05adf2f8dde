/*
 * Gathers from a document what the score layout reads. Game, header, notation and glyph table are
 * held by pointer, so they must outlive the source.
 */
#include "score/scoresource.h"

#include "app/libdoc.h"
#include "app/preferences.h"

namespace tarvolen {

CScoreSource CScoreSource::OfDocument(CLibDoc& document, const CSettings& settings,
                                      const CNotation& notation) {
  // The diagram builder stays null and mark commands stay hidden.
  CScoreSource source;
  source.m_record = &document.Game();
  source.m_header = &document.Header();
  source.m_notation = &notation;
  source.m_nagTable = document.NagTable();
  source.m_headingLines = document.Preferences().HeadingLines(settings);
  source.m_suppressQ = document.Preferences().m_headingSuppressQ;
  return source;
}

}  // namespace tarvolen
