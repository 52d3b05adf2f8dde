/*
 * Keeps two tables with one entry per board size, a step and a delay, which start at their
 * defaults and pass to and from the settings as a pair.
 */
#include "settings/animationsettings.h"

#include <algorithm>

namespace tarvolen {

CAnimationSettings::CAnimationSettings() {
  m_stepSize.fill(kDefaultStepSize);
  m_frameDelay.fill(kDefaultFrameDelay);
}

void CAnimationSettings::Load(const CSettings& settings) { settings.ReadAnimation(m_stepSize, m_frameDelay); }

void CAnimationSettings::Save(CSettings& settings) const { settings.WriteAnimation(m_stepSize, m_frameDelay); }

int CAnimationSettings::StepSize(int sizeIndex) const {
  return ValidSize(sizeIndex) ? m_stepSize[sizeIndex] : kDefaultStepSize;
}

int CAnimationSettings::FrameDelay(int sizeIndex) const {
  return ValidSize(sizeIndex) ? m_frameDelay[sizeIndex] : kDefaultFrameDelay;
}

// An unknown size changes nothing. The two values are limited separately: a step of 50 is stored
// as 30, a step of 0 as 1.
void CAnimationSettings::Set(int sizeIndex, int stepSize, int frameDelay) {
  if (!ValidSize(sizeIndex)) return;
  m_stepSize[sizeIndex] = std::clamp(stepSize, kMinStepSize, kMaxStepSize);
  m_frameDelay[sizeIndex] = std::clamp(frameDelay, kMinFrameDelay, kMaxFrameDelay);
}

}  // namespace tarvolen
