/*
 * Builds the main window and keeps its menus, bars, title and status panes in step with the game
 * windows in its MDI area. Menus and tool bars take their actions from one command registry, which
 * gets its targets from Route(); the frame answers as a target with the handlers stored in
 * m_frameCommands. Refreshes come from two sides: the activation of a game window and a repeating
 * timer. Bar layout and window place are read from the settings and written back in closeEvent
 * after the game windows have agreed to close.
 */
#include "shell/mainframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/libdoc.h"
#include "gamewindow/gamewindowstrings.h"
#include "ground/appicon.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/commandtable.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "shell/childframe.h"
#include "shell/framecommands.h"
#include "shell/gameviewfactory.h"
#include "shell/helpwindow.h"
#include "shell/libapp.h"

namespace tarvolen {

namespace {

// Marks a separator in the id lists below. AddMenu and the tool bar builder test for it before
// asking the registry for an action, so a command in these lists cannot have the id 0.
constexpr int kSeparator = 0;
constexpr char kBarStateSection[] = "BarState";
constexpr char kBarStateKey[] = "Layout";
constexpr char kStatusBarKey[] = "StatusBar";
constexpr char kWinPosSection[] = "WinPos";
constexpr char kBarStateFailed[] =
    "Unable to load toolbar positions.\nIf the problem persists, delete file \"Tarvolen.ini\" to repair.";

// Menus shown while no game is open.
const std::vector<int> kFileMenuNoGame{cmd::kFileNew,         cmd::kFileOpen,        kSeparator,
                                       cmd::kOpenSelectionList, cmd::kOpenNextGameInList, cmd::kFindGames,
                                       cmd::kOpenSavedQuery,  cmd::kFindPositions,   cmd::kIndexPgnFile,
                                       kSeparator,            cmd::kFilePageSetup,   cmd::kFilePrintSetup,
                                       kSeparator,            cmd::kCloseAll,        kSeparator,
                                       cmd::kAppExit};
// Menus of the game windows.
const std::vector<int> kFileMenuGame{
    cmd::kFileNew,           cmd::kFileOpen,          cmd::kFileClose,      cmd::kFileSave,       cmd::kFileSaveAs,
    cmd::kSaveIntoLibrary,   cmd::kReplaceInLibrary,  kSeparator,              cmd::kOpenSelectionList, cmd::kOpenNextGameInList, cmd::kFindGames,  cmd::kOpenSavedQuery,
    cmd::kFindPositions,     cmd::kIndexPgnFile,      kSeparator,           cmd::kExportReduced,  cmd::kExportStandard,
    kSeparator,              cmd::kFilePrint,         cmd::kFilePrintPreview, cmd::kFilePageSetup, cmd::kFilePrintSetup,
    kSeparator,              cmd::kCloseAll,          kSeparator,           cmd::kAppExit};
const std::vector<int> kEditMenu{cmd::kEditUndo,        cmd::kEditRedo,          kSeparator,
                                 cmd::kCopyGamePgn,     cmd::kCopyGameText,      cmd::kCopyPositionBitmap,
                                 cmd::kCopyPositionDiagram, cmd::kCopyPositionFen, cmd::kPaste,
                                 kSeparator,            cmd::kDeleteMove,        kSeparator,
                                 cmd::kGameTags,        cmd::kMoveAnnotation,    cmd::kSetupPosition,
                                 cmd::kToggleDiagram,   cmd::kAdornPosition,     cmd::kErrorDetails};
const std::vector<int> kBoardMenu{cmd::kIncreaseSize,  cmd::kDecreaseSize,   cmd::kReverseColors,  kSeparator,
                                  cmd::kBoardSize1,    cmd::kBoardSize2,     cmd::kBoardSize3,     cmd::kBoardSize4,
                                  cmd::kBoardSize5,    cmd::kBoardSize6,     cmd::kFitToWindow,    kSeparator,           cmd::kPieceSetLinares,
                                  cmd::kPieceSetHastings, cmd::kPieceSetZurich, kSeparator,        cmd::kAdornments,
                                  cmd::kBoardOnly,     cmd::kLabels,         cmd::kLegalMoves,     cmd::kPawnsOnly};
const std::vector<int> kReplayMenu{cmd::kBeginningOfGame, cmd::kPriorVariation, cmd::kFirstMove, cmd::kPriorMove,
                                   cmd::kNextMove,        cmd::kLastMove,       cmd::kNextVariation, cmd::kEndOfGame,
                                   kSeparator,            cmd::kAutoPlay,       cmd::kAnimation,  cmd::kAdjustAnimation,
                                   kSeparator,            cmd::kSolitaire};
const std::vector<int> kAnalysisMenu{cmd::kAnalyzePosition, cmd::kSwitchEngine,      cmd::kPauseAnalysis,
                                     cmd::kCopyAnalysis,    cmd::kIncreaseAnalysis,  cmd::kDecreaseAnalysis,
                                     kSeparator,            cmd::kAnnotateGame};
// Both menu sets are built from this list, so a text set on a registry action, as UpdateMenus does
// for the replay bar, shows in whichever View menu is on the bar.
const std::vector<int> kViewMenu{cmd::kViewMainBar, cmd::kViewReplayBar, cmd::kViewStatusBar, kSeparator,
                                 cmd::kViewOpeningTree, cmd::kViewEvalGraph};
const std::vector<int> kToolsMenu{cmd::kGameListPreferences, cmd::kCustomTags, cmd::kProperties, cmd::kEngines};
// Used twice: CreateMenus builds the menu from it, and FillWindowMenu adds it again at each
// opening, with the open game windows below.
const std::vector<int> kWindowMenu{cmd::kWindowCascade, cmd::kWindowTileHorz, cmd::kWindowTileVert, cmd::kWindowArrange};
const std::vector<int> kHelpMenu{cmd::kHelpContents, cmd::kHelpIndex, cmd::kHelpSearch, kSeparator, cmd::kAppAbout};

const std::vector<int> kMainBarButtons{
    cmd::kFileNew,       cmd::kFileOpen,          cmd::kFileSave,     kSeparator,         cmd::kCopyGamePgn,
    cmd::kFilePrint,     kSeparator,              cmd::kOpenSelectionList, cmd::kOpenNextGameInList, cmd::kFindGames,
    kSeparator,          cmd::kDeleteMove,        cmd::kEditUndo,     cmd::kEditRedo,     kSeparator,
    cmd::kMoveAnnotation, cmd::kGameTags,         kSeparator,         cmd::kIncreaseSize, cmd::kDecreaseSize,
    cmd::kReverseColors, cmd::kAnalyzePosition,   cmd::kSolitaire};
const std::vector<int> kReplayBarButtons{cmd::kBeginningOfGame, cmd::kFirstMove,    cmd::kPriorMove,
                                         cmd::kNextMove,        cmd::kLastMove,     cmd::kEndOfGame,
                                         kSeparator,            cmd::kNextVariation, cmd::kPriorVariation,
                                         cmd::kAutoPlay};

// The mnemonic moves with the menu set: "R&eplay Bar" answers to E while the game menus are shown,
// "&Replay Bar" to R otherwise.
QString ReplayBarText(bool gameMenus) { return gameMenus ? QStringLiteral("R&eplay Bar") : QStringLiteral("&Replay Bar"); }

}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_commands(new CCommandRegistry(this)), m_idleTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(QStringLiteral("Tarvolen"));
  setWindowIcon(AppIcon());
  setCentralWidget(m_mdiArea);
  setAcceptDrops(true);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The registry gets a function and not a fixed list, so the targets can follow whichever game
  // window is active when it asks.
  m_commands->SetRoute([this] { return Route(); });

