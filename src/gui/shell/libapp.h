#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "app/openrequest.h"
#include "app/preferences.h"
#include "chess/notation.h"
#include "ground/appservices.h"
#include "ground/commandtarget.h"
#include "library/findcriteria.h"
#include "library/findstats.h"
#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "pgn/ecotable.h"
#include "pgn/nagtable.h"
#include "pgn/ratingsources.h"
#include "settings/animationsettings.h"
#include "settings/fontsettings.h"
#include "settings/recentfilelist.h"
#include "settings/settings.h"

namespace tarvolen {

class CChildFrame;
class CGuiPrompter;
class CLibDoc;
class CMainFrame;

// The application: the objects every window shares, the open dispatch that
// turns a file into game windows, and the commands that need no open game.
// One is created in main(); windows reach it through App(). Tests that need
// the shared objects without windows create one on the stack: the
// constructor only reads the settings file, and InitInstance does the rest
// of the start-up.
class CLibApp : public QObject, public CCommandTarget, public CAppServices {
  Q_OBJECT

 public:
  explicit CLibApp(QObject* parent = nullptr);
  ~CLibApp() override;

  // The start-up: reference tables, main window, command line (arguments
  // without the program name). False when the program must end.
  bool InitInstance(const QStringList& arguments);

  // --- Shared objects ---
  CFindCriteria& FindCriteria() { return m_findCriteria; }
  CFindStats& FindStats() { return m_findStats; }
  COpenRequest& OpenRequest() { return m_openRequest; }
  CRecentFileList& RecentFiles() { return m_recentFiles; }
  // Saves the recent files and tells the main window to refresh its menu.
  void RecentFilesChanged();
  // The list of the last library, find or saved query; null when none.
  CGameList* CurrentList() { return m_currentList.get(); }
  void SetCurrentList(std::unique_ptr<CGameList> list) {
    m_currentList = std::move(list);
    m_positionList = nullptr;
  }
  CMainFrame* MainFrame() const { return m_mainFrame; }
  // Tests hand their own frame; the application does not own it.
  void SetMainFrame(CMainFrame* frame) { m_mainFrame = frame; }

  // --- Open dispatch ---
  // Opens a file by its road: one game window, or the selection list of a
  // library. Returns the document shown, the first one opened, or null.
  CLibDoc* OpenDocumentFile(const QString& path);
  // Opens the games of a list: 1 when the list held exactly one game that
  // the caller must open as a plain document, else 0. opened tells whether
  // any game window was opened.
  int OpenGames(CGameList& list, const QString& title, int caller, bool* opened = nullptr);
  // A new game window from the open request; null when its game cannot be read.
  CLibDoc* NewDocument();
  // A single-game file as an ordinary document (recent files get it).
  CLibDoc* OpenPlainDocument(const QString& path);
  // Files given to a later start of the program: the main window comes to
  // the front and opens them, once no dialog of this program waits for an
  // answer.
  void OpenFilesOfAnotherStart(const QStringList& files);

  // --- Commands of the application ---
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CCommandState& state) override;

  void OnFileNew();
  void OnFileOpen();
  void OnOpenSelectionList();
  void OnOpenNextGameInList();
  void OnFindGames();
  void OnFindPositions();
  QString PositionSearchSource(const CLibDoc& document);
  void OnOpenSavedQuery();
  // Opens a saved query file (the dialog's answer).
  void OpenSavedQuery(const QString& path);
  void OnCloseAll();
  void OnAppAbout();
  void OnRecentFile(int index);

 private:
  void LoadSharedObjects();
  // A document with the shared objects it works with.
  std::unique_ptr<CLibDoc> MakeDocument();
  // Gives the document its game window.
  CLibDoc* ShowDocument(std::unique_ptr<CLibDoc> document);
  // Loads the NAG, ECO and rating-source tables; the messages for the files
  // that were refused.
  QStringList LoadReferenceTables();
  // Opens the selected games of the list, each in its own window.
  bool OpenSelectedGames(CGameList& list);
  void OpenEntry(CGameList& list, int number);
  // The window that shows this file as a plain game (not one game of a
  // library), whatever path names it; null when none.
  CChildFrame* WindowOfFile(const QString& path) const;

  CFindCriteria m_findCriteria;
  CFindStats m_findStats;
  // For a list that a position search made: the ply at which each of its
  // games reached the position, so that it opens there.
  const CGameList* m_positionList = nullptr;
  std::vector<int> m_positionPlies;
  COpenRequest m_openRequest;
  CRecentFileList m_recentFiles;
  std::unique_ptr<CGameList> m_currentList;
  CMainFrame* m_mainFrame = nullptr;
  std::unique_ptr<CMainFrame> m_ownedFrame;
  std::unique_ptr<CGuiPrompter> m_prompter;
};

// The application of this run; null when none was created (some tests).
CLibApp* App();

}  // namespace tarvolen
