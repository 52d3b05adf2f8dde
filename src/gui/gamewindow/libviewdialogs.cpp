// The dialogs the game window opens for its commands and for the messages
// of its children. Each dialog works on a copy and hands its result to the
// document as one undoable edit; the window then redraws.
#include "app/libdoc.h"
#include "board/animationdlg.h"
#include "board/boardwnd.h"
#include "dialogs/editcommands.h"
#include "gamewindow/libview.h"
#include "gamewindow/replaycontroller.h"
#include "ground/appservices.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/movview.h"

namespace tarvolen {

void CLibView::AfterDialogEdit(bool changed) {
  if (!changed) return;
  SyncFrameTitle();
  SendNamedMessage(m_score, kMsgUpdateNotation);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  SendNamedMessage(m_board, kMsgDrawPosition);
  update();
}

void CLibView::OpenGameTags() {
  CEditCommands commands(m_document, this, CEditCommands::SharedTables(m_services));
  AfterDialogEdit(commands.GameTags());
}

// Focus: 0 glyph, 1 commentary, 2 stamp, 3 diagram.
void CLibView::OpenMoveAnnotation(int node, int focus) {
  if (!m_document.Game().NodeOfNumber(node)) return;
  CEditCommands commands(m_document, this, CEditCommands::SharedTables(m_services));
  AfterDialogEdit(commands.MoveAnnotation(node, focus));
}

// The comment of the game start or of a variation's start or end node.
void CLibView::OpenCommentary(int node, int /*mode*/) {
  CEditCommands commands(m_document, this, CEditCommands::SharedTables(m_services));
  AfterDialogEdit(commands.Commentary(node));
}

void CLibView::OpenSetupPosition() {
  CEditCommands commands(m_document, this, CEditCommands::SharedTables(m_services));
  AfterDialogEdit(commands.SetupPosition());
}

void CLibView::OpenAdornEditor() {
  CEditCommands commands(m_document, this, CEditCommands::SharedTables(m_services));
  AfterDialogEdit(commands.AdornPosition());
}

void CLibView::OpenErrorDetails(int node) {
  if (!m_document.ErrorForDetails(node)) return;
  CEditCommands commands(m_document, this, CEditCommands::SharedTables(m_services));
  commands.ErrorDetails(node);
}

// The modeless dialog tunes the speed while the game replays from its start.
void CLibView::OpenAdjustAnimation() {
  if (m_animationDialog) {
    m_animationDialog->activateWindow();
    return;
  }
  CAnimationSettings& speeds = m_services.Animation();
  CSettings& settings = m_settings;
  auto* dialog = new CAnimationDlg(this, speeds, settings, m_board->SizeIndex(),
                                   m_document.BoardStyle().PieceSet());
  m_animationDialog = dialog;
  dialog->show();
  SetAnimationOn(true);
  m_replay->GoToStart();
  m_replay->ToggleAutoPlay();
}

}  // namespace tarvolen
