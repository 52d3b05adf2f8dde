#pragma once

class QWidget;

namespace tarvolen {

class CLibDoc;

// The view a game window shows for its document.
QWidget* CreateGameView(CLibDoc& document, QWidget* parent);

}  // namespace tarvolen
