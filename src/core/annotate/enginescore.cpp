/*
 * Turns an engine score into comment text and a bounded number; the sign is printed apart from the
 * magnitude, so -5 gives "-0.05" although -5 / 100 is 0.
 */
#include "annotate/enginescore.h"

#include <cstdio>
#include <cstdlib>

namespace tarvolen {

std::string CEngineScore::EvalText() const {
  if (m_mate) return "#" + std::to_string(m_value);
  char buffer[32];
  const long magnitude = std::labs(m_value);
  std::snprintf(buffer, sizeof buffer, "%s%ld.%02ld", m_value < 0 ? "-" : "", magnitude / 100, magnitude % 100);
  return buffer;
}

long CEngineScore::Clipped() const {
  if (m_mate) return m_value > 0 ? kClip : -kClip;
  if (m_value > kClip) return kClip;
  if (m_value < -kClip) return -kClip;
  return m_value;
}

}  // namespace tarvolen
