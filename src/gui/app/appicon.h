#pragma once

#include <QIcon>

namespace tarvolen {

// The program's icon, drawn by us: a knight's silhouette from the chess
// glyphs of a free font on a board square.
QIcon AppIcon();

// The icon of a tool bar command: from the desktop's icon theme (Tango, or
// Adwaita, both freely licensed), else a small glyph drawn by us.
QIcon CommandIcon(int command);

}  // namespace tarvolen
