#pragma once

#include <QString>

namespace tarvolen {

// What the replay controller asks of the game window it steps: redraws
// and the status bar, which belong to the window.
class CReplayHost {
 public:
  // The status bar's panes.
  static constexpr int kStatusPaneMessage = 0;
  static constexpr int kStatusPaneTyped = 1;
  static constexpr int kStatusPaneMode = 2;

  virtual ~CReplayHost() = default;

  // The game stepped: board, score sheet, side-to-move mark and engine follow.
  virtual void RefreshAfterMoving() = 0;
  // A typed move was added to the game: the score sheet is laid out again.
  virtual void RefreshAfterTypedMove() = 0;
  virtual void SetPane(int pane, const QString& text) = 0;
  virtual void ShowInformation(const QString& text) = 0;
};

}  // namespace tarvolen
