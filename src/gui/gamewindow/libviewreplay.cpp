// Moving through the game: steps, auto-play, solitaire replies, typed moves
// and keys.
#include <QKeyEvent>
#include <QTimerEvent>

#include <algorithm>

#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"
#include "game/gamerecord.h"
#include "gamewindow/gamewindowstrings.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "resources/stringtable.h"
#include "score/eightbittext.h"
#include "score/movview.h"
#include "settings/notationstore.h"

namespace tarvolen {
namespace {

// Limits for the auto-play timer in milliseconds; AutoPlayIntervalFor applies both.
constexpr int kMaxIntervalMs = 99000;
constexpr int kShortestIntervalMs = 10;

QString Text(int id) { return QString::fromStdString(StringText(id)); }

}  // namespace

bool CLibView::AnimationSetting() const { return m_services.AnimationOn(); }

// The board window animates the steps.
bool CLibView::BoardAnimates() const { return m_board != nullptr; }

// --- After moving ---

void CLibView::RefreshAfterMoving() {
  SyncFrameTitle();
  // A half-typed move belonged to the position just left, so it goes with the step.
  ClearTyped();
  SetPane(kStatusPaneMessage, QString());
  SendNamedMessage(m_board, kMsgDrawPosition);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  update(SideToMoveRect());
  SendNamedMessage(this, kMsgPostEngine);
  // Any full refresh ends a pending solitaire reply, so a later auto-play tick goes on stepping
  // instead of stopping after one move.
  m_singleStepReply = false;
}

// After an edit the sheet is laid out again before it scrolls.
void CLibView::RedrawAfterEdit() {
  SendNamedMessage(m_score, kMsgUpdateNotation);
  RefreshAfterMoving();
}

void CLibView::GoToStart() {
  m_document.Game().GoToStart();
  RefreshAfterMoving();
}

// Steps one move on, animated or at once. On the main line it first looks ahead: at the end it
// only says so, and it does not step onto an error node. Elsewhere NextMove alone decides whether
// there is a step.
void CLibView::NextMoveStep() {
  ClearTyped();
  SetPane(kStatusPaneMessage, QString());
  CGameRecord& game = m_document.Game();
  const CGameNode* current = game.Current();
  bool lastMove = false;
  if (current && current->m_type == GameNodeType::kMainMove) {
    if (!current->m_next) {
      SetPane(kStatusPaneMessage, Text(kStrEndOfGame));
      return;
    }
    if (current->m_next->IsError()) return;
    // The step about to be made reaches the end when nothing follows the next node. With nodes A,
    // B and C and A current, B still has C after it, so this is false; from B it is true.
    lastMove = !current->m_next->m_next;
  }
  // Animation needs the user's setting, the window's permission and a board; if one is missing,
  // the step is made at once.
  if (AnimationSetting() && m_animationAllowed && BoardAnimates()) {
    AnimatedStepForward();
  } else if (m_document.NextMove()) {
    RefreshAfterMoving();
  }
  // Shown after the refresh, which clears the pane.
  if (lastMove) SetPane(kStatusPaneMessage, Text(kStrEndOfGame));
}

void CLibView::PriorMove() {
  ClearTyped();
  SetPane(kStatusPaneMessage, QString());
  CGameRecord& game = m_document.Game();
  // At the start there is nothing to take back, though the typed text and the message have been
  // cleared by then.
  if (game.CurrentNumber() <= 0 || game.CurrentType() == GameNodeType::kRoot) return;
  if (AnimationSetting() && m_animationAllowed && BoardAnimates()) {
    AnimatedStepBack();
  } else if (game.PriorMove()) {
    RefreshAfterMoving();
  }
}

// The board draws the move while the game has already stepped; its
// "animation done" brings the score sheet and the engine along.
void CLibView::AnimatedStepForward() {
  // The board gets its message before the game steps, so it starts from the position before the
  // move.
  SendNamedMessage(m_board, kMsgAnimateNextMove);
  // When the game did not step, the window posts itself the number of the move that is still
  // current.
  if (!m_document.NextMove()) CUpdateMoveNdxMessage::Post(this, m_document.Game().CurrentNumber());
}

void CLibView::AnimatedStepBack() {
  // As in the forward step, the board is told first and the game steps afterwards.
  SendNamedMessage(m_board, kMsgAnimatePriorMove);
  m_document.Game().PriorMove();
}

// --- Solitaire ---

void CLibView::SolitaireReplyCheck() {
  // Called after the user's step: if it is now the system's turn, its move is made at once in the
  // game but shown only by the next timer tick. This needs solitaire and its automatic reply
  // switched on.
  if (!m_document.Solitaire() || !m_document.Preferences().m_solitaireAutoPlay) return;
  const CPosition* position = m_document.Game().CurrentPosition();
  if (!position) return;
  // The system plays the side at the top of the board: Black normally, White when the board is
  // reversed.
  const EColour systemSide = m_document.IsReversed() ? EColour::kWhite : EColour::kBlack;
  if (position->m_sideToMove != systemSide) return;
  if (m_document.NextMove()) {
    // The two flags tell AutoPlayTick what to do: m_stepWithoutMove makes it refresh without
    // stepping again, as the game has moved already, and m_singleStepReply makes it stop the timer
    // after this one tick.
    m_singleStepReply = true;
    m_stepWithoutMove = true;
    StartAutoPlayTimer();
  }
}

// Brings the game to a point where the user is to move. With the usual board and Black to move,
// one step plays Black's reply. With White to move, two steps play a move of each side, unless the
// reply had been suspended. On a reversed board one step is made if White is to move.
void CLibView::SolitaireAutoReplyStart() {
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
    RefreshAfterMoving();
  } else if (whiteToMove) {
    m_document.NextMove();
    RefreshAfterMoving();
  }
  // Remembered so that the next auto-play command in solitaire suspends the replies instead of
  // starting them.
  m_solitaireAutoReplyActive = true;
}

