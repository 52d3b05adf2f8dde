/*
 * Holds one game document in an MDI window, which owns the document and its prompter and creates
 * the view. Closing goes through QueryClose first, then tells the document and the application
 * before Qt closes the window.
 */
#include "app/childframe.h"

#include <QCloseEvent>

#include "app/displaytext.h"
#include "app/gameviewfactory.h"
#include "app/guiprompter.h"
#include "app/libapp.h"
#include "app/libdoc.h"
#include "app/messagebox.h"

namespace tarvolen {

CChildFrame::CChildFrame(std::unique_ptr<CLibDoc> document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document)), m_prompter(std::make_unique<CGuiPrompter>(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  m_document->SetPrompter(m_prompter.get());
  setWidget(CreateGameView(*m_document, this));
  SyncTitle();
}

CChildFrame::~CChildFrame() {
  // The view goes first: it may still talk to the document while it dies.
  delete widget();
  // The document is a member and outlives this body, so both pointers are cleared to keep it from
  // calling a listener or prompter that is gone.
  m_document->SetListener(nullptr);
  m_document->SetPrompter(nullptr);
}

void CChildFrame::SyncTitle() {
  QString title = DisplayText(m_document->Title());
  if (m_document->IsModified()) title += QLatin1Char('*');
  if (windowTitle() != title) setWindowTitle(title);
}

// Returns true if the window may close. Yes counts only when the save reports kSaveDone, so a
// failed or abandoned save keeps the window open.
bool CChildFrame::QueryClose() {
  if (!m_document->IsModified()) return true;
  const QString text = QStringLiteral("Save changes to %1?").arg(DisplayText(m_document->Title()));
  switch (CMessageBox::YesNoCancel(this, text)) {
    case CMessageBox::kYes: {
      std::string error;
      const int result = m_document->DoFileSave(&error);
      if (result == CLibDoc::kSaveFailed && !error.empty()) CMessageBox::Information(this, DisplayText(error));
      return result == CLibDoc::kSaveDone;
    }
    case CMessageBox::kNo:
      return true;
    default:
      return false;
  }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  // Close All has asked already; each game is asked once.
  if (!m_closeAsked && !QueryClose()) {
    event->ignore();
    return;
  }
  // Set before the close goes on, so another close event does not ask again.
  m_closeAsked = true;
  m_document->OnCloseDocument();
  if (CLibApp* app = App()) app->RecentFilesChanged();
  QMdiSubWindow::closeEvent(event);
}

}  // namespace tarvolen
