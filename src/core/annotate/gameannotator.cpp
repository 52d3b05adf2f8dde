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

// Plays an engine line from the position before a move as a new variation
// of that move.
void AddVariation(CGameRecord& record, CGameNode* move, const CPosition& before, const std::vector<std::string>& line) {
  record.GoToNumber(move->Number());
  if (record.CurrentNumber() != move->Number() || record.OpenVariation() != 0) return;
  CPosition current = before;
  for (const std::string& token : line) {
    CPosition next;
    if (!PlayEngineMove(current, token, next)) break;
    if (!record.AddMove(next.m_from, next.m_to, next.m_ply, next.m_promotionPiece)) break;
    current = next;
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

int AnnotateMainLine(CGameRecord& record, const std::vector<CPositionVerdict>& verdicts,
                     const CAnnotationRules& rules) {
  std::vector<CGameNode*> moves;
  for (CGameNode* node = record.Root()->m_next; node != nullptr && node->m_type == GameNodeType::kMainMove;
       node = node->m_next) {
    moves.push_back(node);
  }
  const std::int32_t current = record.CurrentNumber();
  int annotated = 0;
  for (std::size_t i = 1; i <= moves.size() && i < verdicts.size(); ++i) {
    CGameNode* move = moves[i - 1];
    const CPosition& before = i == 1 ? record.Root()->m_position : moves[i - 2]->m_position;
    CPosition& after = move->m_position;
    const CPositionVerdict& verdict = verdicts[i];
    if (!verdict.m_valid) continue;
    if (after.m_comment.find("[%eval ") == std::string::npos) {
      CGameRecord::AppendComment(after, "[%eval " + FromWhite(verdict, after).EvalText() + "]");
    }
    ++annotated;
    const CPositionVerdict& prior = verdicts[i - 1];
    if (!prior.m_valid || prior.m_line.empty() || verdict.m_score == CEngineScore{true, 0}) continue;
    // The mover's view before and after the move.
    const long loss = prior.m_score.Clipped() - verdict.m_score.Negated().Clipped();
    if (loss < rules.m_mistakeCp) continue;
    CPosition best;
    if (!PlayEngineMove(before, prior.m_line.front(), best)) continue;
    if (best.m_from == after.m_from && best.m_to == after.m_to && best.m_promotionPiece == after.m_promotionPiece) {
      continue;
    }
    // A glyph the game has already is the annotator's own word; it stays.
    if (after.m_glyph == 0) after.m_glyph = loss >= rules.m_blunderCp ? kGlyphBlunder : kGlyphMistake;
    AddVariation(record, move, before, prior.m_line);
  }
  record.GoToNumber(current);
  return annotated;
}

}  // namespace tarvolen
