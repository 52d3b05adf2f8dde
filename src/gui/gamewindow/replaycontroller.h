#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QString>

#include <string>

namespace tarvolen {

class CAppServices;
class CBoardWnd;
class CLibDoc;
class CReplayHost;

// Moves through a game window's game: single steps (animated on the board
// when animation is on), auto-play on a timer, solitaire replies and moves
// typed on the keyboard. The game is stepped through the document; the
// window redraws when told through its CReplayHost.
class CReplayController : public QObject {
 public:
  static constexpr int kMaxTypedCharacters = 10;

  CReplayController(CLibDoc& document, CAppServices& services, CBoardWnd& board, CReplayHost& host,
                    QObject* parent = nullptr);

  // --- Steps ---
  void NextMoveStep();
  void PriorMove();
  void GoToStart();
  // Steps to the next move at once, or animated when the board animates.
  void AnimateNextMove();
  // Called by the window after every refresh that follows a step.
  void AfterMoving();

  // --- Solitaire ---
  // After a step by the user: the side shown at the top replies by itself.
  void SolitaireReplyCheck();
  void SolitaireAutoReplyStart();
  // A right guess is answered by one move at the next tick.
  void ReplyAtNextTick();

  // --- Auto-play ---
  // Replay > Auto Play: starts or stops the replay (or, in solitaire mode,
  // the automatic replies).
  void ToggleAutoPlay();
  // From the start again, as the replay dialog asks.
  void Restart();
  void Stop(bool cutAnimation);
  // The window closes: nothing starts any more.
  void Close();
  bool Running() const { return m_timer.isActive(); }
  int Interval() const;
  static int IntervalFor(int delaySeconds);

  // --- Animation ---
  bool AnimationOn() const;
  // As the last "Tarvolen ANIMATION REQUESTED" said.
  void SetAnimationAllowed(bool allowed) { m_animationAllowed = allowed; }
  void AnimationStarted() { m_animationActive = true; }
  void AnimationDone() { m_animationActive = false; }
  bool AnimationActive() const { return m_animationActive; }
  // Keys and typing wait while the game replays by itself.
  bool HoldsInput() const { return Running() || m_animationActive; }

  // --- Typed moves ---
  void TypeCharacter(QChar c);
  void Backspace();
  void EnterTypedMove();
  void ClearTyped();
  const QString& TypedText() const { return m_typedText; }

 protected:
  void timerEvent(QTimerEvent* e) override;

 private:
  void AnimatedStepForward();
  void AnimatedStepBack();
  bool AnimatesSteps() const;
  void StartTimer();
  void Tick();

  CLibDoc& m_document;
  CAppServices& m_services;
  CBoardWnd& m_board;
  CReplayHost& m_host;
  QBasicTimer m_timer;
  bool m_closing = false;
  bool m_animationActive = false;
  bool m_animationAllowed = true;
  // Auto-play plays one solitaire reply and stops.
  bool m_singleStepReply = false;
  // The reply was stepped already; the tick only shows it.
  bool m_stepWithoutMove = false;
  bool m_solitaireAutoReplyActive = false;
  bool m_autoReplySuspended = false;
  // A right solitaire guess is owed one reply, played at the next tick.
  bool m_solitaireReplyDue = false;
  QString m_typedText;
  // The typed text in English piece letters.
  std::string m_typedMove;
};

}  // namespace tarvolen