  // The order of these steps matters. A later AddFrameCommand with the same id replaces the
  // earlier handler, so InstallFrameCommands has the last word over the frame's own commands. The
  // bars must exist before RestoreBarState, because restoreState finds tool bars by object name.
  // UpdateMenus puts one of the sets made by CreateMenus on the menu bar, which is empty until
  // then.
  InstallOwnCommands();
  InstallFrameCommands(*this);
  CreateMenus();
  CreateToolBars();
  CreateStatusBar();
  RestoreBarState();
  UpdateMenus();

  // The signal also comes when no window is active any more. UpdateMenus goes by whether game
  // windows are open, so losing the activation alone does not swap the menus.
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
    UpdateMenus();
    UpdateTitle();
    m_commands->UpdateAll();
  });
  connect(m_idleTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
  // Started last, when the panes, menus and handlers that UpdateCommandStates touches are in
  // place. At 250 ms it ticks about four times a second, so work added there has to stay cheap.
  m_idleTimer->start(kIdleUpdateMs);
}

CMainFrame::~CMainFrame() {
  m_idleTimer->stop();
  // Clears the application's pointer just when it still names this frame, so that destroying one
  // frame does not unregister another.
  if (App() && App()->MainFrame() == this) App()->SetMainFrame(nullptr);
}