// --- Auto-play ---

int CLibView::AutoPlayIntervalFor(int delaySeconds) {
  // Turns seconds into milliseconds within the limits: 0 gives 10, 5 gives 5000, and 99 as well as
  // 100 give 99000. The upper limit is tested before the multiplication, so a huge delay cannot
  // overflow.
  if (delaySeconds <= 0) return kShortestIntervalMs;
  if (delaySeconds > kMaxIntervalMs / 1000) return kMaxIntervalMs;
  return delaySeconds * 1000;
}

int CLibView::AutoPlayInterval() const { return AutoPlayIntervalFor(m_services.ReplayDelay()); }

void CLibView::AutoPlay() {
  CPreferences& preferences = m_document.Preferences();
  // In solitaire the command switches the automatic replies off and on, and never starts
  // continuous replay.
  if (m_document.Solitaire()) {
    if (m_solitaireAutoReplyActive) {
      m_solitaireAutoReplyActive = false;
      if (preferences.m_solitaireAutoPlay) {
        // The preference is switched off for now, and the flag remembers that it has to come back.
        preferences.m_solitaireAutoPlay = false;
        m_autoReplySuspended = true;
      }
    } else {
      // The preference must be back before SolitaireAutoReplyStart tests it. The suspended flag is
      // cleared only after that call, which reads it to avoid playing two extra moves when White
      // is to move.
      if (m_autoReplySuspended) preferences.m_solitaireAutoPlay = true;
      SolitaireAutoReplyStart();
      m_autoReplySuspended = false;
    }
    return;
  }
  if (m_autoPlayTimer.isActive()) {
    StopAutoPlayTimer(true);
    return;
  }
  ClearTyped();
  SetPane(kStatusPaneMessage, QString());
  // The first step is made at once, so the user does not wait a whole interval to see something
  // happen.
  if (m_document.Game().ExpectedNextMove()) NextMoveStep();
  StartAutoPlayTimer();
}

