#pragma once

#include <span>

namespace tarvolen {

// A command's menu text ("&" marks the mnemonic; "\t" is followed by the
// accelerator as the menu shows it) and its further accelerators.
struct CCommandInfo {
  int id;
  const char* menuText;
  const char* extraKeys;  // e.g. "Alt+Backspace", or nullptr
};

// Every command with a menu text, in no particular order.
std::span<const CCommandInfo> CommandTable();

// The entry of one command, nullptr for an unknown number.
const CCommandInfo* CommandInfo(int id);

}  // namespace tarvolen