// Built afresh at each call, in order of precedence. A game window whose widget is not a command
// target adds nothing, and without an application the list ends with the frame, so it holds at
// least one entry.
std::vector<CCommandTarget*> CMainFrame::Route() const {
  std::vector<CCommandTarget*> route;
  if (CChildFrame* child = ActiveChildFrame()) {
    if (auto* view = dynamic_cast<CCommandTarget*>(child->widget())) route.push_back(view);
  }
  // The list holds non-const targets because running a command may change them; hence the cast in
  // this const method.
  route.push_back(const_cast<CMainFrame*>(this));
  if (CLibApp* app = App()) route.push_back(app);
  return route;
}

bool CMainFrame::Execute(int id) { return m_commands->Execute(id); }

// --- Game windows ---

void CMainFrame::AddChildFrame(CChildFrame* child, bool maximized) {
  // The window joins the MDI area before anything is measured or shown. The steps after it use the
  // area's viewport and the view inside the child, so the child must already have its widget.
  m_mdiArea->addSubWindow(child);
  // The frame's title names the active game, with its modified mark.
  connect(child, &QWidget::windowTitleChanged, this, [this] { UpdateTitle(); });
  // The board and its labels fit in the area the game window gets; a
  // window that is not maximized opens at its size, within the area.
  const QSize area = m_mdiArea->viewport()->size();
  // A window that is not maximized loses its own frame and title bar from the room for the view.
  // With an area of 800x600 and a chrome of 8x32, the view is fitted into 792x568.
  const QSize chrome = maximized ? QSize(0, 0) : ChildFrameChrome();
  FitGameViewInto(child->widget(), area - chrome);
  if (maximized) {
    child->showMaximized();
  } else {
    // The view's wish is cut to the room first and the chrome added after, so the whole window
    // stays within the area. In the same example a size hint of 900x500 becomes 792x500, and the
    // window 800x532.
    child->resize(child->widget()->sizeHint().boundedTo(area - chrome) + chrome);
    child->show();
  }
  // Made active before the menus and title are refreshed, since UpdateTitle takes the name from
  // ActiveChildFrame.
  m_mdiArea->setActiveSubWindow(child);
  UpdateMenus();
  UpdateTitle();
}

// Lists the windows in the order they were opened, not in stacking order, so the numbers in the
// Window menu do not change as windows are activated. The result is a copy, which lets
// CloseAllChildFrames walk it while windows close.
std::vector<CChildFrame*> CMainFrame::ChildFrames() const {
  std::vector<CChildFrame*> children;
  for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* child = qobject_cast<CChildFrame*>(window)) children.push_back(child);
  }
  return children;
}

CChildFrame* CMainFrame::ActiveChildFrame() const {
  QMdiSubWindow* active = m_mdiArea->activeSubWindow();
  // Qt reports no active subwindow while another top-level window, such as a dialog, has the
  // activation. The current subwindow is then the one last active, so commands and the title keep
  // their game. With no window at all the cast yields null.
  if (!active) active = m_mdiArea->currentSubWindow();
  return qobject_cast<CChildFrame*>(active);
}

bool CMainFrame::CloseAllChildFrames() {
  for (CChildFrame* child : ChildFrames()) {
    // The first window that refuses to close ends the loop; those closed before it stay closed.
    // The early return skips the updates below, which the activation signal and the timer then
    // take care of.
    if (!child->close()) return false;
  }
  UpdateMenus();
  UpdateTitle();
  return true;
}

// --- Commands ---

void CMainFrame::AddFrameCommand(int id, CommandHandler run, StateHandler state) {
  // Assigning through the map means that one id has one handler: adding it again replaces both
  // functions. Handlers live as long as the frame, so whatever they capture by reference must live
  // as long too.
  m_frameCommands[id] = CFrameCommand{std::move(run), std::move(state)};
}

bool CMainFrame::OnCommand(int id) {
  const auto found = m_frameCommands.find(id);
  // False tells the caller that the frame does not know the command. An entry with an empty run
  // function counts as unknown here too, while OnUpdateCommand still answers for it.
  if (found == m_frameCommands.end() || !found->second.run) return false;
  found->second.run();
  return true;
}

bool CMainFrame::OnUpdateCommand(int id, CCommandState& state) {
  const auto found = m_frameCommands.find(id);
  if (found == m_frameCommands.end()) return false;
  // Enabled is set before the handler runs, so a handler that sets just the check mark, like those
  // of the View menu, leaves its command enabled. One that needs a game must clear the flag
  // itself.
  state.enabled = true;
  if (found->second.state) found->second.state(state);
  return true;
}