void CLibView::StartAutoPlayTimer() {
  // A window that is closing must not start a timer again.
  if (m_closing) return;
  m_autoPlayTimer.start(AutoPlayInterval(), this);
  // The board takes no moves from the user while the timer runs; StopAutoPlayTimer gives the input
  // back.
  m_board->SetInputDisabled(true);
  if (!m_autoPlayTimer.isActive()) ShowInformation(Text(kStrTooManyTimers));
}

// The argument tells whether a move still being drawn is cut short. The user's stop does that,
// while the stops within a tick let the animation finish.
void CLibView::StopAutoPlayTimer(bool cutAnimation) {
  m_autoPlayTimer.stop();
  m_solitaireReplyDue = false;
  m_board->SetInputDisabled(false);
  if (cutAnimation) m_board->StopAnimation();
}

void CLibView::AutoPlayTick() {
  // The timer may fire while the last move is still being drawn. That tick is dropped, so steps
  // never overlap an animation.
  if (m_animationActive) return;
  if (m_solitaireReplyDue) {
    // A reply that is due is a single step: the timer stops first, then the move is made if there
    // is one.
    StopAutoPlayTimer(false);
    if (m_document.Game().ExpectedNextMove()) NextMoveStep();
    return;
  }
  if (m_document.Game().ExpectedNextMove()) {
    // After SolitaireReplyCheck both flags are set: the timer stops here and the branch below only
    // shows the move already made. In plain auto-play neither is set, so the timer runs on and
    // each tick takes a step.
    if (m_singleStepReply) StopAutoPlayTimer(false);
    if (m_stepWithoutMove) {
      m_stepWithoutMove = false;
      RefreshAfterMoving();
    } else {
      NextMoveStep();
    }
    return;
  }
  // No move is left, so the replay ends and the board accepts input again.
  StopAutoPlayTimer(false);
  m_singleStepReply = false;
  // A solitaire reply that ended the game is still shown.
  if (m_stepWithoutMove) {
    m_stepWithoutMove = false;
    RefreshAfterMoving();
  }
}

void CLibView::timerEvent(QTimerEvent* e) {
  // Timers other than the auto-play timer belong to the base class.
  if (e->timerId() != m_autoPlayTimer.timerId()) {
    QWidget::timerEvent(e);
    return;
  }
  AutoPlayTick();
}

// --- Typed moves ---

void CLibView::ClearTyped() {
  // The text as typed and its form in standard letters are emptied together, as they must always
  // match character by character.
  m_typedText.clear();
  m_typedMove.clear();
  SetPane(kStatusPaneTyped, QString());
}

void CLibView::TypeCharacter(QChar c) {
  // Further characters are ignored at the limit, without a message.
  if (m_typedText.size() >= kMaxTypedCharacters) return;
  const char latin = c.toLatin1();
  // toLatin1 gives 0 for a character outside Latin-1, which cannot be part of a move here.
  if (latin == 0) return;
  CNotation notation;
  CNotationStore::Load(m_settings, notation);
  m_typedText.append(c);
  // The pane shows the user's own piece letters, while the second string holds the standard ones
  // that the move parser reads. Each typed character adds one to both.
  m_typedMove.push_back(notation.StandardLetter(latin));
  SetPane(kStatusPaneTyped, m_typedText);
  SetPane(kStatusPaneMessage, QString());
}

