#pragma once

namespace tarvolen {

// How a command looks at this moment: its menu item and tool bar button
// follow it.
struct CCommandState {
  bool enabled = true;
  bool checked = false;
};

// Anything that handles menu commands: the game view, the main frame and the
// application. The frame asks the active game view first, then itself, then
// the application, and the first that knows the command handles it.
class CCommandTarget {
 public:
  virtual ~CCommandTarget() = default;

  // Runs the command; false when this target does not handle it.
  virtual bool OnCommand(int id) = 0;

  // Fills the command's state; false when this target does not handle it.
  virtual bool OnUpdateCommand(int id, CCommandState& state) = 0;
};

}  // namespace tarvolen
