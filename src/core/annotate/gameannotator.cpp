/*
 * Compares an engine's verdicts on neighbouring main-line positions and turns them into
 * evaluations, glyphs and better lines. PlanAnnotation works out the changes without touching the
 * record, and AnnotateMainLine applies them through the record's cursor. Both need verdicts in the
 * order of MainLinePositions, start position first.
 */
#include "annotate/gameannotator.h"

#include <string>

#include "chess/chessdefs.h"
#include "engine/pvtext.h"
#include "game/gamenode.h"
#include "game/gamerecord.h"

namespace tarvolen {
namespace {

constexpr int kGlyphMistake = 2;
constexpr int kGlyphBlunder = 4;

CEngineScore FromWhite(const CPositionVerdict& verdict, const CPosition& position) {
  return position.m_sideToMove == EColour::kBlack ? verdict.m_score.Negated() : verdict.m_score;
}

// Adds a planned line as a new variation of the move.
void AddVariation(CGameRecord& record, const CGameNode* move, const std::vector<CPosition>& line) {
  // The variation opens at the cursor, so the cursor must stand on the move first; if it does not,
  // or opening fails, nothing is added.
  record.GoToNumber(move->Number());
  if (record.CurrentNumber() != move->Number() || record.OpenVariation() != 0) return;
  for (const CPosition& next : line) {
    if (!record.AddMove(next.m_from, next.m_to, next.m_ply, next.m_promotionPiece)) break;
  }
  record.CloseVariation();
}

}  // namespace

std::vector<CPosition> MainLinePositions(const CGameRecord& record) {
  std::vector<CPosition> positions{record.Root()->m_position};
  for (const CGameNode* node = record.Root()->m_next; node != nullptr && node->m_type == GameNodeType::kMainMove;
       node = node->m_next) {
    positions.push_back(node->m_position);
  }
  return positions;
}

std::vector<CMoveAnnotation> PlanAnnotation(const CGameRecord& record, const std::vector<CPositionVerdict>& verdicts,
                                            const CAnnotationRules& rules) {
  std::vector<const CGameNode*> moves;
  for (const CGameNode* node = record.Root()->m_next; node != nullptr && node->m_type == GameNodeType::kMainMove;
       node = node->m_next) {
    moves.push_back(node);
  }
  std::vector<CMoveAnnotation> plan;
  // Move i leads from verdicts[i - 1] to verdicts[i]; a verdict list shorter than the game just
  // ends the plan early.
  for (std::size_t i = 1; i <= moves.size() && i < verdicts.size(); ++i) {
    const CGameNode* move = moves[i - 1];
    const CPosition& before = i == 1 ? record.Root()->m_position : moves[i - 2]->m_position;
    const CPosition& after = move->m_position;
    const CPositionVerdict& verdict = verdicts[i];
    if (!verdict.m_valid) continue;
    CMoveAnnotation annotation;
    annotation.m_nodeNumber = move->Number();
    if (after.m_comment.find("[%eval ") == std::string::npos) {
      annotation.m_eval = "[%eval " + FromWhite(verdict, after).EvalText() + "]";
    }
    // Scores are seen from the side to move, so the later one is negated: +50 before and +120 for
    // the opponent after give 50 - (-120) = 170, a "?" under the default thresholds.
    const CPositionVerdict& prior = verdicts[i - 1];
    // The mover's view before and after the move.
    const long loss = prior.m_score.Clipped() - verdict.m_score.Negated().Clipped();
    CPosition best;
    // A mated board is left out because "#0" clips to -1000 even when negated, which would make
    // the mating move look like a loss. Playing the engine's own first move earns no glyph either,
    // whatever the scores say.
    if (prior.m_valid && !prior.m_line.empty() && verdict.m_score != CEngineScore{true, 0} &&
        loss >= rules.m_mistakeCp && PlayEngineMove(before, prior.m_line.front(), best) &&
        !(best.m_from == after.m_from && best.m_to == after.m_to && best.m_promotionPiece == after.m_promotionPiece)) {
      // A glyph the game has already is the annotator's own word; it stays.
      if (after.m_glyph == 0) annotation.m_glyph = loss >= rules.m_blunderCp ? kGlyphBlunder : kGlyphMistake;
      // The line is replayed from the position before the move; the first token that cannot be
      // played ends it, and the moves gathered so far stay.
      CPosition current = before;
      for (const std::string& token : prior.m_line) {
        CPosition next;
        if (!PlayEngineMove(current, token, next)) break;
        annotation.m_variation.push_back(next);
        current = next;
      }
    }
    plan.push_back(std::move(annotation));
  }
  return plan;
}

int AnnotateMainLine(CGameRecord& record, const std::vector<CPositionVerdict>& verdicts,
                     const CAnnotationRules& rules) {
  const std::vector<CMoveAnnotation> plan = PlanAnnotation(record, verdicts, rules);
  // Adding variations moves the cursor, so its node number is kept here and restored after the
  // loop.
  const std::int32_t current = record.CurrentNumber();
  for (const CMoveAnnotation& annotation : plan) {
    CGameNode* move = record.NodeOfNumber(annotation.m_nodeNumber);
    if (move == nullptr) continue;
    if (!annotation.m_eval.empty()) CGameRecord::AppendComment(move->m_position, annotation.m_eval);
    if (annotation.m_glyph != 0) move->m_position.m_glyph = static_cast<std::uint16_t>(annotation.m_glyph);
    if (!annotation.m_variation.empty()) AddVariation(record, move, annotation.m_variation);
  }
  record.GoToNumber(current);
  return static_cast<int>(plan.size());
}

}  // namespace tarvolen
