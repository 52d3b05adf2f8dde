#pragma once

#include <QCursor>

namespace tarvolen {

// The pointer shown while a piece is dragged: a black or a white hand, as
// the colour settings choose, drawn from the pointing-hand symbols of a
// free font. Without the font the system's closed hand stands in.
class CDragCursor {
 public:
  static QCursor Make(bool blackHand, qreal devicePixelRatio = 1.0);
};

}  // namespace tarvolen
