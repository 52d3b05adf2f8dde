// The game window's commands and their enabling rules.
#include <QFileDialog>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "gamewindow/gamewindowstrings.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "resources/stringtable.h"
#include "score/eightbittext.h"
#include "score/movview.h"

namespace tarvolen {
namespace {

QString Text(int id) { return QString::fromStdString(StringText(id)); }

// Board size commands and the size index each selects.
struct SizeCommand {
  int id;
  int sizeIndex;
};
constexpr SizeCommand kSizeCommands[] = {{cmd::kBoardSize1, 0}, {cmd::kBoardSize2, 2}, {cmd::kBoardSize3, 3},
                                         {cmd::kBoardSize4, 4}, {cmd::kBoardSize5, 5}, {cmd::kBoardSize6, 6},
                                         {cmd::kFitToWindow, CBoardStyle::kFitToWindow}};

struct PieceSetCommand {
  int id;
  int pieceSet;
};
constexpr PieceSetCommand kPieceSetCommands[] = {{cmd::kPieceSetHastings, CBoardStyle::kPieceSetHastings},
                                                 {cmd::kPieceSetLinares, CBoardStyle::kPieceSetLinares},
                                                 {cmd::kPieceSetZurich, CBoardStyle::kPieceSetZurich}};

bool IsEngineGameCommand(int id) { return id >= cmd::kEngineMoveNow && id <= cmd::kEngineResign; }

}  // namespace

void CLibView::RunIfEnabled(int id) {
  CCommandState state;
  if (OnUpdateCommand(id, state) && state.enabled) OnCommand(id);
}

bool CLibView::OnUpdateCommand(int id, CCommandState& state) {
  const CGameRecord& game = m_document.Game();
  const bool autoPlay = AutoPlayRunning();
  const bool solitaire = m_document.Solitaire();
  const int current = game.CurrentNumber();
  state.checked = false;

  for (const SizeCommand& size : kSizeCommands) {
    if (id != size.id) continue;
    state.enabled = CBoardStyle::IsValidSize(size.sizeIndex);
    state.checked = m_document.BoardStyle().Size() == size.sizeIndex;
    return true;
  }
  for (const PieceSetCommand& set : kPieceSetCommands) {
    if (id != set.id) continue;
    state.enabled = true;
    state.checked = m_document.BoardStyle().PieceSet() == set.pieceSet;
    return true;
  }
  // Playing against an engine is not offered: its commands stay greyed.
  if (IsEngineGameCommand(id)) {
    state.enabled = false;
    return true;
  }

  if (AnalysisCommandState(id, state)) return true;
  switch (id) {
    case cmd::kEditUndo:
      state.enabled = m_document.CanUndo();
      return true;
    case cmd::kEditRedo:
      state.enabled = m_document.CanRedo();
      return true;
    case cmd::kCopyGamePgn:
    case cmd::kCopyGameText:
    case cmd::kCopyPositionBitmap:
    case cmd::kCopyPositionDiagram:
    case cmd::kCopyPositionFen:
      state.enabled = !autoPlay;
      return true;
    case cmd::kPaste:
      state.enabled = !game.HasMoves() && !autoPlay && !solitaire && ClipboardHasText();
      return true;
    case cmd::kDeleteMove:
      state.enabled = game.Current() && game.Current()->IsMove() && !autoPlay && !solitaire;
      return true;
    case cmd::kGameTags:
    case cmd::kAdornPosition:
      state.enabled = !autoPlay && !solitaire;
      return true;
    case cmd::kMoveAnnotation:
      state.enabled = current >= 0 && !autoPlay && !solitaire;
      return true;
    case cmd::kSetupPosition:
      // A new start position could make the recorded moves illegal: only a
      // game without moves is set up.
      state.enabled = current <= 0 && m_document.CanSetStartPosition() && !autoPlay && !solitaire;
      return true;
    case cmd::kToggleDiagram:
      state.enabled = current > 0 && !autoPlay && !solitaire;
      return true;
    case cmd::kIncreaseSize:
      state.enabled = !m_document.BoardStyle().IsLargest();
      return true;
    case cmd::kDecreaseSize:
      state.enabled = !m_document.BoardStyle().IsSmallest();
      return true;
    case cmd::kReverseColors:
      state.enabled = true;
      return true;
    case cmd::kBeginningOfGame:
    case cmd::kFirstMove:
    case cmd::kPriorMove:
    case cmd::kNextMove:
      state.enabled = !autoPlay;
      return true;
    case cmd::kPriorVariation:
      state.enabled = game.CanGoPriorVariation();
      return true;
    case cmd::kNextVariation:
      state.enabled = game.CanGoNextVariation();
      return true;
    case cmd::kLastMove:
      state.enabled = !autoPlay && !(solitaire && game.Current() && game.Current()->m_depth == 0);
      return true;
    case cmd::kEndOfGame:
      state.enabled = !autoPlay && !solitaire;
      return true;
    case cmd::kAutoPlay:
      state.enabled = game.HasMoves();
      state.checked = solitaire ? m_document.Preferences().m_solitaireAutoPlay : autoPlay;
      return true;
    case cmd::kAnimation:
      state.enabled = !m_animationDialog;
      state.checked = AnimationSetting();
      return true;
    case cmd::kAdjustAnimation:
      state.enabled = game.HasMoves() && !m_animationDialog && !solitaire;
      return true;
    case cmd::kAdornments:
      state.enabled = true;
      state.checked = m_document.Preferences().m_adornments;
      return true;
    case cmd::kBoardOnly:
      state.enabled = true;
      state.checked = m_boardOnly;
      return true;
    case cmd::kViewOpeningTree:
      state.enabled = true;
      state.checked = m_tree != nullptr;
      return true;
    case cmd::kViewEvalGraph:
      state.enabled = true;
      state.checked = m_graph != nullptr;
      return true;
    case cmd::kLabels:
      state.enabled = true;
      state.checked = m_labelsShown;
      return true;
    case cmd::kLegalMoves:
      state.enabled = true;
      state.checked = m_document.Preferences().m_showMoves;
      return true;
    case cmd::kSolitaire:
      state.enabled = game.Root()->m_next && game.Root()->m_next->m_type == GameNodeType::kMainMove;
      state.checked = solitaire;
      return true;
    case cmd::kPawnsOnly:
      state.enabled = true;
      state.checked = m_pawnsOnly;
      return true;
    case cmd::kErrorDetails:
      state.enabled = game.HasErrors();
      return true;
    case cmd::kExportReduced:
    case cmd::kExportStandard:
      state.enabled = m_document.StandardStart();
      return true;
    case cmd::kPlayEngine:
    case cmd::kToggleTryOut:
      state.enabled = false;
      return true;
    case cmd::kFeatureNotImplemented:
      state.enabled = true;
      return true;
    default:
      return false;
  }
}

bool CLibView::OnCommand(int id) {
  for (const SizeCommand& size : kSizeCommands) {
    if (id == size.id) {
      SelectBoardSize(size.sizeIndex);
      return true;
    }
  }
  for (const PieceSetCommand& set : kPieceSetCommands) {
    if (id == set.id) {
      SelectPieceSet(set.pieceSet);
      return true;
    }
  }
  if (IsEngineGameCommand(id)) return true;

  CGameRecord& game = m_document.Game();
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
    case cmd::kBeginningOfGame: GoToStart(); return true;
    case cmd::kPriorVariation:
      if (game.PriorVariation()) RefreshAfterMoving();
      return true;
    case cmd::kFirstMove:
      ClearTyped();
      SetPane(kStatusPaneMessage, QString());
      if (game.FirstMove()) {
        SendNamedMessage(m_board, kMsgDrawPosition);
        CScrollToNdxMessage::Send(m_score, game.CurrentNumber());
        update(SideToMoveRect());
      }
      return true;
    case cmd::kPriorMove: PriorMove(); return true;
    case cmd::kNextMove:
      NextMoveStep();
      SolitaireReplyCheck();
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
    case cmd::kAutoPlay: AutoPlay(); return true;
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
  m_document.SetSolitaire(false);
  if (!m_document.Undo()) return;
  m_document.Game().ClearSeenFlags();
  RedrawAfterEdit();
  SetPane(kStatusPaneMessage, Text(kStrUndoDone));
  SetPane(kStatusPaneMode, QString());
}

void CLibView::Redo() {
  m_document.SetSolitaire(false);
  if (!m_document.Redo()) return;
  m_document.Game().ClearSeenFlags();
  RedrawAfterEdit();
  SetPane(kStatusPaneMessage, Text(kStrRedoDone));
  SetPane(kStatusPaneMode, QString());
}

void CLibView::DeleteMove() {
  if (!m_document.DeleteMove()) return;
  SendNamedMessage(m_score, kMsgUpdateNotation);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  SendNamedMessage(m_board, kMsgDrawPosition);
  update(SideToMoveRect());
  SendNamedMessage(this, kMsgPostEngine);
}

void CLibView::ToggleDiagram() {
  const int current = m_document.Game().CurrentNumber();
  if (current <= 0) return;
  if (m_document.ToggleDiagram(current)) SendNamedMessage(m_score, kMsgUpdateNotation);
}

// --- Board ---

void CLibView::SelectBoardSize(int sizeIndex) {
  CBoardStyle& style = m_document.BoardStyle();
  if (!style.SetSize(sizeIndex)) return;
  ApplyBoardStyle();
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::SelectPieceSet(int pieceSet) {
  m_document.BoardStyle().SetPieceSet(pieceSet);
  ApplyBoardStyle();
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::ReverseColors() {
  m_document.SetReversed(!m_document.IsReversed());
  SendNamedMessage(m_board, kMsgDrawPosition);
  update();
  SolitaireReplyCheck();
}

void CLibView::ToggleLabels() {
  m_labelsShown = !m_labelsShown;
  m_document.Preferences().m_showLabels = m_labelsShown;
  LayOut();
}

void CLibView::ToggleBoardOnly() {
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
  m_board->SetPawnsOnly(m_pawnsOnly);
  SendNamedMessage(m_board, kMsgDrawPosition);
}

void CLibView::ToggleAnimation() { SetAnimationOn(!AnimationSetting()); }

void CLibView::SetAnimationOn(bool on) {
  m_services.SetAnimationOn(on);
  m_document.SetAnimationEnabled(on && BoardAnimates());
}

void CLibView::ToggleSolitaire() {
  m_document.SetSolitaire(!m_document.Solitaire());
  ShowModePane();
  m_document.Game().ClearSeenFlags();
  GoToStart();
  SendNamedMessage(m_score, kMsgUpdateNotation);
  SolitaireAutoReplyStart();
}

// --- Export ---

void CLibView::ExportGame(int mode) {
  const bool reduced = mode == kPgnModeReduced;
  const QString title = Text(reduced ? 668 : 753);
  QFileDialog dialog(this, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pgn"));
  dialog.setNameFilters({QStringLiteral("PGN Files (*.pgn)"), QStringLiteral("All files (*.*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path = dialog.selectedFiles().constFirst().toStdString();
  CGameHeader header = m_document.Header();
  CPgnWriter writer;
  writer.SetNagTable(m_document.NagTable());
  writer.SetBoardReversed(m_document.IsReversed());
  if (writer.WriteGame(header, m_document.Game(), path, mode) != 0) {
    ShowInformation(QStringLiteral("Cannot write '%1': %2")
                        .arg(QString::fromStdString(path), QString::fromStdString(writer.LastErrorText())));
  }
}

}  // namespace tarvolen
