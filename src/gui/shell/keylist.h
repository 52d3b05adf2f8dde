#pragma once

#include <QString>

namespace tarvolen {

// The keys of every command, made from the command table so that the help
// page never drifts from the program: a table of the commands with their
// accelerators, then the commands reached through the menus with the
// underlined letter of their menu item.
QString KeyListHtml();

}  // namespace tarvolen
