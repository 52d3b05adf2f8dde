#pragma once

#include <optional>

namespace tarvolen {

// The state of the three lock keys, as the keyboard's indicators show it.
struct CLockKeys {
  bool caps = false;
  bool num = false;
  bool scroll = false;

  // Read from the window system; none where it cannot tell (no X display,
  // the offscreen platform).
  static std::optional<CLockKeys> Read();
};

}  // namespace tarvolen
