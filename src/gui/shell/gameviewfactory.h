#pragma once

#include <QSize>

class QFont;
class QWidget;

namespace tarvolen {

class CAppServices;
class CChildFrame;
class CLibDoc;

// The view a game window shows for its document, inside its frame, which
// follows the view's title.
QWidget* CreateGameView(CLibDoc& document, CAppServices& services, CChildFrame& frame);

// The size a game view needs for a board of that many pixels and its
// labels, with a score sheet beside it.
QSize GameViewSizeFor(int boardPixels, const QFont& labelFont);
// Makes the view's board smaller until it fits in the room.
void FitGameViewInto(QWidget* view, const QSize& room);

}  // namespace tarvolen
