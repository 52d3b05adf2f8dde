#include "shell/childframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "app/libdoc.h"
#include "ground/commandregistry.h"
#include "ground/commandtable.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "shell/gameviewfactory.h"
#include "shell/guiprompter.h"
#include "shell/libapp.h"
#include "library/gamelist.h"
#include "library/libraryopen.h"
#include "library/librarysavedlg.h"
#include "libraryedit/librarysavejob.h"
#include "pgn/gameheader.h"
#include "shell/mainframe.h"

namespace tarvolen {

namespace {

bool IsCommandKey(const QKeySequence& key) {
  for (const CCommandInfo& info : CommandTable()) {
    if (CCommandRegistry::Accelerators(info.menuText, info.extraKeys).contains(key)) return true;
  }
  return false;
}

}  // namespace

CChildFrame::CChildFrame(std::unique_ptr<CLibDoc> document, CAppServices& services, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document)), m_prompter(std::make_unique<CGuiPrompter>(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  ReleaseCommandKeys();
  m_document->SetPrompter(m_prompter.get());
  setWidget(CreateGameView(*m_document, services, *this));
  SyncTitle();
}

CChildFrame::~CChildFrame() {
  // The view goes first: it may still talk to the document while it dies.
  delete widget();
  m_document->SetListener(nullptr);
  m_document->SetPrompter(nullptr);
}

// The window menu of a game window brings keys of its own (Close takes
// Ctrl+W on this platform, which is Switch Engine here). A key that a
// command of the program uses is left to that command.
void CChildFrame::ReleaseCommandKeys() {
  QMenu* menu = systemMenu();
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    QList<QKeySequence> kept;
    for (const QKeySequence& key : action->shortcuts()) {
      if (!IsCommandKey(key)) kept.append(key);
    }
    action->setShortcuts(kept);
  }
}

void CChildFrame::SyncTitle() {
  QString title = DisplayText(m_document->Title());
  if (m_document->IsModified()) title += QLatin1Char('*');
  if (windowTitle() != title) setWindowTitle(title);
}

bool CChildFrame::QueryClose() {
  if (!m_document->IsModified()) return true;
  const QString text = QStringLiteral("Save changes to %1?").arg(DisplayText(m_document->Title()));
  switch (CMessageBox::YesNoCancel(this, text)) {
    case CMessageBox::kYes:
      return Save();
    case CMessageBox::kNo:
      return true;
    default:
      return false;
  }
}

// The document tells the user why a save failed; nothing more is shown here.
bool CChildFrame::Save() { return AfterSave(m_document->DoFileSave()); }

bool CChildFrame::SaveAs() { return AfterSave(m_document->DoFileSaveAs()); }

// A new name joins the recent files; the title loses its changed mark.
bool CChildFrame::AfterSave(int result) {
  SyncTitle();
  if (result != CLibDoc::kSaveDone) return false;
  if (CLibApp* app = App()) app->RecentFilesChanged();
  return true;
}

bool CChildFrame::CanReplaceInLibrary() const { return m_document->CanReplaceInLibrary(); }

bool CChildFrame::SaveIntoLibrary() {
  const std::string suggested = m_document->CanReplaceInLibrary() ? m_document->SourcePath() : m_document->PathName();
  const std::string path = m_prompter->AskLibraryPath(suggested);
  if (path.empty()) return false;
  CGameHeader written;
  const std::string text = m_document->LibraryText(written);
  const std::string extension = App() ? App()->Settings().HeaderExtension() : std::string("pxh");
  CLibrarySaveJob job(CLibrarySaveJob::kAppend, path, CLibraryOpen::IndexPathFor(path, extension), text);
  // Its own library must still be as it was read.
  if (path == m_document->SourcePath()) job.SetExpectedState(m_document->SourceState());
  return RunLibrarySave(job, written);
}

bool CChildFrame::ReplaceInLibrary() {
  if (!m_document->CanReplaceInLibrary()) return false;
  const std::string& path = m_document->SourcePath();
  CGameHeader written;
  const std::string text = m_document->LibraryText(written);
  const std::string extension = App() ? App()->Settings().HeaderExtension() : std::string("pxh");
  CLibrarySaveJob job(CLibrarySaveJob::kReplace, path, CLibraryOpen::IndexPathFor(path, extension), text);
  job.SetExpectedState(m_document->SourceState());
  job.SetGameOffset(static_cast<int64_t>(m_document->Header().StartOffset()));
  return RunLibrarySave(job, written);
}

bool CChildFrame::RunLibrarySave(CLibrarySaveJob& job, const CGameHeader& written) {
  CLibrarySaveDlg dialog(job, PathText(job.LibraryPath()), this);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (dialog.Result() != CLibrarySaveJob::kDone) {
    CMessageBox::Information(this, DisplayText(job.Message()));
    return false;
  }
  const std::string& library = job.LibraryPath();
  // The other games of that library moved: the windows and the list that
  // know them follow.
  if (CLibApp* app = App()) {
    CGameList* list = app->CurrentList();
    if (list && list->Path() == library) {
      job.ApplyToList(*list);
      CLibraryOpen::MarkLibrary(*list);
      if (list->HasDisplayOrder()) list->BuildDisplayOrder();
    }
    if (CMainFrame* frame = app->MainFrame()) {
      for (CChildFrame* child : frame->ChildFrames()) {
        if (child != this)
          child->Document().LibraryRewritten(library, job.OldState(), job.NewState(), job.Splice().m_end, job.Splice().Shift());
      }
    }
  }
  m_document->SavedIntoLibrary(library, job.GameOffset(), job.NewState(), written, job.NewList().Count() > 1);
  SyncTitle();
  if (CLibApp* app = App()) app->RecentFilesChanged();
  return true;
}

bool CChildFrame::CanSave() const { return m_document->IsModified() || m_document->PathName().empty(); }

void CChildFrame::closeEvent(QCloseEvent* event) {
  // Close All has asked already; each game is asked once.
  if (!m_closeAsked && !QueryClose()) {
    event->ignore();
    return;
  }
  m_closeAsked = true;
  m_document->OnCloseDocument();
  if (CLibApp* app = App()) app->RecentFilesChanged();
  QMdiSubWindow::closeEvent(event);
}

}  // namespace tarvolen