void CMainFrame::InstallOwnCommands() {
  // The state handler tests the bar for null because the commands are installed before
  // CreateToolBars runs. It asks isHidden, which stays false for a bar that is invisible merely
  // because the frame is not shown yet.
  AddFrameCommand(
      cmd::kViewMainBar, [this] { m_mainBar->setVisible(!m_mainBar->isVisible()); },
      [this](CCommandState& state) { state.checked = m_mainBar && !m_mainBar->isHidden(); });
  AddFrameCommand(
      cmd::kViewReplayBar, [this] { m_replayBar->setVisible(!m_replayBar->isVisible()); },
      [this](CCommandState& state) { state.checked = m_replayBar && !m_replayBar->isHidden(); });
  AddFrameCommand(
      cmd::kViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); },
      [this](CCommandState& state) { state.checked = !statusBar()->isHidden(); });
  // Shared by the window commands. It counts subwindows of any type, as UpdateMenus does, and
  // copying it into several handlers is cheap, since it holds just the frame pointer.
  auto needsWindows = [this](CCommandState& state) { state.enabled = !m_mdiArea->subWindowList().isEmpty(); };
  AddFrameCommand(cmd::kWindowCascade, [this] { m_mdiArea->cascadeSubWindows(); }, needsWindows);
  AddFrameCommand(cmd::kWindowArrange, [this] { m_mdiArea->tileSubWindows(); }, needsWindows);
  // Places the windows in strips: stacked rows of full width when horizontally is true,
  // side-by-side columns of full height otherwise. Three windows in an area 600 high get rows at
  // 0, 200 and 400. Integer division leaves a remainder of a few pixels free at the far edge. The
  // empty check also guards that division.
  auto tile = [this](bool horizontally) {
    const auto windows = m_mdiArea->subWindowList();
    if (windows.isEmpty()) return;
    const QSize area = m_mdiArea->viewport()->size();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
      // Takes the window out of the maximized or minimized state first, so that the geometry set
      // next applies to an ordinary window.
      windows[i]->showNormal();
      if (horizontally) {
        const int height = area.height() / count;
        windows[i]->setGeometry(0, i * height, area.width(), height);
      } else {
        const int width = area.width() / count;
        windows[i]->setGeometry(i * width, 0, width, area.height());
      }
    }
  };
  AddFrameCommand(cmd::kWindowTileHorz, [tile] { tile(true); }, needsWindows);
  AddFrameCommand(cmd::kWindowTileVert, [tile] { tile(false); }, needsWindows);
  AddFrameCommand(cmd::kHelpContents, [this] { ShowHelp(cmd::kHelpContents); });
  AddFrameCommand(cmd::kHelpIndex, [this] { ShowHelp(cmd::kHelpIndex); });
  AddFrameCommand(cmd::kHelpSearch, [this] { ShowHelp(cmd::kHelpSearch); });
  // The enabled state is refreshed at intervals, so the active window may have changed or gone by
  // the time the command runs. The handler therefore looks it up again and does nothing without
  // one; the other file commands here do the same.
  AddFrameCommand(cmd::kFileSave, [this] {
    if (CChildFrame* child = ActiveChildFrame()) child->Save();
  }, [this](CCommandState& state) {
    const CChildFrame* child = ActiveChildFrame();
    state.enabled = child && child->CanSave();
  });
  AddFrameCommand(cmd::kFileSaveAs, [this] {
    if (CChildFrame* child = ActiveChildFrame()) child->SaveAs();
  }, [this](CCommandState& state) { state.enabled = ActiveChildFrame() != nullptr; });
  AddFrameCommand(cmd::kSaveIntoLibrary, [this] {
    if (CChildFrame* child = ActiveChildFrame()) child->SaveIntoLibrary();
  }, [this](CCommandState& state) { state.enabled = ActiveChildFrame() != nullptr; });
  AddFrameCommand(cmd::kReplaceInLibrary, [this] {
    if (CChildFrame* child = ActiveChildFrame()) child->ReplaceInLibrary();
  }, [this](CCommandState& state) {
    const CChildFrame* child = ActiveChildFrame();
    state.enabled = child && child->CanReplaceInLibrary();
  });
  AddFrameCommand(cmd::kFileClose, [this] {
    if (CChildFrame* child = ActiveChildFrame()) child->close();
  }, [this](CCommandState& state) { state.enabled = ActiveChildFrame() != nullptr; });
}

// The timer's tick. The lock keys are polled here, and UpdateMenus catches a change in the number
// of windows that no activation signal announced; it returns early when the right set is already
// shown.
void CMainFrame::UpdateCommandStates() {
  UpdateLockKeyPanes();
  m_commands->UpdateAll();
  UpdateMenus();
}

