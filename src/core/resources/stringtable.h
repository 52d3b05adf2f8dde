#pragma once

#include <string>

namespace tarvolen {

// The program's numbered texts: every message a user sees has a number, and
// both the core and the windows look texts up by it. The texts of each
// subsystem live in their own include file (strings_*.inc), one line per text:
//   TARVOLEN_STRING(number, "text")
// Returns an empty text for a number that has none.
const std::string& StringText(int id);

// True when the number has a text.
bool HasStringText(int id);

}  // namespace tarvolen
