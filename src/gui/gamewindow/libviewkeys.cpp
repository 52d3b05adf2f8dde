// The game window's keys, and its redraws after the game stepped; the
// steps themselves are the replay controller's.
#include <QKeyEvent>

#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "gamewindow/replaycontroller.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/movview.h"

namespace tarvolen {

bool CLibView::AnimationSetting() const { return m_services.AnimationOn(); }

// The board window animates the steps.
bool CLibView::BoardAnimates() const { return m_board != nullptr; }

// --- After moving ---

void CLibView::RefreshAfterMoving() {
  SyncFrameTitle();
  // Empties the message pane, so a caller with something to tell must set its text after this
  // refresh.
  SetPane(kStatusPaneMessage, QString());
  SendNamedMessage(m_board, kMsgDrawPosition);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  update(SideToMoveRect());
  SendNamedMessage(this, kMsgPostEngine);
  // The replay controller hears of the step last, when title, board and sheet already show it.
  m_replay->AfterMoving();
}

// After an edit the sheet is laid out again before it scrolls.
void CLibView::RedrawAfterEdit() {
  SendNamedMessage(m_score, kMsgUpdateNotation);
  RefreshAfterMoving();
}

// Lays the sheet out again first, as the typed move may be new to it, and then scrolls. The
// message pane is left alone and no draw message goes to the board from here.
void CLibView::RefreshAfterTypedMove() {
  SendNamedMessage(m_score, kMsgUpdateNotation);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  update(SideToMoveRect());
}

// --- Replay state the tests and the frame read ---

const QString& CLibView::TypedText() const { return m_replay->TypedText(); }
// These questions are passed on to the replay controller, which holds the state; the window keeps
// no second copy.
bool CLibView::AutoPlayRunning() const { return m_replay->Running(); }
bool CLibView::AnimationActive() const { return m_replay->AnimationActive(); }
int CLibView::AutoPlayInterval() const { return m_replay->Interval(); }
int CLibView::AutoPlayIntervalFor(int delaySeconds) { return CReplayController::IntervalFor(delaySeconds); }

// --- Keys ---

bool CLibView::HandleKey(QKeyEvent* e) {
  // Returns true when the key was used. False lets keyPressEvent hand it to QWidget, as for Home
  // and End without Ctrl or Left and Right with it.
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
        // Goes through the command rules, so the key does nothing where the menu command would be
        // disabled.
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
      m_replay->PriorMove();
      return true;
    case Qt::Key_Right:
      if (control) return false;
      m_replay->NextMoveStep();
      return true;
    case Qt::Key_Backspace:
      m_replay->Backspace();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      m_replay->EnterTypedMove();
      return true;
    case Qt::Key_Escape:
      m_replay->ClearTyped();
      // Escape also takes away a message such as the one about a move that could not be read.
      SetPane(kStatusPaneMessage, QString());
      return true;
    default:
      break;
  }
  // Shortcuts with Ctrl or Alt must not end up as letters of a typed move.
  if (control || (e->modifiers() & Qt::AltModifier)) return false;
  const QString text = e->text();
  // Only a key that yields exactly one printable character can add to a typed move.
  if (text.size() != 1 || !text[0].isPrint()) return false;
  m_replay->TypeCharacter(text[0]);
  return true;
}

void CLibView::keyPressEvent(QKeyEvent* e) {
  // While the controller holds the input, keys are swallowed. Accepting them keeps them from
  // travelling on to the parent widget.
  if (m_replay->HoldsInput()) {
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
