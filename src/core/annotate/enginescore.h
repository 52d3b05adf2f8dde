#pragma once

#include <string>

namespace tarvolen {

// An engine's evaluation: centipawns, or moves to mate (negative when the
// side it is seen from gets mated; "#0" stands on a mated board).
struct CEngineScore {
  bool m_mate = false;
  long m_value = 0;

  bool operator==(const CEngineScore&) const = default;

  // The same evaluation seen from the other side.
  CEngineScore Negated() const { return {m_mate, -m_value}; }
  // As comments write it: pawns with two decimals ("0.35", "-1.20") or
  // "#N" / "#-N".
  std::string EvalText() const;
  // Centipawns clipped to +-kClip, a mate counting as the clip; so a move
  // that keeps a won game won loses nothing.
  long Clipped() const;

  static constexpr long kClip = 1000;
};

}  // namespace tarvolen