void CLibView::EnterTypedMove() {
  const CPosition* position = m_document.Game().CurrentPosition();
  // This result stands when there is no position or the text is not a move, so both cases end in
  // the message below.
  EMoveResult code = EMoveResult::kSanFormatError;
  CResolvedMove resolved;
  if (position) {
    size_t length = 0;
    // Classifying finds the kind of move and the length of its token; resolving then looks for
    // that move in the current position. For Nf3+! the token is Nf3, and the rest holds only
    // permitted marks. With Nf3x the x is left over and the entry is refused.
    const int kind = ClassifyMoveToken(m_typedMove, length);
    // The token must be all that was typed, but for check and glyph marks.
    const bool whole = m_typedMove.find_first_not_of("+#!?", length) == std::string::npos;
    if (whole && kind >= kMoveKindPawnMove && kind <= kMoveKindKingSideCastling) {
      const std::string_view token = std::string_view(m_typedMove).substr(0, length);
      code = ResolveMoveOfKind(kind, position->m_sideToMove, position->m_board, token, resolved,
                               position->m_castling);
    }
  }
  // Copied for the error message; the original is emptied before this method returns.
  const QString typed = m_typedText;
  if (code == EMoveResult::kOk) {
    ClearTyped();
    // A typed promotion piece is the user's choice already.
    const EPiece promotion = IsPiece(resolved.m_promotion) ? resolved.m_promotion : EPiece::kEmpty;
    m_document.EnterMove(resolved.m_from, resolved.m_to, true, promotion);
    // The sheet is laid out again before it scrolls, since the entered move may be new to it.
    SendNamedMessage(m_score, kMsgUpdateNotation);
    CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
    update(SideToMoveRect());
  } else {
    CMoveGen messages;
    SetPane(kStatusPaneMessage, typed + QStringLiteral(" : ") + QString::fromStdString(messages.Message(code)));
  }
  // Accepted or not, the entry starts afresh, so a refused move has to be typed again in full.
  m_typedText.clear();
  m_typedMove.clear();
  SetPane(kStatusPaneTyped, QString());
}

// --- Keys ---

bool CLibView::HandleKey(QKeyEvent* e) {
  const bool control = e->modifiers() & Qt::ControlModifier;
  switch (e->key()) {
    case Qt::Key_PageUp:
      m_score->ScrollPages(-1);
      return true;
    case Qt::Key_PageDown:
      m_score->ScrollPages(1);
      return true;
    case Qt::Key_Home:
      if (!control) return false;
      m_score->ScrollToTop();
      return true;
    case Qt::Key_End:
      if (!control) return false;
      m_score->ScrollToBottom();
      return true;
    case Qt::Key_Up:
      if (control) {
        // Runs through the enabling rules, so the key cannot do what the command may not.
        RunIfEnabled(cmd::kPriorVariation);
      } else {
        m_score->ScrollLines(-1);
      }
      return true;
    case Qt::Key_Down:
      if (control) {
        RunIfEnabled(cmd::kNextVariation);
      } else {
        m_score->ScrollLines(1);
      }
      return true;
    case Qt::Key_Left:
      if (control) return false;
      PriorMove();
      return true;
    case Qt::Key_Right:
      if (control) return false;
      NextMoveStep();
      return true;
    case Qt::Key_Backspace:
      // The test protects both strings: they have the same length, so each may lose its last
      // character when one is not empty.
      if (!m_typedText.isEmpty()) {
        m_typedText.chop(1);
        m_typedMove.pop_back();
      }
      SetPane(kStatusPaneTyped, m_typedText);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EnterTypedMove();
      return true;
    case Qt::Key_Escape:
      ClearTyped();
      SetPane(kStatusPaneMessage, QString());
      return true;
    default:
      break;
  }
  // A letter with Ctrl or Alt is a shortcut and goes on to the base class.
  if (control || (e->modifiers() & Qt::AltModifier)) return false;
  const QString text = e->text();
  // Keys without text and unprintable characters are no part of a move.
  if (text.size() != 1 || !text[0].isPrint()) return false;
  TypeCharacter(text[0]);
  return true;
}

void CLibView::keyPressEvent(QKeyEvent* e) {
  // Keys and typing wait while the game replays by itself.
  if (m_autoPlayTimer.isActive() || m_animationActive) {
    // Accepted though unused, so the key does not reach the parent widget either.
    e->accept();
    return;
  }
  if (HandleKey(e)) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace tarvolen