// --- Menus and bars ---

QMenu* CMainFrame::AddMenu(std::vector<QMenu*>& set, const QString& title, const std::vector<int>& ids) {
  // The frame owns the menu, not the menu bar, so the menu survives when UpdateMenus clears the
  // bar and can be put back later.
  auto* menu = new QMenu(title, this);
  for (int id : ids) {
    if (id == kSeparator) {
      menu->addSeparator();
    } else {
      menu->addAction(m_commands->Action(id));
    }
  }
  // Command states are refreshed just before the menu opens, so its items do not show what was
  // true at the last timer tick.
  connect(menu, &QMenu::aboutToShow, m_commands, &CCommandRegistry::UpdateAll);
  set.push_back(menu);
  return menu;
}

void CMainFrame::CreateMenus() {
  QMenu* file = AddMenu(m_noGameMenuSet, QStringLiteral("&File"), kFileMenuNoGame);
  m_recentMenus.push_back(file);
  AddMenu(m_noGameMenuSet, QStringLiteral("&View"), kViewMenu);
  AddMenu(m_noGameMenuSet, QStringLiteral("&Tools"), kToolsMenu);
  AddMenu(m_noGameMenuSet, QStringLiteral("&Help"), kHelpMenu);

  file = AddMenu(m_gameMenuSet, QStringLiteral("&File"), kFileMenuGame);
  // Both File menus are remembered, because the recent files are inserted into each of them
  // whichever set is on the bar.
  m_recentMenus.push_back(file);
  AddMenu(m_gameMenuSet, QStringLiteral("&Edit"), kEditMenu);
  AddMenu(m_gameMenuSet, QStringLiteral("&Board"), kBoardMenu);
  AddMenu(m_gameMenuSet, QStringLiteral("&Replay"), kReplayMenu);
  AddMenu(m_gameMenuSet, QStringLiteral("&Analysis"), kAnalysisMenu);
  AddMenu(m_gameMenuSet, QStringLiteral("&View"), kViewMenu);
  AddMenu(m_gameMenuSet, QStringLiteral("&Tools"), kToolsMenu);
  m_windowMenu = AddMenu(m_gameMenuSet, QStringLiteral("&Window"), kWindowMenu);
  // Connected after AddMenu's own connection, so the command states are updated first and the
  // window list is built next.
  connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { FillWindowMenu(m_windowMenu); });
  AddMenu(m_gameMenuSet, QStringLiteral("&Help"), kHelpMenu);

  // Every command's keys work whichever menus are shown.
  for (const CCommandInfo& info : CommandTable()) addAction(m_commands->Action(info.id));
  RebuildRecentFileMenu();
}

void CMainFrame::UpdateMenus() {
  const bool game = !m_mdiArea->subWindowList().isEmpty();
  // Without this return the bar would be cleared and refilled at every timer tick. m_menusBuilt is
  // needed for the first call: m_showsGameMenus starts as false, which already matches a frame
  // with no game, and the bar would stay empty.
  if (m_menusBuilt && game == m_showsGameMenus) return;
  m_menusBuilt = true;
  m_showsGameMenus = game;
  menuBar()->clear();
  for (QMenu* menu : game ? m_gameMenuSet : m_noGameMenuSet) menuBar()->addMenu(menu);
  m_commands->Action(cmd::kViewReplayBar)->setText(ReplayBarText(game));
}

void CMainFrame::RebuildRecentFileMenu() {
  // The old entries leave both menus before the list is cleared; otherwise a second rebuild would
  // leave stale items and an extra separator behind.
  for (QAction* action : m_recentActions) {
    for (QMenu* menu : m_recentMenus) menu->removeAction(action);
  }
  m_recentActions.clear();
  // Without an application the list is empty, and the rebuild just removes what was there.
  const auto& entries = App() ? App()->RecentFiles().Entries() : std::vector<std::string>();
  // At most 16 files are shown, using the ids from kFileMruFirst to kFileMruFirst + 15, so those
  // ids must stay reserved for them.
  for (size_t i = 0; i < entries.size() && i < 16; ++i) {
    QAction* action = m_commands->Action(cmd::kFileMruFirst + static_cast<int>(i));
    QString path = PathText(entries[i]);
    // A single & in a menu text marks a mnemonic, so it is doubled: "R&D.pgn" as the first entry
    // becomes "&1 R&&D.pgn" and reads "1 R&D.pgn". The path is filled in last, so a "%1" in a file
    // name is not taken for a placeholder.
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
    m_recentActions.push_back(action);
  }
  // With no recent files no separator is added, or the menu would show two in a row above Exit.
  if (m_recentActions.empty()) return;
  m_recentActions.push_back(new QAction(this));
  m_recentActions.back()->setSeparator(true);
  for (QMenu* menu : m_recentMenus) {
    // The recent files stand just above Exit, the last item.
    QAction* exitAction = m_commands->Action(cmd::kAppExit);
    // Each action goes directly before Exit, which keeps the list order: file 1, file 2,
    // separator, Exit. This needs kAppExit in both File menus and the registry returning the same
    // action for it that AddMenu used.
    for (QAction* action : m_recentActions) menu->insertAction(exitAction, action);
  }
}

