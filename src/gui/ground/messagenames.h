#pragma once

#include "app/documentlistener.h"
#include "chess/chessdefs.h"
#include "ground/typedmessage.h"

namespace tarvolen {

// Names of the window messages the windows post and send to each other.
// Each name is registered once per run as its own event type; the names are
// part of the program's interface and must not change. The document's five
// names live beside its listener in the core.
inline constexpr const char kMsgMakeMove[] = "Tarvolen MAKE MOVE";
inline constexpr const char kMsgScrollToNdx[] = "Tarvolen SCROLL TO NDX";
inline constexpr const char kMsgScrollFirst[] = "Tarvolen SCROLL FIRST";
inline constexpr const char kMsgScrollLast[] = "Tarvolen SCROLL LAST";
inline constexpr const char kMsgScrollGameStart[] = "Tarvolen SCROLL GAMESTART";
inline constexpr const char kMsgUpdateMoveNdx[] = "Tarvolen UPDATE MOVE NDX";
inline constexpr const char kMsgUpdateNotation[] = "Tarvolen UPDATE NOTATION";
inline constexpr const char kMsgUpdatePreferences[] = "Tarvolen UPDATE PREFERENCES";
inline constexpr const char kMsgUpdateCaption[] = "Tarvolen UPDATE CAPTION";
inline constexpr const char kMsgUpdateColors[] = "Tarvolen UPDATE COLORS";
inline constexpr const char kMsgUpdateFont[] = "Tarvolen UPDATE FONT";
inline constexpr const char kMsgUpdateMoveAnnotation[] = "Tarvolen UPDATE MOVE ANNOTATION";
inline constexpr const char kMsgUpdateMoveComment[] = "Tarvolen UPDATE MOVE COMMENT";
inline constexpr const char kMsgUpdateStamp[] = "Tarvolen UPDATE STAMP";
inline constexpr const char kMsgUpdateDiagram[] = "Tarvolen UPDATE DIAGRAM";
inline constexpr const char kMsgUpdateGameStartComment[] = "Tarvolen UPDATE GAMESTART COMMENT";
inline constexpr const char kMsgUpdateVarParenComment[] = "Tarvolen UPDATE VAR PAREN COMMENT";
inline constexpr const char kMsgUpdateHeader[] = "Tarvolen UPDATE HEADER";
inline constexpr const char kMsgShowInfo[] = "Tarvolen SHOW INFO";
inline constexpr const char kMsgToggleDiagram[] = "Tarvolen TOGGLE DIAGRAM";
inline constexpr const char kMsgAdornPosition[] = "Tarvolen ADORN POSITION";
inline constexpr const char kMsgAnimatePriorMove[] = "Tarvolen ANIMATE PRIOR MOVE";
inline constexpr const char kMsgAnimationRequested[] = "Tarvolen ANIMATION REQUESTED";
inline constexpr const char kMsgMoveAnimationActive[] = "Tarvolen MOVE ANIMATION ACTIVE";
inline constexpr const char kMsgMoveAnimationDone[] = "Tarvolen MOVE ANIMATION DONE";
inline constexpr const char kMsgNextBoardSize[] = "Tarvolen NEXT_BOARD_SIZE";
inline constexpr const char kMsgReplayDlgDone[] = "Tarvolen REPLAYDLG DONE";
inline constexpr const char kMsgReplayRestart[] = "Tarvolen REPLAY RESTART";
inline constexpr const char kMsgEnginePause[] = "Tarvolen ENGINE PAUSE";
inline constexpr const char kMsgSwitchEngine[] = "Tarvolen SWITCH ENGINE";
inline constexpr const char kMsgCopyBoard[] = "Tarvolen COPY BOARD";
inline constexpr const char kMsgThreadStart[] = "Tarvolen THREAD START";
inline constexpr const char kMsgThreadDone[] = "Tarvolen THREAD DONE";
inline constexpr const char kMsgNotifySelection[] = "Tarvolen NOTIFY SELECTION";
inline constexpr const char kMsgNotifyDblClick[] = "Tarvolen NOTIFY DBLCLICK";
inline constexpr const char kMsgAfterInitDialog[] = "Tarvolen AFTER INIT DIALOG";
inline constexpr const char kMsgSetupSetPiece[] = "Tarvolen SETUP SET PIECE";
inline constexpr const char kMsgSetupSetAdorn[] = "Tarvolen SETUP SET ADORN";
inline constexpr const char kMsgSetupClearCastle[] = "Tarvolen SETUP CLEAR CASTLE";

// The messages that carry values, each with the types of its values, so
// that a sender and its handler agree on them in one place. The others
// carry none and are posted and sent by name.

// The square a piece moves to and, when the sender knows it (the opening
// tree does), the piece a pawn becomes.
struct CMoveTarget {
  int square = 0;
  EPiece promotion = EPiece::kEmpty;
};
inline qintptr ToMessageParam(CMoveTarget target) {
  return target.square | (static_cast<qintptr>(target.promotion) << 8);
}
inline CMoveTarget FromMessageParam(qintptr param, CMoveTarget*) {
  return {static_cast<int>(param & 0xFF), static_cast<EPiece>((param >> 8) & 0xFF)};
}

// A move from a square; the game window plays it when the rules allow it.
using CMakeMoveMessage = CTypedMessage<kMsgMakeMove, int, CMoveTarget>;
// The node a window shows or acts on, by its number in the game.
using CScrollToNdxMessage = CTypedMessage<kMsgScrollToNdx, int>;
using CUpdateMoveNdxMessage = CTypedMessage<kMsgUpdateMoveNdx, int>;
using CUpdateMoveAnnotationMessage = CTypedMessage<kMsgUpdateMoveAnnotation, int>;
using CUpdateMoveCommentMessage = CTypedMessage<kMsgUpdateMoveComment, int>;
using CUpdateStampMessage = CTypedMessage<kMsgUpdateStamp, int>;
using CUpdateDiagramMessage = CTypedMessage<kMsgUpdateDiagram, int>;
using CShowInfoMessage = CTypedMessage<kMsgShowInfo, int>;
// The node of a variation and which bracket was clicked: 0 the opening
// one, 1 the closing one.
using CUpdateVarParenCommentMessage = CTypedMessage<kMsgUpdateVarParenComment, int, int>;
using CToggleDiagramMessage = CTypedMessage<kMsgToggleDiagram, int>;
using CAdornPositionMessage = CTypedMessage<kMsgAdornPosition, int>;
// Whether the move that follows may be animated (not after a drop).
using CAnimationRequestedMessage = CTypedMessage<kMsgAnimationRequested, bool>;
// Whether the analysis is paused.
using CEnginePauseMessage = CTypedMessage<kMsgEnginePause, bool>;
// How many games are selected in a list; -1 when the list lost its rows.
using CNotifySelectionMessage = CTypedMessage<kMsgNotifySelection, int>;
// The set-up dialogs' piece code, mark tool and the piece whose castling
// right ended.
using CSetupSetPieceMessage = CTypedMessage<kMsgSetupSetPiece, int>;
using CSetupSetAdornMessage = CTypedMessage<kMsgSetupSetAdorn, int>;
using CSetupClearCastleMessage = CTypedMessage<kMsgSetupClearCastle, int>;
// A status bar pane by number, with its text.
using CUpdateStatusBarPaneMessage = CTypedMessage<kMsgUpdateStatusBarPane, int>;

}  // namespace tarvolen
