#pragma once

namespace tarvolen {

// Where long library jobs report their progress (0..100): the progress bar
// of the reading or find dialog, or nothing. Called from the worker thread.
class CProgressBar {
 public:
  virtual ~CProgressBar() = default;
  virtual void SetPosition(int position) = 0;
};

}  // namespace tarvolen
