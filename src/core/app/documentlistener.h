#pragma once

#include <string>

namespace tarvolen {

// Names of the window messages a game document asks its windows to act on.
// The game window registers these names and turns each listener call below
// into the message of the same name.
inline constexpr const char kMsgDrawPosition[] = "Tarvolen DRAW POSITION";
inline constexpr const char kMsgAnimateNextMove[] = "Tarvolen ANIMATE NEXT MOVE";
inline constexpr const char kMsgPostEngine[] = "Tarvolen POST ENGINE";
inline constexpr const char kMsgSolitaireNextMove[] = "Tarvolen SOLITAIRE NEXT MOVE";
inline constexpr const char kMsgUpdateStatusBarPane[] = "Tarvolen UPDATE STATUSBAR PANE";

// How a document tells its windows what to redraw. The document never draws;
// it calls these in the order in which the windows must act. A document
// without a listener simply changes its game.
class CDocumentListener {
 public:
  virtual ~CDocumentListener() = default;

  // "Tarvolen DRAW POSITION" to the board: redraw the current position.
  virtual void DrawPosition() = 0;
  // "Tarvolen ANIMATE NEXT MOVE" to the board: animate the current node's
  // next move and step onto it.
  virtual void AnimateNextMove() = 0;
  // "Tarvolen POST ENGINE" to the game window: a running analysis gets the
  // current position.
  virtual void PostEngine() = 0;
  // "Tarvolen SOLITAIRE NEXT MOVE" to the game window: the guess was right,
  // step to the expected move.
  virtual void SolitaireNextMove() = 0;
  // The game window starts its auto-play timer so that the solitaire reply
  // is played.
  virtual void StartAutoPlay() = 0;
  // "Tarvolen UPDATE STATUSBAR PANE" to the main window.
  virtual void UpdateStatusBarPane(int pane, const std::string& text) = 0;
  // The document's window title changed.
  virtual void TitleChanged(const std::string& title) = 0;
};

}  // namespace tarvolen
