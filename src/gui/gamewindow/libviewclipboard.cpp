// Copying the game or the position to the clipboard, and pasting a game or
// a position into an empty game.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <new>

#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "diagram/diagramtext.h"
#include "game/gamerecord.h"
#include "gamewindow/gameclipboard.h"
#include "gamewindow/gamewindowstrings.h"
#include "gamewindow/libview.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "pgn/pgnerror.h"
#include "score/movview.h"

namespace tarvolen {
namespace {

// Turns the game's bytes into display text and puts it on the clipboard. Running out of memory on
// the way gives false, which the copy commands report to the user.
bool PutText(const std::string& bytes) {
  try {
    QGuiApplication::clipboard()->setText(DisplayText(bytes));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool CLibView::ClipboardHasText() const {
  // The clipboard may have no data object at all, so the pointer is tested before it is used.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

void CLibView::CopyGameAsPgn() {
  if (!PutText(CGameClipboard::GameAsPgn(m_document))) ShowInformation(TableText(kStrClipboardFailed));
}

void CLibView::CopyGameAsText() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string text = CGameClipboard::GameAsText(m_document, m_settings);
  QApplication::restoreOverrideCursor();
  if (!PutText(text)) ShowInformation(TableText(kStrClipboardFailed));
}

// The board window makes the picture itself; the text copies go through CGameClipboard instead.
void CLibView::CopyPositionAsBitmap() { SendNamedMessage(m_board, kMsgCopyBoard); }

void CLibView::CopyPositionAsDiagram() {
  if (!PutText(CGameClipboard::PositionAsDiagram(m_document, m_settings))) {
    ShowInformation(TableText(kStrClipboardFailed));
  }
}

void CLibView::CopyPositionAsFen() {
  if (!PutText(CGameClipboard::PositionAsFen(m_document))) ShowInformation(TableText(kStrClipboardFailed));
}

void CLibView::Paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  const CGameClipboard::PasteResult result = CGameClipboard::Paste(m_document, data->text());
  // A message without a position ends the paste here. With a position the message is shown and the
  // window is still redrawn below.
  if (!result.message.empty()) {
    ShowInformation(QString::fromStdString(result.message));
    if (!result.fen) return;
  }
  SendNamedMessage(m_score, kMsgUpdateNotation);
  // A pasted position, or a preference for the last move, keeps the game where the paste left it
  // and scrolls the sheet to its end. Otherwise the game is rewound before the board is drawn, so
  // that board and sheet both show the start.
  if (result.fen || m_document.Preferences().m_showLastMove) {
    SendNamedMessage(m_board, kMsgDrawPosition);
    SendNamedMessage(m_score, kMsgScrollLast);
  } else {
    m_document.Game().GoToStart();
    SendNamedMessage(m_board, kMsgDrawPosition);
    SendNamedMessage(m_score, kMsgScrollFirst);
  }
  // A game that could not be read whole says where it stopped.
  if (const CPgnError* error = m_document.FirstError()) {
    SetPane(kStatusPaneMessage, DisplayText("PGN error at " + error->m_moveNumber + " " + error->m_textInError +
                                               " : " + error->m_reason));
  }
  update();
}

}  // namespace tarvolen
