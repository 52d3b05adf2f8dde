// The game window's commands and their enabling rules.
#include <QFileDialog>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "engine/enginelink.h"
#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "gamewindow/gamecommandcontext.h"
#include "gamewindow/gamecommandrules.h"
#include "gamewindow/gamewindowstrings.h"
#include "gamewindow/libview.h"
#include "gamewindow/replaycontroller.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/movview.h"

namespace tarvolen {
namespace {

}  // namespace

// Runs a command from a key under the same rules that enable it elsewhere: an unknown or disabled
// id does nothing. HandleKey uses it for Ctrl+Up and Ctrl+Down.
void CLibView::RunIfEnabled(int id) {
  CCommandState state;
  if (OnUpdateCommand(id, state) && state.enabled) OnCommand(id);
}

// Collects the window's state into a context and leaves the decision to CGameCommandRules, so the
// rules need no access to the window. The result tells whether the id is known there; whether it
// may run is in the state.
bool CLibView::OnUpdateCommand(int id, CCommandState& state) {
  CGameCommandContext context{m_document};
  context.autoPlay = AutoPlayRunning();
  context.animationOn = AnimationSetting();
  context.animationDialogOpen = !m_animationDialog.isNull();
  context.boardOnly = m_boardOnly;
  context.treeShown = m_tree != nullptr;
  context.graphShown = m_graph != nullptr;
  context.labelsShown = m_labelsShown;
  context.pawnsOnly = m_pawnsOnly;
  // The clipboard is asked only when it matters.
  context.clipboardHasText = id == cmd::kPaste && ClipboardHasText();
  // The two lines after this use m_analysis without a test of their own, as analysisOn is true
  // only when the pointer is set.
  context.analysisOn = m_analysis != nullptr && m_analysis->IsOn();
  context.analysisPaneShown = context.analysisOn && m_analysis->Pane() != nullptr;
  context.analysisPaused = context.analysisOn && m_analysis->Paused();
  return CGameCommandRules::State(id, context, state);
}

// Returns true when the id was dealt with, even if the command found nothing to do, and false for
// an id that is not the window's. The ranges of board sizes and piece sets come first, where a
// negative result means that the id lies outside the range.
bool CLibView::OnCommand(int id) {
  if (const int size = CGameCommandRules::BoardSizeOf(id); size >= 0) {
    SelectBoardSize(size);
    return true;
  }
  if (const int set = CGameCommandRules::PieceSetOf(id); set >= 0) {
    SelectPieceSet(set);
    return true;
  }
  if (CGameCommandRules::IsEngineGameCommand(id)) return true;

  CGameRecord& game = m_document.Game();
  // The analysis commands get the id before the switch and end the search when they take it.
  if (AnalysisCommand(id)) return true;
  switch (id) {
    case cmd::kEditUndo: Undo(); return true;
    case cmd::kEditRedo: Redo(); return true;
    case cmd::kCopyGamePgn: CopyGameAsPgn(); return true;
    case cmd::kCopyGameText: CopyGameAsText(); return true;
    case cmd::kCopyPositionBitmap: CopyPositionAsBitmap(); return true;
    case cmd::kCopyPositionDiagram: CopyPositionAsDiagram(); return true;
    case cmd::kCopyPositionFen: CopyPositionAsFen(); return true;
    case cmd::kPaste: Paste(); return true;
    case cmd::kDeleteMove: DeleteMove(); return true;
    case cmd::kGameTags: OpenGameTags(); return true;
    case cmd::kMoveAnnotation:
      // With no move current, the comment of the game start is edited; otherwise the annotation of
      // the current move.
      if (game.CurrentNumber() <= 0) {
        OpenCommentary(0, 0);
      } else {
        OpenMoveAnnotation(game.CurrentNumber(), 0);
      }
      return true;
    case cmd::kSetupPosition: OpenSetupPosition(); return true;
    case cmd::kToggleDiagram: ToggleDiagram(); return true;
    case cmd::kAdornPosition: OpenAdornEditor(); return true;
    case cmd::kIncreaseSize: SelectBoardSize(m_document.BoardStyle().Larger()); return true;
    case cmd::kDecreaseSize: SelectBoardSize(m_document.BoardStyle().Smaller()); return true;
    case cmd::kReverseColors: ReverseColors(); return true;
    case cmd::kBeginningOfGame: m_replay->GoToStart(); return true;
    case cmd::kPriorVariation:
      // A step that fails leaves the panes and the board as they are; the other variation and
      // last-move commands do the same.
      if (game.PriorVariation()) RefreshAfterMoving();
      return true;
    case cmd::kFirstMove:
      // Typed text and the old message go even when there is no step to make.
      m_replay->ClearTyped();
      SetPane(kStatusPaneMessage, QString());
      if (game.FirstMove()) {
        SendNamedMessage(m_board, kMsgDrawPosition);
        CScrollToNdxMessage::Send(m_score, game.CurrentNumber());
        update(SideToMoveRect());
      }
      return true;
    case cmd::kPriorMove: m_replay->PriorMove(); return true;
    case cmd::kNextMove:
      m_replay->NextMoveStep();
      // The user's step may hand the turn to the side that solitaire answers for, so the check
      // follows the step.
      m_replay->SolitaireReplyCheck();
      return true;
    case cmd::kLastMove:
      if (game.LastMove()) RefreshAfterMoving();
      return true;
    case cmd::kNextVariation:
      if (game.NextVariation()) RefreshAfterMoving();
      return true;
    case cmd::kEndOfGame:
      game.EndOfGame();
      RefreshAfterMoving();
      return true;
    case cmd::kAutoPlay: m_replay->ToggleAutoPlay(); return true;
    case cmd::kAnimation: ToggleAnimation(); return true;
    case cmd::kAdjustAnimation: OpenAdjustAnimation(); return true;
    case cmd::kAdornments: ToggleAdornments(); return true;
    case cmd::kBoardOnly: ToggleBoardOnly(); return true;
    case cmd::kViewOpeningTree: ToggleOpeningTree(); return true;
    case cmd::kViewEvalGraph: ToggleEvalGraph(); return true;
    case cmd::kLabels: ToggleLabels(); return true;
    case cmd::kLegalMoves: ToggleLegalMoves(); return true;
    case cmd::kSolitaire: ToggleSolitaire(); return true;
    case cmd::kPawnsOnly: TogglePawnsOnly(); return true;
    case cmd::kErrorDetails: OpenErrorDetails(-1); return true;
    case cmd::kExportReduced: ExportGame(kPgnModeReduced); return true;
    case cmd::kExportStandard: ExportGame(kPgnModeStandard); return true;
    case cmd::kPlayEngine:
    case cmd::kToggleTryOut:
      return true;
    case cmd::kFeatureNotImplemented:
      ShowInformation(QStringLiteral("Feature not implemented."));
      return true;
    default:
      return false;
  }
}

// --- Editing ---

void CLibView::Undo() {
  // Solitaire ends before the undo is tried, so it is off afterwards even when there was nothing
  // to undo.
  m_document.SetSolitaire(false);
  if (!m_document.Undo()) return;
  // The seen flags belong to solitaire play, and ToggleSolitaire clears them in the same way.
  m_document.Game().ClearSeenFlags();
  RedrawAfterEdit();
  // Set after the redraw, because RefreshAfterMoving empties the message pane. The mode pane is
  // emptied as solitaire is now off.
  SetPane(kStatusPaneMessage, TableText(kStrUndoDone));
  SetPane(kStatusPaneMode, QString());
}

// Keeps the same order as Undo: solitaire off, the change, the flags, the redraw and last the
// message.
void CLibView::Redo() {
  m_document.SetSolitaire(false);
  if (!m_document.Redo()) return;
  m_document.Game().ClearSeenFlags();
  RedrawAfterEdit();
  SetPane(kStatusPaneMessage, TableText(kStrRedoDone));
  SetPane(kStatusPaneMode, QString());
}

void CLibView::DeleteMove() {
  if (!m_document.DeleteMove()) return;
  // The sheet must be laid out without the move before it can scroll to the move that is current
  // now.
  SendNamedMessage(m_score, kMsgUpdateNotation);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  SendNamedMessage(m_board, kMsgDrawPosition);
  update(SideToMoveRect());
  SendNamedMessage(this, kMsgPostEngine);
}

void CLibView::ToggleDiagram() {
  const int current = m_document.Game().CurrentNumber();
  // At the start of the game there is no move that could carry a diagram.
  if (current <= 0) return;
  if (m_document.ToggleDiagram(current)) SendNamedMessage(m_score, kMsgUpdateNotation);
}

// --- Board ---

void CLibView::SelectBoardSize(int sizeIndex) {
  CBoardStyle& style = m_document.BoardStyle();
  // When SetSize reports no change, the layout and the drawing are spared.
  if (!style.SetSize(sizeIndex)) return;
  ApplyBoardStyle();
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::SelectPieceSet(int pieceSet) {
  m_document.BoardStyle().SetPieceSet(pieceSet);
  ApplyBoardStyle();
  SendNamedMessage(m_board, kMsgDrawPosition);
}

// Which side solitaire answers for depends on the way the board is turned. After the turn it may
// be that side's move, so the reply check runs last, once the new orientation is set and drawn.
void CLibView::ReverseColors() {
  m_document.SetReversed(!m_document.IsReversed());
  SendNamedMessage(m_board, kMsgDrawPosition);
  update();
  m_replay->SolitaireReplyCheck();
}

void CLibView::ToggleLabels() {
  // The window's flag and the preference are set together, so that the menu state, the layout and
  // the stored choice agree.
  m_labelsShown = !m_labelsShown;
  m_document.Preferences().m_showLabels = m_labelsShown;
  LayOut();
}

void CLibView::ToggleBoardOnly() {
  // Unlike the labels, this flag lives in the window alone and is not written to the preferences.
  // The layout reads it to drop the graph and the clocks.
  m_boardOnly = !m_boardOnly;
  LayOut();
}

void CLibView::ToggleAdornments() {
  m_document.Preferences().m_adornments = !m_document.Preferences().m_adornments;
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::ToggleLegalMoves() {
  m_document.Preferences().m_showMoves = !m_document.Preferences().m_showMoves;
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::TogglePawnsOnly() {
  m_pawnsOnly = !m_pawnsOnly;
  // The board keeps a flag of its own, which must be set before the draw message reaches it.
  m_board->SetPawnsOnly(m_pawnsOnly);
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::ToggleAnimation() { SetAnimationOn(!AnimationSetting()); }

// The choice is kept in the shared services, while the document is told to animate only if there
// is a board to do it. The two can therefore differ when the window has no board.
void CLibView::SetAnimationOn(bool on) {
  m_services.SetAnimationOn(on);
  m_document.SetAnimationEnabled(on && BoardAnimates());
}

// Works in both directions. The flags are cleared and the game rewound before the sheet is
// rebuilt, so the sheet starts from a game not yet seen. The automatic reply comes last, as it may
// step from the start at once; it does nothing when solitaire was just switched off.
void CLibView::ToggleSolitaire() {
  m_document.SetSolitaire(!m_document.Solitaire());
  ShowModePane();
  m_document.Game().ClearSeenFlags();
  m_replay->GoToStart();
  SendNamedMessage(m_score, kMsgUpdateNotation);
  m_replay->SolitaireAutoReplyStart();
}

// --- Export ---

void CLibView::ExportGame(int mode) {
  const bool reduced = mode == kPgnModeReduced;
  const QString title = TableText(reduced ? kStrExportReducedTitle : kStrExportStandardTitle);
  QFileDialog dialog(this, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pgn"));
  dialog.setNameFilters({QStringLiteral("PGN Files (*.pgn)"), QStringLiteral("All files (*.*)")});
  // Leaving the dialog or choosing no file ends the export without a message.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path = dialog.selectedFiles().constFirst().toStdString();
  // A copy, so the writer works on a header that is not the document's own.
  CGameHeader header = m_document.Header();
  CPgnWriter writer;
  // The writer needs the document's glyph table and board orientation before WriteGame is called.
  writer.SetNagTable(m_document.NagTable());
  writer.SetBoardReversed(m_document.IsReversed());
  // Any result but zero is a failure, and the writer's last error text says why.
  if (writer.WriteGame(header, m_document.Game(), path, mode) != 0) {
    ShowInformation(QStringLiteral("Cannot write '%1': %2")
                        .arg(QString::fromStdString(path), QString::fromStdString(writer.LastErrorText())));
  }
}

}  // namespace tarvolen
