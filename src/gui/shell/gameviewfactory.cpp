/*
 * Creates the game view for a frame, wires its title signal to the frame, and passes sizing
 * requests on to CLibView.
 */
#include "shell/gameviewfactory.h"

#include "gamewindow/libview.h"
#include "shell/childframe.h"

namespace tarvolen {

QWidget* CreateGameView(CLibDoc& document, CAppServices& services, CChildFrame& frame) {
  auto* view = new CLibView(document, services, &frame);
  QObject::connect(view, &CLibView::titleChanged, &frame, &CChildFrame::SyncTitle);
  return view;
}

QSize GameViewSizeFor(int boardPixels, const QFont& labelFont) { return CLibView::SizeForBoard(boardPixels, labelFont); }

void FitGameViewInto(QWidget* view, const QSize& room) {
  // The cast gives null for any other kind of widget, which is then left alone.
  if (auto* gameView = qobject_cast<CLibView*>(view)) gameView->FitBoardInto(room);
}

}  // namespace tarvolen
