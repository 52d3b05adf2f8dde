#pragma once

#include <QMdiSubWindow>

#include <memory>

namespace tarvolen {

class CAppServices;
class CGameHeader;
class CGuiPrompter;
class CLibDoc;
class CLibrarySaveJob;

// The frame of one game window inside the main window's MDI area. It owns
// the game's document and hosts the game view. Closing a modified game asks
// whether to save it; Cancel keeps the window open.
class CChildFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  // Takes the document; the view is created at once, with the objects the
  // windows share.
  CChildFrame(std::unique_ptr<CLibDoc> document, CAppServices& services, QWidget* parent = nullptr);
  ~CChildFrame() override;

  CLibDoc& Document() { return *m_document; }
  QWidget* View() const { return widget(); }

  // Asks about unsaved changes: true when the window may close.
  bool QueryClose();
  // File > Save and File > Save As: true when the game was written. A
  // failure has been shown to the user once.
  bool Save();
  bool SaveAs();
  // Save is offered while the game has unsaved changes or no file yet.
  bool CanSave() const;
  // File > Save Into Library... adds the game to a library the user picks
  // (the one it came from is offered); File > Replace In Library writes it
  // back in place of the game it was read as. True when the library was
  // written; a refusal or failure has been shown to the user.
  bool SaveIntoLibrary();
  bool ReplaceInLibrary();
  bool CanReplaceInLibrary() const;
  // Shows the document's title (with a mark while it is modified); the
  // view asks for it whenever either may have changed.
  void SyncTitle();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReleaseCommandKeys();
  bool AfterSave(int result);
  bool RunLibrarySave(CLibrarySaveJob& job, const CGameHeader& written);

  std::unique_ptr<CLibDoc> m_document;
  std::unique_ptr<CGuiPrompter> m_prompter;
  bool m_closeAsked = false;
};

}  // namespace tarvolen
