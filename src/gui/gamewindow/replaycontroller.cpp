/*
 * Steps the document's game forward and back by hand, by timer or by typed move, and tells the
 * host when to redraw. Auto-play and delayed solitaire replies share one timer: StartTimer blocks
 * board input, timerEvent passes each timeout to Tick, and Stop gives the input back. Tick reads a
 * few flags to tell running auto-play, a reply still to be played and a reply that only needs
 * showing apart. With animation on, a step goes to the board first and the redraw waits for it;
 * otherwise the host refreshes directly.
 */
#include "gamewindow/replaycontroller.h"

#include <QTimerEvent>

#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"
#include "game/gamerecord.h"
#include "gamewindow/gamewindowstrings.h"
#include "gamewindow/replayhost.h"
#include "ground/appservices.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "settings/notationstore.h"

namespace tarvolen {
namespace {

constexpr int kMaxIntervalMs = 99000;
constexpr int kShortestIntervalMs = 10;

}  // namespace

CReplayController::CReplayController(CLibDoc& document, CAppServices& services, CBoardWnd& board, CReplayHost& host,
                                     QObject* parent)
    : QObject(parent), m_document(document), m_services(services), m_board(board), m_host(host) {}

bool CReplayController::AnimationOn() const { return m_services.AnimationOn(); }

// Both the application's setting and the last permission given to this window must agree.
bool CReplayController::AnimatesSteps() const { return AnimationOn() && m_animationAllowed; }

// --- Steps ---

void CReplayController::GoToStart() {
  m_document.Game().GoToStart();
  m_host.RefreshAfterMoving();
}

// Ends a pending single reply as well, so a later auto-play is not stopped after its first tick.
void CReplayController::AfterMoving() {
  ClearTyped();
  m_singleStepReply = false;
}

void CReplayController::NextMoveStep() {
  ClearTyped();
  m_host.SetPane(CReplayHost::kStatusPaneMessage, QString());
  CGameRecord& game = m_document.Game();
  const CGameNode* current = game.Current();
  bool lastMove = false;
  if (current && current->m_type == GameNodeType::kMainMove) {
    if (!current->m_next) {
      m_host.SetPane(CReplayHost::kStatusPaneMessage, TableText(kStrEndOfGame));
      return;
    }
    if (current->m_next->IsError()) return;
    // Worked out before stepping, because the step moves the game's current node on.
    lastMove = !current->m_next->m_next;
  }
  if (AnimatesSteps()) {
    AnimatedStepForward();
  } else if (m_document.NextMove()) {
    m_host.RefreshAfterMoving();
  }
  // Shown after the refresh, which clears the pane.
  if (lastMove) m_host.SetPane(CReplayHost::kStatusPaneMessage, TableText(kStrEndOfGame));
}

void CReplayController::PriorMove() {
  ClearTyped();
  m_host.SetPane(CReplayHost::kStatusPaneMessage, QString());
  CGameRecord& game = m_document.Game();
  // At the start there is no move to take back, and the board must not be told to animate one.
  if (game.CurrentNumber() <= 0 || game.CurrentType() == GameNodeType::kRoot) return;
  if (AnimatesSteps()) {
    AnimatedStepBack();
  } else if (game.PriorMove()) {
    m_host.RefreshAfterMoving();
  }
}

void CReplayController::AnimateNextMove() { AnimatedStepForward(); }

// The board draws the move while the game has already stepped; its
// "animation done" brings the score sheet and the engine along.
void CReplayController::AnimatedStepForward() {
  // The board gets its message before the game steps. If the step then fails, the board's parent
  // is posted the game's current number instead.
  SendNamedMessage(&m_board, kMsgAnimateNextMove);
  if (!m_document.NextMove()) CUpdateMoveNdxMessage::Post(m_board.parentWidget(), m_document.Game().CurrentNumber());
}

void CReplayController::AnimatedStepBack() {
  SendNamedMessage(&m_board, kMsgAnimatePriorMove);
  m_document.Game().PriorMove();
}

// --- Solitaire ---

void CReplayController::SolitaireReplyCheck() {
  if (!m_document.Solitaire() || !m_document.Preferences().m_solitaireAutoPlay) return;
  const CPosition* position = m_document.Game().CurrentPosition();
  if (!position) return;
  // The side at the top belongs to the program: Black normally, White when the board is reversed.
  const EColour systemSide = m_document.IsReversed() ? EColour::kWhite : EColour::kBlack;
  if (position->m_sideToMove != systemSide) return;
  // The game steps now but the display is left alone. The flags make the next tick stop the timer
  // and refresh, so the reply appears after the usual delay without a second step.
  if (m_document.NextMove()) {
    m_singleStepReply = true;
    m_stepWithoutMove = true;
    StartTimer();
  }
}

// Brings the game to the user's turn. On a normal board with Black to move it plays one move. With
// White to move it plays White's move and the reply, unless the replies are being resumed after a
// suspension. On a reversed board it plays one move if White is to move and otherwise none.
void CReplayController::SolitaireAutoReplyStart() {
  if (!m_document.Solitaire() || !m_document.Preferences().m_solitaireAutoPlay) return;
  const CPosition* position = m_document.Game().CurrentPosition();
  if (!position) return;
  const bool whiteToMove = position->m_sideToMove == EColour::kWhite;
  if (!m_document.IsReversed()) {
    if (!whiteToMove) {
      m_document.NextMove();
    } else if (!m_autoReplySuspended) {
      m_document.NextMove();
      m_document.NextMove();
    }
    m_host.RefreshAfterMoving();
  } else if (whiteToMove) {
    m_document.NextMove();
    m_host.RefreshAfterMoving();
  }
  m_solitaireAutoReplyActive = true;
}

void CReplayController::ReplyAtNextTick() {
  m_solitaireReplyDue = true;
  StartTimer();
}

// --- Auto-play ---

int CReplayController::IntervalFor(int delaySeconds) {
  if (delaySeconds <= 0) return kShortestIntervalMs;
  if (delaySeconds > kMaxIntervalMs / 1000) return kMaxIntervalMs;
  return delaySeconds * 1000;
}

int CReplayController::Interval() const { return IntervalFor(m_services.ReplayDelay()); }

void CReplayController::ToggleAutoPlay() {
  CPreferences& preferences = m_document.Preferences();
  if (m_document.Solitaire()) {
    if (m_solitaireAutoReplyActive) {
      m_solitaireAutoReplyActive = false;
      if (preferences.m_solitaireAutoPlay) {
        preferences.m_solitaireAutoPlay = false;
        // Remembers that the preference was switched off here, so the next toggle may switch it on
        // again. If it was already off, it stays off and SolitaireAutoReplyStart does nothing.
        m_autoReplySuspended = true;
      }
    } else {
      if (m_autoReplySuspended) preferences.m_solitaireAutoPlay = true;
      SolitaireAutoReplyStart();
      // Cleared only after the call, which reads the flag to decide whether to skip the two moves.
      m_autoReplySuspended = false;
    }
    return;
  }
  if (m_timer.isActive()) {
    Stop(true);
    return;
  }
  ClearTyped();
  m_host.SetPane(CReplayHost::kStatusPaneMessage, QString());
  // The first move is played at once, so the user does not wait a full interval for it.
  if (m_document.Game().ExpectedNextMove()) NextMoveStep();
  StartTimer();
}

void CReplayController::Restart() {
  // Needed first, since ToggleAutoPlay would stop a running timer and not start a new one.
  Stop(true);
  GoToStart();
  ToggleAutoPlay();
}

void CReplayController::StartTimer() {
  if (m_closing) return;
  m_timer.start(Interval(), this);
  m_board.SetInputDisabled(true);
  if (!m_timer.isActive()) m_host.ShowInformation(TableText(kStrTooManyTimers));
}

// Also drops an owed solitaire reply. The single-reply and show-only flags are left alone on
// purpose of the order in Tick, which still reads the latter after stopping.
void CReplayController::Stop(bool cutAnimation) {
  m_timer.stop();
  m_solitaireReplyDue = false;
  m_board.SetInputDisabled(false);
  if (cutAnimation) m_board.StopAnimation();
}

void CReplayController::Close() {
  // Set before stopping, so a later StartTimer call returns at once.
  m_closing = true;
  Stop(true);
}

// Does nothing while an animation runs; the timer keeps going, so the move comes at a later tick.
// An owed reply is handled next because it plays one move and ends, whereas auto-play goes on
// until no next move is expected.
void CReplayController::Tick() {
  if (m_animationActive) return;
  if (m_solitaireReplyDue) {
    // Stops before stepping, which clears the owed reply so that it is played once.
    Stop(false);
    if (m_document.Game().ExpectedNextMove()) NextMoveStep();
    return;
  }
  if (m_document.Game().ExpectedNextMove()) {
    if (m_singleStepReply) Stop(false);
    if (m_stepWithoutMove) {
      m_stepWithoutMove = false;
      m_host.RefreshAfterMoving();
    } else {
      NextMoveStep();
    }
    return;
  }
  Stop(false);
  m_singleStepReply = false;
  // A solitaire reply that ended the game is still shown.
  if (m_stepWithoutMove) {
    m_stepWithoutMove = false;
    m_host.RefreshAfterMoving();
  }
}

void CReplayController::timerEvent(QTimerEvent* e) {
  if (e->timerId() != m_timer.timerId()) {
    QObject::timerEvent(e);
    return;
  }
  Tick();
}

// --- Typed moves ---

void CReplayController::ClearTyped() {
  m_typedText.clear();
  m_typedMove.clear();
  m_host.SetPane(CReplayHost::kStatusPaneTyped, QString());
}

// The shown text and its translated copy grow by one character together, which lets Backspace
// shorten both alike. A character outside Latin-1 is refused for both.
void CReplayController::TypeCharacter(QChar c) {
  if (m_typedText.size() >= kMaxTypedCharacters) return;
  const char latin = c.toLatin1();
  if (latin == 0) return;
  CNotation notation;
  // Loaded for each character, so changed piece letters apply from the next key on.
  CNotationStore::Load(m_services.Settings(), notation);
  m_typedText.append(c);
  m_typedMove.push_back(notation.StandardLetter(latin));
  m_host.SetPane(CReplayHost::kStatusPaneTyped, m_typedText);
  m_host.SetPane(CReplayHost::kStatusPaneMessage, QString());
}

void CReplayController::Backspace() {
  if (!m_typedText.isEmpty()) {
    m_typedText.chop(1);
    m_typedMove.pop_back();
  }
  m_host.SetPane(CReplayHost::kStatusPaneTyped, m_typedText);
}

void CReplayController::EnterTypedMove() {
  const CPosition* position = m_document.Game().CurrentPosition();
  // Stays the result if there is no position, if other characters follow the move or if the token
  // is not a move.
  EMoveResult code = EMoveResult::kSanFormatError;
  CResolvedMove resolved;
  if (position) {
    size_t length = 0;
    const int kind = ClassifyMoveToken(m_typedMove, length);
    // The token must be all that was typed, but for check and glyph marks.
    const bool whole = m_typedMove.find_first_not_of("+#!?", length) == std::string::npos;
    if (whole && kind >= kMoveKindPawnMove && kind <= kMoveKindKingSideCastling) {
      const std::string_view token = std::string_view(m_typedMove).substr(0, length);
      code = ResolveMoveOfKind(kind, position->m_sideToMove, position->m_board, token, resolved,
                               position->m_castling);
    }
  }
  const QString typed = m_typedText;
  if (code == EMoveResult::kOk) {
    ClearTyped();
    // A typed promotion piece is the user's choice already.
    const EPiece promotion = IsPiece(resolved.m_promotion) ? resolved.m_promotion : EPiece::kEmpty;
    m_document.EnterMove(resolved.m_from, resolved.m_to, true, promotion);
    m_host.RefreshAfterTypedMove();
  } else {
    CMoveGen messages;
    m_host.SetPane(CReplayHost::kStatusPaneMessage,
                   typed + QStringLiteral(" : ") + QString::fromStdString(messages.Message(code)));
  }
  // A refused move is cleared too, so typing starts afresh; its message stays until the next
  // character or step clears the pane.
  m_typedText.clear();
  m_typedMove.clear();
  m_host.SetPane(CReplayHost::kStatusPaneTyped, QString());
}

}  // namespace tarvolen