void CMainFrame::FillWindowMenu(QMenu* menu) {
  // Clearing deletes the actions the menu itself owns, which are the window entries and the
  // separator. The entries capture a raw window pointer, so refilling at each opening keeps them
  // from naming windows that closed earlier.
  menu->clear();
  for (int id : kWindowMenu) menu->addAction(m_commands->Action(id));
  const auto children = ChildFrames();
  if (children.empty()) return;
  menu->addSeparator();
  int number = 1;
  for (CChildFrame* child : children) {
    QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
    action->setCheckable(true);
    action->setChecked(child == ActiveChildFrame());
    connect(action, &QAction::triggered, this, [this, child] { m_mdiArea->setActiveSubWindow(child); });
  }
}

void CMainFrame::CreateToolBars() {
  auto makeBar = [this](const QString& name, const QString& title, const std::vector<int>& buttons) {
    auto* bar = new QToolBar(title, this);
    // saveState and restoreState identify a bar by this object name. Renaming it would keep stored
    // layouts from being applied to that bar.
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(true);
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int id : buttons) {
      if (id == kSeparator) {
        bar->addSeparator();
        continue;
      }
      QAction* action = m_commands->Action(id);
      // The icon is put on the shared action, and just when it has none, so an icon set elsewhere
      // is kept.
      if (action->icon().isNull()) action->setIcon(CommandIcon(id));
      bar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
  };
  m_mainBar = makeBar(QStringLiteral("MainBar"), QStringLiteral("Main Bar"), kMainBarButtons);
  m_replayBar = makeBar(QStringLiteral("ReplayBar"), QStringLiteral("Replay Bar"), kReplayBarButtons);
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  const QFontMetrics metrics(bar->font());
  // Sample texts in the order of EPane, which set each pane's minimum width. The message pane has
  // none because it stretches; an empty solitaire text falls back to "SOLITAIRE" below. A new pane
  // needs an entry here at its own index.
  const QString widthTexts[kPaneCount] = {QString(), QStringLiteral("KKKKKKKK"), TableText(kStrSolitaireMode),
                                          QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")};
  for (int pane = 0; pane < kPaneCount; ++pane) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Pane%1").arg(pane));
    if (pane == kPaneMessage) {
      label->setText(QStringLiteral("Ready"));
      // The stretch factor gives this pane the room that the others leave. The other panes are
      // permanent widgets, so they stand at the right and temporary status messages do not cover
      // them.
      bar->addWidget(label, 1);
    } else {
      const QString sample = widthTexts[pane].isEmpty() ? QStringLiteral("SOLITAIRE") : widthTexts[pane];
      label->setMinimumWidth(metrics.horizontalAdvance(sample) + 6);
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      bar->addPermanentWidget(label);
    }
    m_panes[pane] = label;
  }
}

QString CMainFrame::PaneText(int pane) const {
  // An index out of range gives an empty text here and is ignored in SetPaneText. Within the range
  // the label is used without a check, so CreateStatusBar must have run.
  return pane >= 0 && pane < kPaneCount ? m_panes[pane]->text() : QString();
}

void CMainFrame::SetPaneText(int pane, const QString& text) {
  if (pane >= 0 && pane < kPaneCount) m_panes[pane]->setText(text);
}

void CMainFrame::SetLockKeyReader(LockKeyReader reader) {
  // The panes are updated at once, so a new reader shows its result without waiting for the next
  // tick.
  m_lockKeyReader = std::move(reader);
  UpdateLockKeyPanes();
}

