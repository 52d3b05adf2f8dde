#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ground/commandtarget.h"
#include "shell/lockkeys.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace tarvolen {

class CChildFrame;
class CCommandRegistry;
class CHelpWindow;
class CNamedMessageEvent;

// The main window: one MDI area holding a game window per open document, the
// menus (one set while no game is open, one while games are open), the main
// and replay tool bars and the status bar. Commands go to the active game
// view first, then to the frame, then to the application.
class CMainFrame : public QMainWindow, public CCommandTarget {
  Q_OBJECT

 public:
  // Status bar panes; the last three show the lock keys.
  enum EPane { kPaneMessage = 0, kPaneStatus = 1, kPaneSolitaire = 2, kPaneCaps = 3, kPaneNum = 4, kPaneScroll = 5, kPaneCount = 6 };
  static constexpr int kIdleUpdateMs = 250;

  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  QMdiArea* mdiArea() const { return m_mdiArea; }
  CCommandRegistry& Commands() { return *m_commands; }
  // Runs a command as the menu would (false when nobody ran it).
  bool Execute(int id);

  // --- Game windows ---
  void AddChildFrame(CChildFrame* child, bool maximized);
  std::vector<CChildFrame*> ChildFrames() const;
  CChildFrame* ActiveChildFrame() const;
  // Closes every game window, asking for each modified one; false when the
  // user cancelled (the rest stay open).
  bool CloseAllChildFrames();

  // --- Frame commands ---
  // A command the frame runs: other parts of the program add theirs here
  // (see framecommands.cpp). state may be empty: the command is then
  // always enabled.
  using CommandHandler = std::function<void()>;
  using StateHandler = std::function<void(CCommandState&)>;
  void AddFrameCommand(int id, CommandHandler run, StateHandler state = {});
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CCommandState& state) override;

  // --- Status bar and messages ---
  QString PaneText(int pane) const;
  void SetPaneText(int pane, const QString& text);
  // Where the lock-key panes learn the keys' state (the keyboard by
  // default; tests give their own). Read at every idle update.
  using LockKeyReader = std::function<std::optional<CLockKeys>()>;
  void SetLockKeyReader(LockKeyReader reader);
  void UpdateLockKeyPanes();
  // Posts a message with wParam and lParam 0 to every window below the main
  // window (the preference relay).
  void PostToAllWindows(const char* name);
  // The relay after the Properties sheet's OK, for the pages that changed.
  void RelayPreferenceChanges(bool preferences, bool caption, bool notation, bool colorsOrFonts);

  // --- Menus ---
  // Which menu set is shown: the game set while a game window is open.
  bool ShowsGameMenus() const { return m_showsGameMenus; }
  void UpdateMenus();
  void RebuildRecentFileMenu();
  QToolBar* MainBar() const { return m_mainBar; }
  QToolBar* ReplayBar() const { return m_replayBar; }

  // --- Layout stored in the settings ---
  void RestoreBarState();
  void SaveBarState();
  void SaveWindowPosition();
  // The stored rectangle when [WinPos] Save is on, all four values are
  // above 0 and it lies on a screen.
  bool RestoreWindowPosition();
  // A first window (no stored place) as large as a game view of that size
  // needs, within the screen.
  void GrowToHold(const QSize& gameView);
  // The frame and title bar a game window adds around its view.
  QSize ChildFrameChrome() const;
  static constexpr QSize kWindowManagerFrame{16, 48};

  // Help pages in our own window.
  void ShowHelp(int command);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  qintptr OnUpdateStatusBarPane(const CNamedMessageEvent& message);
  void CreateMenus();
  QMenu* AddMenu(std::vector<QMenu*>& set, const QString& title, const std::vector<int>& ids);
  void CreateToolBars();
  void CreateStatusBar();
  void InstallOwnCommands();
  void UpdateCommandStates();
  void UpdateTitle();
  void FillWindowMenu(QMenu* menu);
  std::vector<CCommandTarget*> Route() const;

  QMdiArea* m_mdiArea;
  CCommandRegistry* m_commands;
  QToolBar* m_mainBar = nullptr;
  QToolBar* m_replayBar = nullptr;
  LockKeyReader m_lockKeyReader = &CLockKeys::Read;
  QLabel* m_panes[kPaneCount] = {};
  std::vector<QMenu*> m_noGameMenuSet;
  std::vector<QMenu*> m_gameMenuSet;
  std::vector<QMenu*> m_recentMenus;  // the File menus, whose recent entries follow the list
  std::vector<QAction*> m_recentActions;
  QMenu* m_windowMenu = nullptr;
  bool m_showsGameMenus = false;
  bool m_menusBuilt = false;
  QTimer* m_idleTimer;
  CHelpWindow* m_helpWindow = nullptr;
  struct CFrameCommand {
    CommandHandler run;
    StateHandler state;
  };
  std::map<int, CFrameCommand> m_frameCommands;
  bool m_barStateSaved = false;
};

}  // namespace tarvolen
