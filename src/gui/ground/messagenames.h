#pragma once

#include "app/documentlistener.h"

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

}  // namespace tarvolen