// Each pane shows its key's name while the key is on, and nothing when it is
// off or the state cannot be read.
void CMainFrame::UpdateLockKeyPanes() {
  // An empty reader is treated like one that could not read the keys: all three panes go blank,
  // though their minimum widths keep the layout still.
  const std::optional<CLockKeys> keys = m_lockKeyReader ? m_lockKeyReader() : std::nullopt;
  SetPaneText(kPaneCaps, keys && keys->caps ? QStringLiteral("CAP") : QString());
  SetPaneText(kPaneNum, keys && keys->num ? QStringLiteral("NUM") : QString());
  SetPaneText(kPaneScroll, keys && keys->scroll ? QStringLiteral("SCRL") : QString());
}

void CMainFrame::UpdateTitle() {
  QString title = QStringLiteral("Tarvolen");
  // A maximized game window adds " - [its title]" to the frame's title
  // itself; naming it here too would show it twice.
  const CChildFrame* child = ActiveChildFrame();
  if (child && !child->isMaximized()) title += QStringLiteral(" - ") + child->windowTitle();
  if (windowTitle() != title) setWindowTitle(title);
}

// --- Messages ---

bool CMainFrame::event(QEvent* event) {
  // Built at the first call and shared by all frames. An event the table handles stops here;
  // everything else must reach QMainWindow, or painting, layout and closing would stop working.
  static const CMessageTable<CMainFrame> table{{kMsgUpdateStatusBarPane, &CMainFrame::OnUpdateStatusBarPane}};
  if (table.Dispatch(this, event)) return true;
  return QMainWindow::event(event);
}

qintptr CMainFrame::OnUpdateStatusBarPane(const CNamedMessageEvent& message) {
  // The message carries the pane index as its first value and the text beside it. SetPaneText
  // drops an index outside the panes, so a bad one has no effect.
  SetPaneText(CUpdateStatusBarPaneMessage::First(message), message.text());
  return 0;
}

void CMainFrame::PostToAllWindows(const char* name) {
  for (CChildFrame* child : ChildFrames()) {
    PostNamedMessage(child, name);
    // findChildren searches the whole tree below the game window, not just its direct children, so
    // nested panes are reached as well. The frame's own bars and the help window get nothing.
    for (QWidget* widget : child->findChildren<QWidget*>()) PostNamedMessage(widget, name);
  }
}

void CMainFrame::RelayPreferenceChanges(bool preferences, bool caption, bool notation, bool colorsOrFonts) {
  if (preferences) PostToAllWindows(kMsgUpdatePreferences);
  if (caption) PostToAllWindows(kMsgUpdateCaption);
  if (notation) PostToAllWindows(kMsgUpdateNotation);
  if (colorsOrFonts) {
    // One flag covers both subjects, so a change of colours alone also sends the font message, and
    // the other way round.
    PostToAllWindows(kMsgUpdateColors);
    PostToAllWindows(kMsgUpdateFont);
  }
}

// --- Stored layout ---

void CMainFrame::RestoreBarState() {
  CLibApp* app = App();
  if (!app) return;
  CSettings& settings = app->Settings();
  // No stored layout, as at a first start, is not an error: the default arrangement from
  // CreateToolBars stays and no box is shown.
  if (!settings.HasKey(kBarStateSection, kBarStateKey)) return;
  const QByteArray state = QByteArray::fromBase64(QByteArray::fromStdString(settings.GetText(kBarStateSection, kBarStateKey)));
  // Text that decodes to nothing and a layout that Qt rejects end the same way, with a box, and
  // the stored status bar setting is then not applied.
  if (state.isEmpty() || !restoreState(state)) {
    CMessageBox::Information(this, QString::fromLatin1(kBarStateFailed));
    return;
  }
  // Stored under its own key because Qt's saved state covers tool bars and dock widgets but not
  // the status bar. It is shown when the key is missing.
  statusBar()->setVisible(settings.GetBool(kBarStateSection, kStatusBarKey, true));
}

void CMainFrame::SaveBarState() {
  CLibApp* app = App();
  if (!app) return;
  // Base64 of the layout stays well under the settings store's 511 characters.
  app->Settings().WriteTexts(kBarStateSection, {{kBarStateKey, saveState().toBase64().toStdString()},
                                                {kStatusBarKey, statusBar()->isHidden() ? "0" : "1"}});
}

QSize CMainFrame::ChildFrameChrome() const {
  const int frameWidth = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  // A frame border stands on both sides, but there is a title bar just at the top. A border of 4
  // and a title of 24 give 8x32.
  return {2 * frameWidth, titleHeight + 2 * frameWidth};
}

