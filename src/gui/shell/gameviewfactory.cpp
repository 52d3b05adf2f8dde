#include "shell/gameviewfactory.h"

#include "gamewindow/libview.h"

namespace tarvolen {

QWidget* CreateGameView(CLibDoc& document, QWidget* parent) { return new CLibView(document, parent); }

QSize GameViewSizeFor(int boardPixels, const QFont& labelFont) { return CLibView::SizeForBoard(boardPixels, labelFont); }

void FitGameViewInto(QWidget* view, const QSize& room) {
  if (auto* gameView = qobject_cast<CLibView*>(view)) gameView->FitBoardInto(room);
}

}  // namespace tarvolen
