#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

namespace tarvolen {

// The program's icon, drawn by us: a knight's silhouette from the chess
// glyphs of a free font on a board square.
QIcon AppIcon();

// The same picture as a square image of that many pixels, and as an SVG
// document: the desktop's icon files are made from these.
QImage RenderAppIcon(int size);
QByteArray AppIconSvg();

// The icon of a tool bar command: from the desktop's icon theme (Tango, or
// Adwaita, both freely licensed), else a small glyph drawn by us.
QIcon CommandIcon(int command);

}  // namespace tarvolen
