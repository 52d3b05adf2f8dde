#pragma once

#include "settings/settings.h"

namespace tarvolen {

// How fast a move is animated on each board size: the pixels the piece
// advances along the longer axis per frame, and the milliseconds before
// each frame. One object serves every board of the application; the
// Adjust Animation dialog changes it while an animation runs, and the next
// frame uses the new values.
class CAnimationSettings {
 public:
  static constexpr int kDefaultStepSize = 5;
  static constexpr int kDefaultFrameDelay = 0;
  static constexpr int kMinStepSize = 1;
  static constexpr int kMaxStepSize = 30;
  static constexpr int kMinFrameDelay = 0;
  static constexpr int kMaxFrameDelay = 30;

  CAnimationSettings();

  // [Animation] of the settings file; what is missing or not above 0 takes
  // its default.
  void Load(const CSettings& settings);
  // Empties [Animation] and writes all fourteen keys.
  void Save(CSettings& settings) const;

  // A size index outside 0..6 gives the defaults.
  int StepSize(int sizeIndex) const;
  int FrameDelay(int sizeIndex) const;
  // Values outside the dialog's ranges are brought into them.
  void Set(int sizeIndex, int stepSize, int frameDelay);

 private:
  static bool ValidSize(int sizeIndex) { return sizeIndex >= 0 && sizeIndex < CSettings::kBoardSizeCount; }

  CSettings::BoardSizeTable m_stepSize;
  CSettings::BoardSizeTable m_frameDelay;
};

}  // namespace tarvolen
