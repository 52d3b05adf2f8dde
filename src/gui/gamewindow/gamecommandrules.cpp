/*
 * Decides for each game window command whether it is enabled and whether it carries a check mark.
 * State looks the id up in a constant table, whose rows name a function for each question, and
 * calls these with the caller's context and the row's value. The rules only read the context and
 * keep no state, so the answer is as fresh as the context passed in. The same table tells which
 * board size or piece set a command stands for, recognised by the rule its row uses for the check
 * mark.
 */
#include "gamewindow/gamecommandrules.h"

#include <algorithm>
#include <iterator>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "game/gamerecord.h"
#include "gamewindow/gamecommandcontext.h"
#include "ground/commandids.h"

namespace tarvolen {
namespace {

using Context = CGameCommandContext;
using Rule = bool (*)(const Context&, int value);

// One command: when it is enabled and, for a command shown with a check
// mark, when it is checked. `value` is handed to both rules.
struct CommandRule {
  int id;
  // A board size or piece set for the commands that choose one; the other rows hold 0 and their
  // rules ignore it.
  int value;
  // Called without a null test, so every row needs one; Always serves commands without a
  // condition.
  Rule enabled;
  // May be null for a command that is never checked.
  Rule checked;
};

const CGameRecord& Game(const Context& c) { return c.document.Game(); }
// The common condition for changing the game: neither auto play nor solitaire is running.
bool Editable(const Context& c) { return !c.autoPlay && !c.document.Solitaire(); }

bool Always(const Context&, int) { return true; }
// For commands that are known but stay disabled. State still returns true for them, unlike for an
// id without a row.
bool Never(const Context&, int) { return false; }
bool NotAutoPlaying(const Context& c, int) { return !c.autoPlay; }
bool WhileEditable(const Context& c, int) { return Editable(c); }
// Auto Play uses this rule rather than NotAutoPlaying, so the command stays enabled while auto
// play runs and can end it.
bool HasMoves(const Context& c, int) { return Game(c).HasMoves(); }

bool SizeValid(const Context&, int size) { return CBoardStyle::IsValidSize(size); }
bool SizeChosen(const Context& c, int size) { return c.document.BoardStyle().Size() == size; }
bool PieceSetChosen(const Context& c, int set) { return c.document.BoardStyle().PieceSet() == set; }

bool CanUndo(const Context& c, int) { return c.document.CanUndo(); }
bool CanRedo(const Context& c, int) { return c.document.CanRedo(); }
// Pasting is offered only into a game without moves, so it can't replace recorded ones.
bool CanPaste(const Context& c, int) { return !Game(c).HasMoves() && Editable(c) && c.clipboardHasText; }
bool CanDeleteMove(const Context& c, int) {
  const CGameNode* current = Game(c).Current();
  return current && current->IsMove() && Editable(c);
}
// The limits on the current number differ on purpose of the command: at 0 an annotation and a new
// setup are possible, but CanToggleDiagram wants at least 1. A negative number rules out the
// annotation, yet not the setup.
bool CanAnnotateMove(const Context& c, int) { return Game(c).CurrentNumber() >= 0 && Editable(c); }
// A new start position could make the recorded moves illegal: only a game
// without moves is set up.
bool CanSetUp(const Context& c, int) {
  return Game(c).CurrentNumber() <= 0 && c.document.CanSetStartPosition() && Editable(c);
}
bool CanToggleDiagram(const Context& c, int) { return Game(c).CurrentNumber() > 0 && Editable(c); }
bool CanGrow(const Context& c, int) { return !c.document.BoardStyle().IsLargest(); }
bool CanShrink(const Context& c, int) { return !c.document.BoardStyle().IsSmallest(); }
bool CanGoPriorVariation(const Context& c, int) { return Game(c).CanGoPriorVariation(); }
bool CanGoNextVariation(const Context& c, int) { return Game(c).CanGoNextVariation(); }
// Solitaire blocks this only at depth 0; inside a variation, or without a current node, the
// command stays enabled. Auto play blocks it in any case.
bool CanGoToLastMove(const Context& c, int) {
  const CGameNode* current = Game(c).Current();
  return !c.autoPlay && !(c.document.Solitaire() && current && current->m_depth == 0);
}
// In solitaire mode Auto Play stands for the automatic replies.
bool AutoPlayChecked(const Context& c, int) {
  return c.document.Solitaire() ? c.document.Preferences().m_solitaireAutoPlay : c.autoPlay;
}
bool NoAnimationDialog(const Context& c, int) { return !c.animationDialogOpen; }
bool AnimationChecked(const Context& c, int) { return c.animationOn; }
bool CanAdjustAnimation(const Context& c, int) {
  return Game(c).HasMoves() && !c.animationDialogOpen && !c.document.Solitaire();
}
bool AdornmentsShown(const Context& c, int) { return c.document.Preferences().m_adornments; }
bool BoardOnly(const Context& c, int) { return c.boardOnly; }
bool TreeShown(const Context& c, int) { return c.treeShown; }
bool GraphShown(const Context& c, int) { return c.graphShown; }
bool LabelsShown(const Context& c, int) { return c.labelsShown; }
bool LegalMovesShown(const Context& c, int) { return c.document.Preferences().m_showMoves; }
// Looks at the node right after the root, which has to be a main move; an empty game has none
// there and is refused.
bool CanSolitaire(const Context& c, int) {
  const CGameNode* first = Game(c).Root()->m_next;
  return first && first->m_type == GameNodeType::kMainMove;
}
bool Solitaire(const Context& c, int) { return c.document.Solitaire(); }
bool PawnsOnly(const Context& c, int) { return c.pawnsOnly; }
bool HasErrors(const Context& c, int) { return Game(c).HasErrors(); }
bool StandardStart(const Context& c, int) { return c.document.StandardStart(); }

bool AnalysisOn(const Context& c, int) { return c.analysisOn; }
// The check mark is hidden during auto play even if the analysis is on, while AnalysisOn, which
// enables the pause and the line count commands, ignores auto play.
bool AnalysisChecked(const Context& c, int) { return c.analysisOn && !c.autoPlay; }
bool AnalysisPane(const Context& c, int) { return c.analysisPaneShown; }
// A pause flag left over from an analysis that is off gives no check mark.
bool AnalysisPaused(const Context& c, int) { return c.analysisOn && c.analysisPaused; }
bool CanAnnotateGame(const Context& c, int) { return !c.autoPlay && Game(c).HasMoves(); }

// The value is what the rules compare, not the number in the command's name: kBoardSize1 carries
// size 0, and kBoardSize2 carries 2. A new command needs a row here, or State reports it as
// unknown.
constexpr CommandRule kRules[] = {
    {cmd::kBoardSize1, 0, SizeValid, SizeChosen},
    {cmd::kBoardSize2, 2, SizeValid, SizeChosen},
    {cmd::kBoardSize3, 3, SizeValid, SizeChosen},
    {cmd::kBoardSize4, 4, SizeValid, SizeChosen},
    {cmd::kBoardSize5, 5, SizeValid, SizeChosen},
    {cmd::kBoardSize6, 6, SizeValid, SizeChosen},
    {cmd::kFitToWindow, CBoardStyle::kFitToWindow, SizeValid, SizeChosen},
    {cmd::kPieceSetHastings, CBoardStyle::kPieceSetHastings, Always, PieceSetChosen},
    {cmd::kPieceSetLinares, CBoardStyle::kPieceSetLinares, Always, PieceSetChosen},
    {cmd::kPieceSetZurich, CBoardStyle::kPieceSetZurich, Always, PieceSetChosen},

    {cmd::kAnalyzePosition, 0, Always, AnalysisChecked},
    {cmd::kSwitchEngine, 0, AnalysisPane, nullptr},
    {cmd::kPauseAnalysis, 0, AnalysisOn, AnalysisPaused},
    {cmd::kCopyAnalysis, 0, AnalysisPane, nullptr},
    {cmd::kIncreaseAnalysis, 0, AnalysisOn, nullptr},
    {cmd::kDecreaseAnalysis, 0, AnalysisOn, nullptr},
    {cmd::kAnnotateGame, 0, CanAnnotateGame, nullptr},

    {cmd::kEditUndo, 0, CanUndo, nullptr},
    {cmd::kEditRedo, 0, CanRedo, nullptr},
    {cmd::kCopyGamePgn, 0, NotAutoPlaying, nullptr},
    {cmd::kCopyGameText, 0, NotAutoPlaying, nullptr},
    {cmd::kCopyPositionBitmap, 0, NotAutoPlaying, nullptr},
    {cmd::kCopyPositionDiagram, 0, NotAutoPlaying, nullptr},
    {cmd::kCopyPositionFen, 0, NotAutoPlaying, nullptr},
    {cmd::kPaste, 0, CanPaste, nullptr},
    {cmd::kDeleteMove, 0, CanDeleteMove, nullptr},
    {cmd::kGameTags, 0, WhileEditable, nullptr},
    {cmd::kAdornPosition, 0, WhileEditable, nullptr},
    {cmd::kMoveAnnotation, 0, CanAnnotateMove, nullptr},
    {cmd::kSetupPosition, 0, CanSetUp, nullptr},
    {cmd::kToggleDiagram, 0, CanToggleDiagram, nullptr},
    {cmd::kIncreaseSize, 0, CanGrow, nullptr},
    {cmd::kDecreaseSize, 0, CanShrink, nullptr},
    {cmd::kReverseColors, 0, Always, nullptr},

    {cmd::kBeginningOfGame, 0, NotAutoPlaying, nullptr},
    {cmd::kFirstMove, 0, NotAutoPlaying, nullptr},
    {cmd::kPriorMove, 0, NotAutoPlaying, nullptr},
    {cmd::kNextMove, 0, NotAutoPlaying, nullptr},
    {cmd::kPriorVariation, 0, CanGoPriorVariation, nullptr},
    {cmd::kNextVariation, 0, CanGoNextVariation, nullptr},
    {cmd::kLastMove, 0, CanGoToLastMove, nullptr},
    {cmd::kEndOfGame, 0, WhileEditable, nullptr},
    {cmd::kAutoPlay, 0, HasMoves, AutoPlayChecked},
    {cmd::kAnimation, 0, NoAnimationDialog, AnimationChecked},
    {cmd::kAdjustAnimation, 0, CanAdjustAnimation, nullptr},

    {cmd::kAdornments, 0, Always, AdornmentsShown},
    {cmd::kBoardOnly, 0, Always, BoardOnly},
    {cmd::kViewOpeningTree, 0, Always, TreeShown},
    {cmd::kViewEvalGraph, 0, Always, GraphShown},
    {cmd::kLabels, 0, Always, LabelsShown},
    {cmd::kLegalMoves, 0, Always, LegalMovesShown},
    {cmd::kSolitaire, 0, CanSolitaire, Solitaire},
    {cmd::kPawnsOnly, 0, Always, PawnsOnly},
    {cmd::kErrorDetails, 0, HasErrors, nullptr},
    {cmd::kExportReduced, 0, StandardStart, nullptr},
    {cmd::kExportStandard, 0, StandardStart, nullptr},
    {cmd::kPlayEngine, 0, Never, nullptr},
    {cmd::kToggleTryOut, 0, Never, nullptr},
    {cmd::kFeatureNotImplemented, 0, Always, nullptr},
};

// Searches from the top, so if an id stood in two rows the first would count. Null means that the
// id has no row.
const CommandRule* Find(int id) {
  const auto found =
      std::find_if(std::begin(kRules), std::end(kRules), [id](const CommandRule& rule) { return rule.id == id; });
  return found == std::end(kRules) ? nullptr : found;
}

}  // namespace

// Tests a closed range, so the ids of these commands must stay together between kEngineMoveNow and
// kEngineResign, with no other command numbered among them.
bool CGameCommandRules::IsEngineGameCommand(int id) { return id >= cmd::kEngineMoveNow && id <= cmd::kEngineResign; }

// Engine game commands are answered before the table is searched: known, but disabled and
// unchecked. For an id without a row the result is false and state is left as the caller passed
// it.
bool CGameCommandRules::State(int id, const CGameCommandContext& context, CCommandState& state) {
  if (IsEngineGameCommand(id)) {
    state.enabled = false;
    state.checked = false;
    return true;
  }
  const CommandRule* rule = Find(id);
  if (!rule) return false;
  state.enabled = rule->enabled(context, rule->value);
  state.checked = rule->checked != nullptr && rule->checked(context, rule->value);
  return true;
}

// A row belongs to a board size exactly if SizeChosen is its check rule. So kBoardSize1 gives 0,
// which is a real size, while kPaste, with 0 in its row too, gives -1.
int CGameCommandRules::BoardSizeOf(int id) {
  const CommandRule* rule = Find(id);
  return rule && rule->checked == SizeChosen ? rule->value : -1;
}

// Works like BoardSizeOf with PieceSetChosen as the mark, so a new piece set row must use that
// rule to be found here.
int CGameCommandRules::PieceSetOf(int id) {
  const CommandRule* rule = Find(id);
  return rule && rule->checked == PieceSetChosen ? rule->value : -1;
}

}  // namespace tarvolen
