// The dialogs the game window opens for its commands and for the messages
// of its children. Each is the single place where its dialog is shown.
#include <QMessageBox>

#include "app/libdoc.h"
#include "gamewindow/libview.h"

namespace tarvolen {

void CLibView::ShowNotAvailable(const QString& what) {
  QMessageBox::information(this, QStringLiteral("Tarvolen"), what + QStringLiteral(" is not available yet."));
}

void CLibView::OpenGameTags() { ShowNotAvailable(QStringLiteral("The Game Tags dialog")); }

// Focus: 0 glyph, 1 commentary, 2 stamp, 3 diagram.
void CLibView::OpenMoveAnnotation(int node, int focus) {
  (void)focus;
  if (!m_document.Game().NodeOfNumber(node)) return;
  ShowNotAvailable(QStringLiteral("The Move Annotation dialog"));
}

// Mode: 0 the start of a variation (or the game start), 1 its end.
void CLibView::OpenCommentary(int node, int mode) {
  (void)node;
  (void)mode;
  ShowNotAvailable(QStringLiteral("The Commentary dialog"));
}

void CLibView::OpenSetupPosition() { ShowNotAvailable(QStringLiteral("The Setup Position dialog")); }

void CLibView::OpenAdornEditor() { ShowNotAvailable(QStringLiteral("The adornment editor")); }

void CLibView::OpenErrorDetails(int node) {
  if (!m_document.ErrorForDetails(node)) return;
  ShowNotAvailable(QStringLiteral("The Error Details dialog"));
}

void CLibView::OpenAdjustAnimation() {
  if (m_animationDialog) {
    m_animationDialog->activateWindow();
    return;
  }
  ShowNotAvailable(QStringLiteral("The Adjust Animation dialog"));
}

}  // namespace tarvolen
