// The main window with the application: menus of both states, commands by
// key, status panes, the preference relay, stored layout and position,
// dropped files and help.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "gamewindow/libview.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/commandtable.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "guitestsupport.h"
#include "shell/childframe.h"
#include "shell/gameviewfactory.h"
#include "shell/helpwindow.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

// Counts the named messages a window receives.
class CMessageCounter : public QWidget {
 public:
  using QWidget::QWidget;
  QStringList received;

 protected:
  bool event(QEvent* event) override {
    const QString name = NamedMessageName(event->type());
    if (!name.isEmpty()) {
      received.append(name);
      return true;
    }
    return QWidget::event(event);
  }
};

QStringList MenuTitles(QMainWindow& frame) {
  QStringList titles;
  for (QAction* action : frame.menuBar()->actions()) titles.append(action->text());
  return titles;
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;

  void NewFrame() {
    m_frame = std::make_unique<CMainFrame>();
    m_app->SetMainFrame(m_frame.get());
  }
  void CloseFrame() {
    m_frame->close();
    m_frame.reset();
  }

 private slots:
  void init() {
    ResetSettings();
    m_app = std::make_unique<CLibApp>();
    NewFrame();
  }
  void cleanup() {
    CMessageBox::SetAnswerer([](const QString&) { return static_cast<int>(CMessageBox::kNo); });
    if (m_frame) CloseFrame();
    CMessageBox::SetAnswerer(nullptr);
    m_app.reset();
  }

  // The menus follow the open games; Ctrl+N by key opens a game.
  void menusFollowTheOpenGames() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QCOMPARE(MenuTitles(*m_frame), (QStringList{"&File", "&View", "&Tools", "&Help"}));
    QCOMPARE(m_frame->Commands().Action(cmd::kViewReplayBar)->text(), QStringLiteral("&Replay Bar"));
    QTest::keyClick(m_frame.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(static_cast<int>(m_frame->ChildFrames().size()), 1);
    QCOMPARE(MenuTitles(*m_frame),
             (QStringList{"&File", "&Edit", "&Board", "&Replay", "&Analysis", "&View", "&Tools", "&Window", "&Help"}));
    QCOMPARE(m_frame->Commands().Action(cmd::kViewReplayBar)->text(), QStringLiteral("R&eplay Bar"));
    // Named once: as "Tarvolen - [Game]" while the game window is maximized.
    QVERIFY(m_frame->windowTitle().startsWith(QStringLiteral("Tarvolen - ")));
    QCOMPARE(m_frame->windowTitle().count(m_frame->ActiveChildFrame()->windowTitle()), 1);
    // Commands nobody handles are off; those that are never on stay off.
    m_frame->Commands().UpdateAll();
    QVERIFY(!m_frame->Commands().Action(cmd::kIndexPgnFile)->isEnabled());
    // Find Positions looks for the position of the active game.
    QVERIFY(m_frame->Commands().Action(cmd::kFindPositions)->isEnabled());
    QVERIFY(m_frame->Commands().Action(cmd::kFindGames)->isEnabled());
    QVERIFY(m_frame->Execute(cmd::kFileClose));
    QTRY_COMPARE(static_cast<int>(m_frame->ChildFrames().size()), 0);
    QCOMPARE(MenuTitles(*m_frame), (QStringList{"&File", "&View", "&Tools", "&Help"}));
    m_frame->Commands().UpdateAll();
    QVERIFY(!m_frame->Commands().Action(cmd::kFindPositions)->isEnabled());
  }

  // The lock-key panes follow the keys, read at each idle update; blank
  // while a key is off or its state is unknown.
  void lockKeyPanesFollowTheKeys() {
    std::optional<CLockKeys> keys = CLockKeys{true, false, true};
    m_frame->SetLockKeyReader([&keys] { return keys; });
    auto panes = [this] {
      return QStringList{m_frame->PaneText(CMainFrame::kPaneCaps), m_frame->PaneText(CMainFrame::kPaneNum),
                         m_frame->PaneText(CMainFrame::kPaneScroll)};
    };
    QCOMPARE(panes(), (QStringList{"CAP", "", "SCRL"}));
    keys = CLockKeys{false, true, false};
    QTRY_COMPARE(panes(), (QStringList{"", "NUM", ""}));
    keys.reset();
    QTRY_COMPARE(panes(), (QStringList{"", "", ""}));
    m_frame->SetLockKeyReader(nullptr);
  }

  // Every key belongs to one command: with game windows open, no two
  // actions or shortcuts of the main window share a key, and Ctrl+W
  // reaches its command instead of a doubled key's warning.
  void everyKeyBelongsToOneCommand() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_app->OnFileNew();
    m_app->OnFileNew();
    // The keys of the main window with one game window: those of the other
    // game window are not in play.
    auto childFrameOf = [](QObject* object) -> CChildFrame* {
      for (; object; object = object->parent()) {
        if (auto* child = qobject_cast<CChildFrame*>(object)) return child;
      }
      return nullptr;
    };
    for (CChildFrame* game : m_frame->ChildFrames()) {
      QMap<QString, QStringList> owners;
      for (QAction* action : m_frame->findChildren<QAction*>()) {
        const CChildFrame* owner = childFrameOf(action);
        if (owner && owner != game) continue;
        for (const QKeySequence& key : action->shortcuts()) {
          owners[key.toString()].append(QStringLiteral("%1 (%2)").arg(action->text(), action->data().toString()));
        }
      }
      for (QShortcut* shortcut : m_frame->findChildren<QShortcut*>()) {
        const CChildFrame* owner = childFrameOf(shortcut);
        if (!owner || owner == game) owners[shortcut->key().toString()].append(QStringLiteral("shortcut"));
      }
      QVERIFY(owners.contains(QStringLiteral("Ctrl+W")));
      for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        QVERIFY2(it.value().size() == 1,
                 qPrintable(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "))));
      }
    }

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      warnings.append(text);
    });
    QTest::keyClick(m_frame->ActiveChildFrame()->View(), Qt::Key_W, Qt::ControlModifier);
    qInstallMessageHandler(previous);
    QVERIFY2(warnings.filter(QStringLiteral("Ambiguous")).isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QCOMPARE(static_cast<int>(m_frame->ChildFrames().size()), 2);
  }

  // Tool bar buttons in their order, with icons.
  void toolBarsHoldTheirButtons() {
    const QList<QAction*> replay = m_frame->ReplayBar()->actions();
    QList<int> ids;
    for (QAction* action : replay) {
      if (!action->isSeparator()) ids.append(action->data().toInt());
    }
    QCOMPARE(ids, (QList<int>{cmd::kBeginningOfGame, cmd::kFirstMove, cmd::kPriorMove, cmd::kNextMove, cmd::kLastMove,
                             cmd::kEndOfGame, cmd::kNextVariation, cmd::kPriorVariation, cmd::kAutoPlay}));
    int buttons = 0;
    for (QAction* action : m_frame->MainBar()->actions()) {
      if (action->isSeparator()) continue;
      ++buttons;
      QVERIFY(!action->icon().isNull());
    }
    QCOMPARE(buttons, 18);
  }

  // A status text posted to the frame shows in its pane.
  void statusPaneShowsPostedText() {
    PostNamedMessage(m_frame.get(), kMsgUpdateStatusBarPane, 2, 0, QStringLiteral("SOLITAIRE"));
    PostNamedMessage(m_frame.get(), kMsgUpdateStatusBarPane, 1, 0, QStringLiteral("White to move"));
    QCoreApplication::sendPostedEvents(m_frame.get());
    QCOMPARE(m_frame->PaneText(CMainFrame::kPaneSolitaire), QStringLiteral("SOLITAIRE"));
    QCOMPARE(m_frame->PaneText(CMainFrame::kPaneStatus), QStringLiteral("White to move"));
  }

  // The preference messages reach every window of every game, and only
  // those asked for.
  void preferenceRelayReachesEveryGameWindow() {
    m_app->OnFileNew();
    m_app->OnFileNew();
    std::vector<CMessageCounter*> counters;
    for (CChildFrame* child : m_frame->ChildFrames()) counters.push_back(new CMessageCounter(child->widget()));
    m_frame->RelayPreferenceChanges(false, true, false, false);
    QCoreApplication::sendPostedEvents();
    for (CMessageCounter* counter : counters) QCOMPARE(counter->received, QStringList{kMsgUpdateCaption});
    m_frame->RelayPreferenceChanges(false, false, false, true);
    QCoreApplication::sendPostedEvents();
    for (CMessageCounter* counter : counters)
      QCOMPARE(counter->received, (QStringList{kMsgUpdateCaption, kMsgUpdateColors, kMsgUpdateFont}));
  }

  // A hidden replay bar stays hidden at the next start; a layout that
  // cannot be applied gives the message and the default bars.
  void barStateSurvivesARestartAndReportsDamage() {
    m_frame->show();
    QVERIFY(m_frame->Execute(cmd::kViewReplayBar));
    QVERIFY(m_frame->ReplayBar()->isHidden());
    QVERIFY(!m_frame->Commands().State(cmd::kViewReplayBar).checked);
    QVERIFY(m_frame->Commands().State(cmd::kViewMainBar).checked);
    CloseFrame();
    NewFrame();
    m_frame->show();
    QVERIFY(m_frame->ReplayBar()->isHidden());
    QVERIFY(!m_frame->MainBar()->isHidden());
    CloseFrame();
    m_app->Settings().WriteText("BarState", "Layout", "bm90IGEgbGF5b3V0");
    CBoxRecorder boxes;
    NewFrame();
    QCOMPARE(boxes.texts, QStringList{"Unable to load toolbar positions.\nIf the problem persists, delete file "
                                      "\"Tarvolen.ini\" to repair."});
    QVERIFY(!m_frame->ReplayBar()->isHidden());
  }

  // The stored window place is used only when all four values are above 0
  // and it lies on a screen; with Save off it is neither read nor written.
  void windowPositionRules_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("used");
    QTest::newRow("on screen") << 20 << 30 << true;
    QTest::newRow("left edge at 0") << 0 << 30 << false;
    QTest::newRow("off every screen") << 90000 << 90000 << false;
  }
  void windowPositionRules() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, used);
    CSettings& settings = m_app->Settings();
    settings.WriteInt("WinPos", "x", x);
    settings.WriteInt("WinPos", "y", y);
    settings.WriteInt("WinPos", "xSize", 500);
    settings.WriteInt("WinPos", "ySize", 400);
    QCOMPARE(m_frame->RestoreWindowPosition(), used);
    if (used) QCOMPARE(m_frame->size(), QSize(500, 400));
  }
  void windowPositionNotKeptWhenSaveIsOff() {
    m_app->Settings().WriteBool("WinPos", "Save", false);
    m_frame->show();
    CloseFrame();
    QVERIFY(!m_app->Settings().HasKey("WinPos", "x"));
    m_app->Settings().WriteBool("WinPos", "Save", true);
    NewFrame();
    m_frame->show();
    CloseFrame();
    QVERIFY(m_app->Settings().HasKey("WinPos", "x"));
  }

  // A file dropped on the window opens.
  void droppedFileOpens() {
    QTemporaryDir dir;
    const QString game = WriteFile(dir.filePath("dropped.pgn"), LibraryText(1));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(game)});
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_frame.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(QCoreApplication::sendEvent(m_frame.get(), &drop));
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(static_cast<int>(m_frame->ChildFrames().size()), 1);
    QCOMPARE(m_frame->ChildFrames().front()->Document().PathName(), game.toStdString());
  }

  // Recent files appear above Exit and open by their command.
  void recentFilesOpenFromTheFileMenu() {
    QTemporaryDir dir;
    const QString game = WriteFile(dir.filePath("recent.pgn"), LibraryText(1));
    m_app->RecentFiles().Add(game.toStdString());
    m_app->RecentFilesChanged();
    QAction* first = m_frame->Commands().Action(cmd::kFileMruFirst);
    QCOMPARE(first->text(), QStringLiteral("&1 ") + game);
    QVERIFY(m_frame->Commands().State(cmd::kFileMruFirst).enabled);
    QVERIFY(!m_frame->Commands().State(cmd::kFileMruFirst + 1).enabled);
    QVERIFY(m_frame->Execute(cmd::kFileMruFirst));
    QCOMPARE(static_cast<int>(m_frame->ChildFrames().size()), 1);
  }

  // Help opens at its contents, index and search.
  void helpShowsContentsIndexAndSearch() {
    QVERIFY(m_frame->Execute(cmd::kHelpSearch));
    auto* help = m_frame->findChild<CHelpWindow*>();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QVERIFY(help->Search(QStringLiteral("index library")).contains(QStringLiteral("opening.html")));
    QVERIFY(help->Search(QStringLiteral("no-such-word-anywhere")).isEmpty());
    QVERIFY(help->Browser()->source().toString().endsWith(QStringLiteral("index.html")));
    QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Opening games")));
    QVERIFY(m_frame->Execute(cmd::kHelpIndex));
    QVERIFY(help->findChild<QListWidget*>(QStringLiteral("Index"))->count() > 10);

    // The key list is made from the commands: every accelerator is on it,
    // and a command without one shows its menu letter.
    help->ShowPage(QStringLiteral("keys.html"));
    const QString keys = help->Browser()->toPlainText();
    for (const CCommandInfo& info : CommandTable()) {
      for (const QKeySequence& key : CCommandRegistry::Accelerators(info.menuText, info.extraKeys)) {
        QVERIFY2(keys.contains(key.toString(QKeySequence::NativeText)), info.menuText);
      }
    }
    QVERIFY(keys.contains(QStringLiteral("Save As... (A)")));
    QVERIFY(help->Search(QStringLiteral("Ctrl+Shift+R")).contains(QStringLiteral("keys.html")));
  }

  // A first window is large enough for the board new games get, within
  // the screen; where the screen is too small for it, the board steps down
  // until rank 1 and the file letters show.
  void firstWindowHoldsTheWholeBoard() {
    m_app->Settings().WriteInt("General", "DefaultBoard", 6);
    m_app->ReloadPreferences();
    m_frame->resize(400, 300);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    const QFont labelFont = m_app->Font(kLabelFont);
    m_frame->GrowToHold(GameViewSizeFor(8 * 80, labelFont));
    const QRect available = m_frame->screen()->availableGeometry();
    QVERIFY(m_frame->width() > 400 && m_frame->height() > 300);
    QVERIFY(m_frame->width() <= available.width() && m_frame->height() <= available.height());

    for (const bool maximized : {false, true}) {
      m_app->Preferences().m_showGameMaximized = maximized;
      QVERIFY(m_frame->Execute(cmd::kFileNew));
      CChildFrame* child = m_frame->ActiveChildFrame();
      QVERIFY(child != nullptr);
      auto* view = qobject_cast<CLibView*>(child->widget());
      QVERIFY(view != nullptr);
      QCoreApplication::processEvents();
      const QRect area = m_frame->mdiArea()->viewport()->rect();
      QVERIFY2(area.contains(child->geometry()), maximized ? "maximized" : "normal");
      const int lettersBottom = view->BoardRect().bottom() + 9 + QFontMetrics(labelFont).lineSpacing();
      QVERIFY2(lettersBottom <= view->height(), qPrintable(QStringLiteral("%1 > %2").arg(lettersBottom).arg(view->height())));
      // The offscreen screen is too small for 80-pixel squares.
      if (available.height() < 8 * 80 + 100) QVERIFY(child->Document().BoardStyle().Size() < 6);
    }
  }

  // Another part of the program adds its frame command with one call.
  void frameCommandsCanBeAdded() {
    int ran = 0;
    bool enabled = false;
    m_frame->AddFrameCommand(
        cmd::kEngines, [&ran] { ++ran; }, [&enabled](CCommandState& state) { state.enabled = enabled; });
    QVERIFY(!m_frame->Execute(cmd::kEngines));
    enabled = true;
    QVERIFY(m_frame->Execute(cmd::kEngines));
    QCOMPARE(ran, 1);
  }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
