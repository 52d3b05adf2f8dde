/*
 * Starts the application and turns files, lists and searches into game windows. A path goes from
 * OpenDocumentFile through a scan or index read into a CGameList. OpenGames then asks the user to
 * choose, or hands a lone game back to its caller, and NewDocument or OpenPlainDocument builds the
 * document that ShowDocument puts in a window. These steps share m_openRequest, which must be
 * filled before a document is made, and m_currentList, the list that the list commands work on.
 * m_positionList only marks which list m_positionPlies belongs to, so it is updated whenever
 * m_currentList is replaced.
 */
#include "shell/libapp.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "app/refusedfile.h"
#include "ground/commandids.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "library/findgamesdlg.h"
#include "library/folderwalker.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
#include "library/openrefusal.h"
#include "library/positionsearchdlg.h"
#include "library/readingdlg.h"
#include "library/selectgamedlg.h"
#include "positions/positionfindjob.h"
#include "positions/positionkey.h"
#include "resources/stringtable.h"
#include "settings/inifile.h"
#include "shell/aboutdlg.h"
#include "shell/childframe.h"
#include "shell/gamereadingdlg.h"
#include "shell/gameviewfactory.h"
#include "shell/guiprompter.h"
#include "shell/mainframe.h"

namespace tarvolen {

namespace {

CLibApp* g_app = nullptr;

// How often files handed over by another start look again for the end of
// a modal dialog.
constexpr int kModalRetryMs = 300;

int ScreenWidth() {
  // Without a primary screen the width falls back to the preferences' default, so the board size
  // can still be computed.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : CPreferences::kDefaultScreenWidth;
}

QString CannotOpenMessage(const QString& path, const char* reason) {
  // The three-argument arg() fills all the places in one pass, so a path that itself contains "%3"
  // is shown as it is.
  return QStringLiteral("%1' %2'\n%3").arg(QString::fromLatin1(kMsgCannotOpenFile), path, QString::fromLatin1(reason));
}

}  // namespace

CLibApp* App() { return g_app; }

CLibApp::CLibApp(QObject* parent) : QObject(parent) {
  // The pointer is set before the shared objects load, so App() already answers while they do.
  g_app = this;
  LoadSharedObjects();
}

CLibApp::~CLibApp() {
  // The frame goes first, while the lists, the open request and App() still exist: its child
  // frames hold a reference to this object. Only an owned frame is destroyed; one handed in by
  // SetMainFrame stays with its owner.
  m_ownedFrame.reset();
  // If another CLibApp has been created since, App() keeps pointing to that one.
  if (g_app == this) g_app = nullptr;
}

void CLibApp::LoadSharedObjects() {
  // The list is built anew with the configured count before the entries are read into it from the
  // settings file.
  m_recentFiles = CRecentFileList(Settings().RecentFileCount());
  m_recentFiles.Load(CIniFile(Settings().Path()));
}

QStringList CLibApp::LoadReferenceTables() {
  QStringList refused;
  // Only errors that IsRefusedFile accepts become messages; other errors pass silently, and the
  // remaining tables are loaded in either case.
  const auto note = [&refused](const std::string& path, int error) {
    if (IsRefusedFile(error)) refused.append(DisplayText(ReferenceFileRefusedText(path, error)));
  };
  int error = 0;
  NagTable().LoadFromFile(Settings().NagPath(), &error);
  note(Settings().NagPath(), error);
  RatingSources().LoadFromFile(Settings().RatingSourcesPath(), &error);
  note(Settings().RatingSourcesPath(), error);
  EcoTable().LoadFromFile(Settings().EcoPath(), &error);
  note(Settings().EcoPath(), error);
  return refused;
}

void CLibApp::RecentFilesChanged() {
  // The list is written to the settings file first; the menu is rebuilt only when there is a main
  // window, so this also works without one.
  CIniFile ini(Settings().Path());
  m_recentFiles.Save(ini);
  if (m_mainFrame) m_mainFrame->RebuildRecentFileMenu();
}

bool CLibApp::InitInstance(const QStringList& arguments) {
  // m_ownedFrame holds the ownership, and m_mainFrame is the plain pointer that the rest of the
  // class uses, whether the frame was made here or handed in.
  m_ownedFrame = std::make_unique<CMainFrame>();
  m_mainFrame = m_ownedFrame.get();
  // The reference tables are loaded before any game opens, so that a game
  // named on the command line shows its glyph texts too.
  QStringList refused = LoadReferenceTables();
  // At most one message concerns the settings file: a write error is looked at only when the read
  // was not refused. It is prepended, so it appears before those of the reference tables.
  if (const int error = Settings().ReadError(); IsRefusedFile(error)) {
    refused.prepend(DisplayText(SettingsFileRefusedText(Settings().Path(), error)));
  } else if (const int writeError = Settings().WriteError(); writeError != 0) {
    refused.prepend(DisplayText(SettingsFileNotWritableText(Settings().Path(), writeError)));
  }
  // The result is kept because it is needed twice: before show() for a fallback size, and after it
  // to fit the board on a first start.
  const bool placed = m_mainFrame->RestoreWindowPosition();
  if (!placed) m_mainFrame->resize(1024, 720);
  m_mainFrame->show();
  // A first window holds the board of the size new games get, whole.
  if (!placed) {
    // A board that follows its window starts at the size the screen
    // suggests.
    const int size = Preferences().m_defaultBoard == CBoardStyle::kFitToWindow
                         ? CSettings::DefaultBoardForScreen(ScreenWidth())
                         : Preferences().m_defaultBoard;
    // The size passed on is that of the whole board, eight squares along a side: squares of 50
    // pixels would give 400.
    m_mainFrame->GrowToHold(GameViewSizeFor(8 * CBoardStyle::SquarePixels(size), Font(kLabelFont)));
  }
  // The program goes on with defaults; the user learns which file was
  // refused and why before anything else happens.
  for (const QString& text : refused) CMessageBox::Information(m_mainFrame, text);

  // Whatever starts with a dash counts as an option and is not opened. A file named "-a.pgn" can
  // still be given as "./-a.pgn".
  QStringList files;
  for (const QString& argument : arguments) {
    if (!argument.startsWith(QLatin1Char('-'))) files.append(argument);
  }
  // The files are opened once the window is on the screen, so that their
  // dialogs have a parent to sit on.
  QTimer::singleShot(0, this, [this, files] {
    // Without files the window stays empty unless the preferences ask for a new game at the start.
    if (files.isEmpty()) {
      if (Preferences().m_openWithNewGame) OnFileNew();
      return;
    }
    for (const QString& file : files) OpenDocumentFile(file);
  });
  return true;
}

void CLibApp::OpenFilesOfAnotherStart(const QStringList& files) {
  if (!m_mainFrame) return;
  // A file opened inside a modal dialog's loop would put its windows
  // behind that dialog; they wait until it is answered.
  if (QApplication::activeModalWidget() != nullptr) {
    // The timer's lambda keeps its own copy of the file names, and each retry checks for a modal
    // dialog again. With this object as its context, the timer does not fire once the application
    // object is gone.
    QTimer::singleShot(kModalRetryMs, this, [this, files] { OpenFilesOfAnotherStart(files); });
    return;
  }
  // Only the minimized bit is cleared, so a window that was maximized before it was minimized
  // comes back maximized. An empty file list still brings the window to the front.
  m_mainFrame->setWindowState((m_mainFrame->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  m_mainFrame->show();
  m_mainFrame->raise();
  m_mainFrame->activateWindow();
  for (const QString& file : files) OpenDocumentFile(file);
}

// --- Documents ---

std::unique_ptr<CLibDoc> CLibApp::MakeDocument() {
  // Both kinds of document, new and opened, are made here, so they get the same settings, tables,
  // recent files and prompter before any game is read.
  auto document = std::make_unique<CLibDoc>(Preferences());
  document->SetSettings(&Settings());
  document->SetRecentFiles(&m_recentFiles);
  document->SetNagTable(&NagTable());
  document->SetEcoTable(&EcoTable());
  document->SetAnimationEnabled(AnimationOn());
  // The main window is looked up when the loader runs, not when it is set, so the dialog sits on
  // the frame in use at that time.
  document->SetGameLoader([this](CPgnReader& reader, const std::string& path) {
    return CGameReadingDlg::Load(reader, path, m_mainFrame);
  });
  // Until its window takes over, the document's questions (a set-up
  // position that cannot be used) go to the main window.
  m_prompter = std::make_unique<CGuiPrompter>(m_mainFrame);
  document->SetPrompter(m_prompter.get());
  return document;
}

CLibDoc* CLibApp::ShowDocument(std::unique_ptr<CLibDoc> document) {
  if (!m_mainFrame) return nullptr;
  // The address is taken before the move, since the unique_ptr is empty afterwards. The returned
  // pointer does not own the document, which has passed to the child frame.
  CLibDoc* shown = document.get();
  m_mainFrame->AddChildFrame(new CChildFrame(std::move(document), *this), Preferences().m_showGameMaximized);
  return shown;
}

CLibDoc* CLibApp::NewDocument() {
  // The number is used up even when the document then fails to open: after Game1 and one failure,
  // the next new document is Game3.
  static int newGameNumber = 0;
  auto document = MakeDocument();
  document->SetDefaultTitle("Game" + std::to_string(++newGameNumber));
  // On failure the document is destroyed here, before any window exists for it.
  if (!document->OnNewDocument(m_openRequest)) return nullptr;
  // Only a game opened from a list can have changed the recent files here, so only then are they
  // saved and the menu rebuilt.
  if (m_openRequest.m_kind == COpenRequest::kFromList) RecentFilesChanged();
  return ShowDocument(std::move(document));
}

CLibDoc* CLibApp::OpenPlainDocument(const QString& path) {
  // m_openRequest must already describe this game; OpenGames fills it when it returns 1, just
  // before OpenDocumentFile calls this.
  auto document = MakeDocument();
  if (!document->OnOpenDocument(PathBytes(path), m_openRequest)) return nullptr;
  RecentFilesChanged();
  return ShowDocument(std::move(document));
}

// --- Open dispatch ---

CLibDoc* CLibApp::OpenDocumentFile(const QString& givenPath) {
  // The checks that can end the open early, an unusable file or one already shown, come before the
  // current list is dropped, so these cases leave the list commands as they were.
  QWidget* parent = m_mainFrame;
  // Recent files and lists keep whole paths, whatever the current folder.
  const QString path = givenPath.isEmpty() ? givenPath : QFileInfo(givenPath).absoluteFilePath();
  // A missing file, a folder, a device or a file we may not read: said
  // in the same words as the command line says it.
  if (const int error = LibraryFileError(PathBytes(path)); error != 0) {
    CMessageBox::Information(parent, DisplayText(CannotOpenText(PathBytes(path), error)));
    return nullptr;
  }
  // A file already shown as a plain game is brought forward: two windows
  // saving one file would silently overwrite each other's changes.
  if (CChildFrame* shown = WindowOfFile(path)) {
    m_mainFrame->mdiArea()->setActiveSubWindow(shown);
    return &shown->Document();
  }
  // The old list goes before the new file is read. If the reading is cancelled or the file is not
  // found, there is no current list and the list commands are disabled.
  m_currentList.reset();
  m_positionList = nullptr;
  CLibScanner scanner;
  auto list = std::make_unique<CGameList>(Settings().GetBool("Replay", "Solitaire", false));
  list->SetColumns(Columns());
  CLibraryOpen open;
  const std::string pathBytes = PathBytes(path);
  const CLibraryOpen::ERoad road = open.Open(pathBytes, *list, scanner, Settings().HeaderExtension());
  // This is only a notice: the open goes on along the road that was chosen.
  if (open.IndexNotRecognized()) {
    CMessageBox::Information(parent, DisplayText(CIndexFile::NotRecognizedMessage(open.IndexPath())));
  }
  if (road == CLibraryOpen::kRoadFileNotFound) {
    CMessageBox::Information(parent, CannotOpenMessage(path, kMsgFileNotFound));
    return nullptr;
  }
  // These two roads have only prepared the work; the dialog does the reading and fills the list.
  // On the remaining roads the list is used as Open() left it.
  if (road == CLibraryOpen::kRoadIndexReadJob || road == CLibraryOpen::kRoadScanJob) {
    CReadingDlg reading(scanner, *list, open.ReadingMode(), parent);
    reading.SetWritingAllowed(open.WritingAllowed());
    reading.SetLibrarySize(open.LibrarySize());
    if (reading.exec() != QDialog::Accepted) {
      // Cancelled: nothing opens, and the part read so far is not a list.
      return nullptr;
    }
  }
  // The list must be marked and carry its path before it becomes the current one, because
  // OpenSavedQuery and OnOpenSelectionList later rely on that path.
  CLibraryOpen::MarkLibrary(*list);
  list->SetPath(pathBytes);
  m_currentList = std::move(list);
  m_positionList = nullptr;
  bool opened = false;
  // A result of 1 means that no window exists yet and that the file is to open as a plain
  // document. With 0, the opened flag tells a finished selection from an empty list or a cancelled
  // dialog.
  const int plain = OpenGames(*m_currentList, path, 0, &opened);
  if (plain == 1) return OpenPlainDocument(path);
  if (!opened || !m_mainFrame) return nullptr;
  const auto children = m_mainFrame->ChildFrames();
  return children.empty() ? nullptr : &children.front()->Document();
}

int CLibApp::OpenGames(CGameList& list, const QString& title, int caller, bool* opened) {
  if (opened) *opened = false;
  // An empty current list is destroyed here, and the reference passed in dies with it. Callers may
  // touch the list again only after a result of 1.
  if (list.Count() == 0) {
    CMessageBox::Information(m_mainFrame, CannotOpenMessage(title, kMsgNoGamesRecognized));
    if (&list == m_currentList.get()) {
      m_currentList.reset();
      m_positionList = nullptr;
    }
    return 0;
  }
  if (list.Count() == 1) {
    // The title serves as the path here, which is right only when it names a file. Callers with a
    // find result therefore open a single game through OpenEntry before they get this far. After a
    // saved query the caller uses OpenEntry too, which replaces this request with the game's own
    // file.
    m_openRequest.Reset();
    list.CopyHeader(0, *m_openRequest.m_header);
    m_openRequest.m_path = PathBytes(title);
    if (opened) *opened = true;
    return 1;
  }
  // The order is built once and then kept, so showing the list again does not sort it anew.
  if (!list.HasDisplayOrder()) list.BuildDisplayOrder();
  CSelectGameDlg dialog(list, title, caller, m_findStats, *this, m_mainFrame);
  if (dialog.exec() != QDialog::Accepted) return 0;
  const bool any = OpenSelectedGames(list);
  if (opened) *opened = any;
  return 0;
}

CChildFrame* CLibApp::WindowOfFile(const QString& path) const {
  if (!m_mainFrame) return nullptr;
  // The canonical path resolves links and relative parts, so a file and a symbolic link to it find
  // the same window. It is empty for a file that does not exist, and then nothing can match.
  const QString wanted = QFileInfo(path).canonicalFilePath();
  if (wanted.isEmpty()) return nullptr;
  for (CChildFrame* child : m_mainFrame->ChildFrames()) {
    const CLibDoc& document = child->Document();
    // A window with one game of a library does not count as showing the file, and a new game
    // without a path has nothing to compare.
    if (document.IsLibraryGame() || document.PathName().empty()) continue;
    if (QFileInfo(PathText(document.PathName())).canonicalFilePath() == wanted) return child;
  }
  return nullptr;
}

void CLibApp::OpenEntry(CGameList& list, int number) {
  // Only entries without the library flag can be a file already open as a plain game. Games of a
  // library get a window of their own each time.
  if (!list.Entry(number).LibraryFlag()) {
    if (CChildFrame* shown = WindowOfFile(PathText(std::string(list.EntryFile(number))))) {
      m_mainFrame->mdiArea()->setActiveSubWindow(shown);
      return;
    }
  }
  // The one request object serves every open, so it is reset first; otherwise the ply of an
  // earlier position search could carry over to this game.
  m_openRequest.Reset();
  list.CopyHeader(number, *m_openRequest.m_header);
  m_openRequest.m_libraryFlag = list.Entry(number).LibraryFlag();
  m_openRequest.m_path = std::string(list.EntryFile(number));
  m_openRequest.m_kind = COpenRequest::kFromList;
  m_openRequest.m_openAs = list.OpenAsMode();
  m_openRequest.m_solitaire = list.Solitaire() ? 1 : 0;
  // The address tells whether this list came from the position search; for any other list the
  // plies mean nothing. The ply at index 3 belongs to entry 3, and the bound check covers a number
  // beyond the plies.
  if (&list == m_positionList && number < static_cast<int>(m_positionPlies.size())) {
    m_openRequest.m_goToPly = m_positionPlies[static_cast<size_t>(number)];
  }
  NewDocument();
}

bool CLibApp::OpenSelectedGames(CGameList& list) {
  const CEntryRange chosen = list.SelectedEntries();
  // The numbers are copied before the first game opens, so the loop does not depend on the list's
  // selection while OpenEntry works with the list.
  const std::vector<int> selected(chosen.begin(), chosen.end());
  for (int number : selected) OpenEntry(list, number);
  list.ClearSelection();
  return !selected.empty();
}

// --- Commands ---

bool CLibApp::OnUpdateCommand(int id, CCommandState& state) {
  switch (id) {
    case cmd::kFileNew:
    case cmd::kFileOpen:
    case cmd::kFindGames:
    case cmd::kOpenSavedQuery:
    case cmd::kCloseAll:
    case cmd::kAppAbout:
    case cmd::kAppExit:
      state.enabled = true;
      return true;
    case cmd::kOpenSelectionList:
      // A list with a single game offers no choice, so it counts as no list here.
      // OnOpenSelectionList and OnOpenNextGameInList make the same check themselves.
      state.enabled = m_currentList && m_currentList->Count() > 1;
      return true;
    case cmd::kOpenNextGameInList:
      // The position counts from 0: in a list of 5 games the command is enabled at position 3 and
      // disabled at 4, the last one.
      state.enabled = m_currentList && m_currentList->Count() > 1 &&
                      m_currentList->DisplayPosition() < m_currentList->Count() - 1;
      return true;
    case cmd::kFindPositions:
      state.enabled = m_mainFrame && m_mainFrame->ActiveChildFrame() != nullptr;
      return true;
    case cmd::kIndexPgnFile:
      state.enabled = false;
      return true;
    default:
      break;
  }
  if (id >= cmd::kFileMruFirst && id <= cmd::kFileMruLast) {
    // With 4 recent files, the first four ids of the range are enabled and the others are
    // disabled, though still answered here.
    state.enabled = id - cmd::kFileMruFirst < static_cast<int>(m_recentFiles.Entries().size());
    return true;
  }
  // False tells the caller that the command does not belong to the application.
  return false;
}

bool CLibApp::OnCommand(int id) {
  switch (id) {
    case cmd::kFileNew:
      OnFileNew();
      return true;
    case cmd::kFileOpen:
      OnFileOpen();
      return true;
    case cmd::kOpenSelectionList:
      OnOpenSelectionList();
      return true;
    case cmd::kOpenNextGameInList:
      OnOpenNextGameInList();
      return true;
    case cmd::kFindGames:
      OnFindGames();
      return true;
    case cmd::kFindPositions:
      OnFindPositions();
      return true;
    case cmd::kOpenSavedQuery:
      OnOpenSavedQuery();
      return true;
    case cmd::kCloseAll:
      OnCloseAll();
      return true;
    case cmd::kAppAbout:
      OnAppAbout();
      return true;
    case cmd::kAppExit:
      // Closing the window, rather than quitting outright, sends it a close event, which it can
      // refuse.
      if (m_mainFrame) m_mainFrame->close();
      return true;
    default:
      break;
  }
  if (id >= cmd::kFileMruFirst && id <= cmd::kFileMruLast) {
    OnRecentFile(id - cmd::kFileMruFirst);
    return true;
  }
  return false;
}

void CLibApp::OnFileNew() {
  m_openRequest.Reset();
  NewDocument();
}

void CLibApp::OnFileOpen() {
  const QString path = QFileDialog::getOpenFileName(m_mainFrame, QStringLiteral("Open"), QString(),
                                                    QStringLiteral("pgn (*.pgn);;All Files (*)"));
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void CLibApp::OnRecentFile(int index) {
  const auto& entries = m_recentFiles.Entries();
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  // The path is copied out because the entry it comes from may be removed below. The open is still
  // tried for a missing file, so that OpenDocumentFile tells the user what is wrong.
  const QString path = PathText(entries[static_cast<size_t>(index)]);
  if (!QFileInfo::exists(path)) {
    // A file that has gone leaves the list, as the recent-file list does
    // when it cannot open an entry.
    m_recentFiles.Remove(entries[static_cast<size_t>(index)]);
    RecentFilesChanged();
  }
  OpenDocumentFile(path);
}

void CLibApp::OnOpenSelectionList() {
  if (!m_currentList || m_currentList->Count() <= 1) return;
  CGameList& list = *m_currentList;
  if (!list.HasDisplayOrder()) list.BuildDisplayOrder();
  // The find-result flag gives the dialog the same caller value, 1, that the searches passed when
  // they first showed the list.
  CSelectGameDlg dialog(list, DisplayText(list.Path()), list.FindResult() ? 1 : 0, m_findStats, *this, m_mainFrame);
  if (dialog.exec() == QDialog::Accepted) OpenSelectedGames(list);
}

void CLibApp::OnOpenNextGameInList() {
  if (!m_currentList || m_currentList->Count() <= 1) return;
  CGameList& list = *m_currentList;
  if (!list.HasDisplayOrder()) list.BuildDisplayOrder();
  // The next game follows the display order, not the order of the entry numbers; a negative number
  // means there is none.
  const int number = list.NextInDisplayOrder();
  if (number < 0) return;
  // The list moves on before the game opens, so the next call continues from here even if this
  // game cannot be read.
  list.SetCurrentNumber(number);
  OpenEntry(list, number);
}

void CLibApp::OnFindGames() {
  // The search fills a list of its own. A cancelled search or one without games leaves the current
  // list in place, though the statistics have been cleared.
  auto result = std::make_unique<CGameList>(Settings().GetBool("Replay", "Solitaire", false));
  result->SetColumns(Columns());
  m_findStats.Clear();
  CFindGamesDlg dialog(*result, m_findCriteria, m_findStats, Settings(), EcoTable(), m_mainFrame);
  if (dialog.exec() != QDialog::Accepted || result->Count() == 0) return;
  m_currentList = std::move(result);
  m_positionList = nullptr;
  CGameList& list = *m_currentList;
  if (list.Count() == 1) {
    // The game itself, at its place in its file (its file may hold more).
    OpenEntry(list, 0);
    return;
  }
  // The result comes from no single file, so a caption stands where the path would be. The flag
  // lets OnOpenSelectionList recognize the list later.
  list.SetPath(StringText(kStrFindGamesResult));
  list.SetFindResult(true);
  OpenGames(list, DisplayText(list.Path()), 1);
}

// Which library a position search of this game looks in: the one it came
// from, else one the user picks, or a folder of them.
QString CLibApp::PositionSearchSource(const CLibDoc& document) {
  // The source must still exist as a file; if it has been moved or deleted, the user is asked
  // instead.
  if (document.IsLibraryGame() && QFileInfo(PathText(document.SourcePath())).isFile()) {
    return PathText(document.SourcePath());
  }
  // Yes stands for a library and No for a folder. Cancelling this question or the file dialog
  // after it gives an empty string, which ends the search without a message.
  const int choice =
      CMessageBox::YesNoCancel(m_mainFrame, QStringLiteral("This game is not from a library.\nSearch one library, or every library in a folder?"),
                               QStringLiteral("&Library..."), QStringLiteral("&Folder..."));
  if (choice == CMessageBox::kYes) {
    return QFileDialog::getOpenFileName(m_mainFrame, QStringLiteral("Find Positions In"), QString(),
                                        QStringLiteral("pgn (*.pgn);;All Files (*)"));
  }
  if (choice == CMessageBox::kNo) return QFileDialog::getExistingDirectory(m_mainFrame, QStringLiteral("Find Positions In"));
  return QString();
}

// Searches for the position on the active game's board; the games found
// open in the selection list as a find result, each at the position.
void CLibApp::OnFindPositions() {
  CChildFrame* frame = m_mainFrame ? m_mainFrame->ActiveChildFrame() : nullptr;
  if (!frame) return;
  const CLibDoc& document = frame->Document();
  const CPosition* position = document.Game().CurrentPosition();
  if (!position) return;
  const QString source = PositionSearchSource(document);
  if (source.isEmpty()) return;
  CPositionFindJob job(PathBytes(source), CPositionKey::FromPosition(*position));
  CPositionSearchDlg dialog(job, source, m_mainFrame);
  // Only a source that cannot be opened and one without games are explained; any other end of the
  // dialog, such as cancelling, stays silent.
  if (dialog.exec() != QDialog::Accepted) {
    if (dialog.Result() == CPositionFindJob::kCannotOpen) {
      CMessageBox::Information(m_mainFrame, DisplayText(CannotOpenText(PathBytes(source), job.Error())));
    } else if (dialog.Result() == CPositionFindJob::kNoGames) {
      CMessageBox::Information(m_mainFrame, CannotOpenMessage(source, kMsgNoGamesRecognized));
    }
    return;
  }
  if (job.Result().Count() == 0) {
    CMessageBox::Information(m_mainFrame, QStringLiteral("No game reaches this position."));
    return;
  }
  // The list is taken out of the job, but the job stays in use below for the plies and the counts.
  std::unique_ptr<CGameList> result = job.TakeResult();
  result->SetSolitaire(Settings().GetBool("Replay", "Solitaire", false));
  result->SetColumns(Columns());
  // The plies and m_positionList must both be set before any game opens, since OpenEntry reads
  // them to go to the position.
  m_positionPlies = job.Plies();
  m_currentList = std::move(result);
  m_positionList = m_currentList.get();
  CGameList& list = *m_currentList;
  if (list.Count() == 1) {
    OpenEntry(list, 0);
    return;
  }
  // The selection dialog is given m_findStats, so the job's figures are copied there in place of
  // those of an earlier find.
  m_findStats.Clear();
  m_findStats.m_pgnFilesFound = job.LibrariesSearched();
  m_findStats.m_gamesSearched = job.GamesSearched();
  m_findStats.m_gamesFound = list.Count();
  m_findStats.m_elapsedText = CFolderWalker::ElapsedText(job.ElapsedMilliseconds());
  list.SetPath(StringText(kStrFindGamesResult));
  list.SetFindResult(true);
  OpenGames(list, DisplayText(list.Path()), 1);
}

void CLibApp::OnOpenSavedQuery() {
  const QString extension = QueryExtension();
  const QString filter = QStringLiteral("Tarvolen Queries (*.%1);;ALL files (*)").arg(extension);
  QFileDialog dialog(m_mainFrame, TableText(kStrOpenSavedQuery), QString(), filter);
  dialog.setDefaultSuffix(extension);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenSavedQuery(dialog.selectedFiles().front());
}

void CLibApp::OpenSavedQuery(const QString& path) {
  const std::string pathBytes = PathBytes(path);
  // The query that is already loaded is shown again without reading its file.
  if (m_currentList && QString::compare(PathText(m_currentList->Path()), path, Qt::CaseInsensitive) == 0) {
    if (OpenGames(*m_currentList, path, 0) == 1) OpenEntry(*m_currentList, 0);
    return;
  }
  m_currentList.reset();
  m_positionList = nullptr;
  auto list = std::make_unique<CGameList>(Settings().GetBool("Replay", "Solitaire", false));
  list->SetColumns(Columns());
  // A saved query has the format of an index, so the same file serves as the list's path and as
  // the index to read.
  list->SetPath(pathBytes);
  list->SetIndexPath(pathBytes);
  const std::atomic<bool> go(false);
  const int read = CIndexFile::ReadIndex(*list, go);
  if (read == CIndexFile::kReadNotRecognized || read == CIndexFile::kReadDamaged) {
    CMessageBox::Information(m_mainFrame, DisplayText(CIndexFile::NotRecognizedMessage(pathBytes)));
    return;
  }
  if (read == CIndexFile::kReadCannotOpen) {
    CMessageBox::Information(m_mainFrame, CannotOpenMessage(path, kMsgFileNotFound));
    return;
  }
  // A library's own index has the same format, but its games lie in the
  // library beside it, which it does not name: read as a query it would
  // open the index's own bytes as games.
  for (int i = 0; i < list->Count(); ++i) {
    if (list->Entry(i).TextIndex(kFieldFile) == 0) {
      CMessageBox::Information(m_mainFrame, CannotOpenMessage(path, "This file is not a saved query."));
      return;
    }
  }
  m_currentList = std::move(list);
  m_positionList = nullptr;
  // A single game opens through OpenEntry, because it lies in the file its entry names and not in
  // the query file.
  if (OpenGames(*m_currentList, path, 0) == 1) OpenEntry(*m_currentList, 0);
}

void CLibApp::OnCloseAll() {
  if (m_mainFrame) m_mainFrame->CloseAllChildFrames();
}

void CLibApp::OnAppAbout() {
  CAboutDlg about(m_mainFrame);
  about.exec();
}

}  // namespace tarvolen
