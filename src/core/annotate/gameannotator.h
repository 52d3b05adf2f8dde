#pragma once

#include <vector>

#include "annotate/moveannotation.h"
#include "annotate/positionverdict.h"

namespace tarvolen {

class CGameRecord;
class CPosition;

// Losses, in centipawns from the mover's side, that earn a move "?" and
// "??"; the time each position is given.
struct CAnnotationRules {
  long m_mistakeCp = 100;
  long m_blunderCp = 300;
  int m_moveTimeMs = 1000;
};

// The start position and the position after each main-line move.
std::vector<CPosition> MainLinePositions(const CGameRecord& record);

// Writes an engine's verdicts into a game's main line. verdicts[i] belongs
// to the position after i main-line moves (0: the start). Each move whose
// following position has a verdict gets "[%eval X]" (from White's side) at
// the end of its comment, unless the comment holds one already; a move that
// loses at least the mistake threshold against the position's best line
// gets "?" or "??" and that line as a new variation. Returns the number of
// moves that got an evaluation.
int AnnotateMainLine(CGameRecord& record, const std::vector<CPositionVerdict>& verdicts,
                     const CAnnotationRules& rules);

// The same annotation as a list of changes, one per main-line move that
// gets any, for a caller that makes them itself (the game window, as one
// undoable change). The record is not changed.
std::vector<CMoveAnnotation> PlanAnnotation(const CGameRecord& record, const std::vector<CPositionVerdict>& verdicts,
                                            const CAnnotationRules& rules);

}  // namespace tarvolen