void CMainFrame::GrowToHold(const QSize& gameView) {
  // The bars and borders around the game windows' area, as laid out now.
  const QSize chrome = size() - m_mdiArea->viewport()->size();
  // Grows each dimension on its own and does not shrink a window that is already large enough. A
  // view of 600x640 with child chrome 8x32 and bars of 4x100 needs 612x772.
  QSize wanted = size().expandedTo(gameView + ChildFrameChrome() + chrome);
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  if (shown) {
    // The window manager's own frame comes on top of the window.
    const QRect available = shown->availableGeometry();
    // The screen has the last word. On an available area of 1280x720 the limit is 1264x672, so the
    // 612x772 of the example above becomes 612x672.
    wanted = wanted.boundedTo(available.size() - kWindowManagerFrame);
    resize(wanted);
    // Tested after the resize, since the new size decides whether the window still fits at its
    // present place.
    if (!available.contains(geometry())) move(available.topLeft());
    return;
  }
  resize(wanted);
}

bool CMainFrame::RestoreWindowPosition() {
  CLibApp* app = App();
  if (!app) return false;
  CSettings& settings = app->Settings();
  if (!settings.GetBool(kWinPosSection, "Save", true)) return false;
  const int width = settings.GetInt(kWinPosSection, "xSize", 0);
  const int height = settings.GetInt(kWinPosSection, "ySize", 0);
  const int x = settings.GetInt(kWinPosSection, "x", 0);
  const int y = settings.GetInt(kWinPosSection, "y", 0);
  // Missing keys read as 0, so this also rejects a place that was not stored completely. False
  // leaves the window untouched, and the caller must place it.
  if (width <= 0 || height <= 0 || x <= 0 || y <= 0) return false;
  const QRect rect(x, y, width, height);
  // A place left by a screen that has gone is not used.
  bool onScreen = false;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // Just the top left corner, at most 50x30, has to touch a screen. On a single screen 1920
    // wide, a window at x 1900 is still accepted and one at x 2000 is not.
    if (screen->availableGeometry().intersects(QRect(rect.topLeft(), QSize(qMin(width, 50), qMin(height, 30))))) onScreen = true;
  }
  if (!onScreen) return false;
  resize(width, height);
  move(x, y);
  return true;
}

void CMainFrame::SaveWindowPosition() {
  CLibApp* app = App();
  if (!app) return;
  CSettings& settings = app->Settings();
  if (!settings.GetBool(kWinPosSection, "Save", true)) return;
  // For a maximized window this is the rectangle it would return to, so the stored size is the
  // ordinary one and not the whole screen.
  const QRect rect = normalGeometry().isValid() ? normalGeometry() : geometry();
  settings.WriteInt(kWinPosSection, "x", rect.x());
  settings.WriteInt(kWinPosSection, "y", rect.y());
  settings.WriteInt(kWinPosSection, "xSize", rect.width());
  settings.WriteInt(kWinPosSection, "ySize", rect.height());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // What the windows store as they close (recent files, pane heights, bars,
  // window place) reaches the settings file in one write.
  CSettings* settings = App() ? &App()->Settings() : nullptr;
  if (settings) settings->HoldWrites();
  // Closing comes first because the user can cancel it; layout and place are stored just when the
  // program is really going to close.
  const bool closed = CloseAllChildFrames();
  if (closed) {
    SaveBarState();
    SaveWindowPosition();
  }
  // Released on both paths, before the early return below. Otherwise a cancelled close would leave
  // the settings held while the program runs on.
  if (settings) settings->ReleaseWrites();
  if (!closed) {
    event->ignore();
    return;
  }
  if (m_helpWindow) m_helpWindow->close();
  event->accept();
}

// --- Drag and drop ---

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Any URL is accepted at this point, even one that is not a file; dropEvent picks out the local
  // files, and a drop without any opens nothing.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) files.append(url.toLocalFile());
  }
  event->acceptProposedAction();
  // Opened after the drop has ended, so that the source is not kept waiting
  // by a modal dialog.
  QTimer::singleShot(0, this, [files] {
    if (CLibApp* app = App()) {
      for (const QString& file : files) app->OpenDocumentFile(file);
    }
  });
}

// --- Help ---

void CMainFrame::ShowHelp(int command) {
  // Created at first use and kept for later calls. The frame is its parent and deletes it at the
  // end.
  if (!m_helpWindow) m_helpWindow = new CHelpWindow(this);
  switch (command) {
    case cmd::kHelpIndex:
      m_helpWindow->ShowIndex();
      break;
    case cmd::kHelpSearch:
      m_helpWindow->ShowSearch(QString());
      break;
    // Any other command, kHelpContents included, opens the contents page.
    default:
      m_helpWindow->ShowContents();
      break;
  }
}

}  // namespace tarvolen
