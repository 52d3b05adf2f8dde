// The engine process and the analysis pane against a scripted engine.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

#include <signal.h>
#include <sys/types.h>

#include "engine/analysispane.h"
#include "engine/engine.h"
#include "engine/enginelink.h"
#include "engine/enginelist.h"
#include "engine/engineprocess.h"
#include "engine/enginereader.h"
#include "engine/switchenginesdialog.h"
#include "ground/appservices.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char kAfterE4Fen[] = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";

CPosition FromFen(const char* fen) {
  CPosition position;
  position.ReadFen(fen);
  return position;
}

// The fixture folder is a string macro set by the build, joined here to the script's name.
QString FakeEngine() { return QStringLiteral(TARVOLEN_GUI_FIXTURES "/fake_engine.py"); }

// The parameter text becomes the script's command line, which is how a test chooses its behaviour.
// The protocol set here only tells our side what to speak, so a UCI entry also needs "--uci" in
// its parameters.
CEngineSettings FakeEntry(const QString& name, const QString& parameters, EEngineProtocol protocol) {
  CEngineSettings entry;
  entry.m_name = name.toStdString();
  entry.m_path = FakeEngine().toStdString();
  entry.m_initString = parameters.toStdString();
  entry.m_protocol = protocol;
  return entry;
}

// A process that has ended and been reaped has no /proc entry.
bool ProcessGone(qint64 pid) { return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

// Also true for a zombie: an orphan is reaped by whoever adopted it, which
// in a container may be nobody.
bool ProcessEnded(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  // The stat line reads like "123 (python3) Z 1 ...". The name may itself contain spaces or
  // brackets, so the search is for the last closing bracket, and the state letter stands two
  // characters after it: bracket at 12, Z at 14.
  const int close = text.lastIndexOf(')');
  // No bracket at all counts as ended too, which covers a process that vanished between opening
  // and reading.
  return close < 0 || text.mid(close + 2, 1) == "Z";
}

// The game window stand-in: records the pane's messages.
class Window : public QWidget {
 public:
  // One entry per pause message, in order: 1 for paused, 0 for resumed.
  QList<qintptr> pauses;
  int switches = 0;

  qintptr OnPause(const CNamedMessageEvent& m) {
    pauses.append(m.wParam());
    return 0;
  }
  qintptr OnSwitch(const CNamedMessageEvent&) {
    ++switches;
    return 0;
  }

 protected:
  bool event(QEvent* e) override {
    // The table is built once and shared by all windows. Messages it does not know go on to
    // QWidget, which still needs them for showing and painting.
    static const CMessageTable<Window> table{{kMsgEnginePause, &Window::OnPause},
                                             {kMsgSwitchEngine, &Window::OnSwitch}};
    if (table.Dispatch(this, e)) return true;
    return QWidget::event(e);
  }
};

}  // namespace

class TestEngine : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  // The script writes what it receives to this file, which makes it the tests' only view of the
  // engine's side. Its name is set anew for each test function.
  QString m_log;
  QStringList m_messages;

  // Reads the log afresh at each call, so it can be polled while the engine runs; before the file
  // exists the list is empty. The last newline leaves one empty piece, which is dropped, while
  // blank lines really sent stay: "hard", newline, newline gives "hard" and "".
  QStringList Sent() const {
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // What the engine was sent, without its own argv/cwd notes and the
  // keep-alive pings after the first two.
  QStringList Exchange() const {
    QStringList lines;
    for (const QString& line : Sent()) {
      if (line.startsWith(QLatin1String("argv: ")) || line.startsWith(QLatin1String("cwd: "))) continue;
      // Looks at the last line kept, not the last one read. After "analyze", "ping 3", "ping 4"
      // the first ping is kept as "ping", and the second is dropped because the last kept line is
      // no longer "analyze".
      const bool afterPosition =
          !lines.isEmpty() && lines.last() == QLatin1String("analyze");
      if (line.startsWith(QLatin1String("ping "))) {
        // Keep-alive pings come every second; the ones right after a
        // position belong to it. Their numbers depend on timing.
        if (afterPosition) lines << QStringLiteral("ping");
        continue;
      }
      lines << line;
    }
    return lines;
  }

 private slots:
  void init() {
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath(QStringLiteral("sent-%1.log").arg(QTest::currentTestFunction()));
    // The rows of a data-driven test share a function name and so a log; removing it keeps an
    // earlier row's lines out.
    QFile::remove(m_log);
    // The engine inherits the environment at its start, so this has to be set before any test
    // starts one.
    qputenv("FAKE_ENGINE_LOG", m_log.toLocal8Bit());
    m_messages.clear();
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages << text;
      return static_cast<int>(CMessageBox::kOk);
    });
  }

  // The answerer refers to this object, so it is taken out after each test and put back by init.
  void cleanup() { CMessageBox::SetAnswerer(nullptr); }

  void exchange_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("followingLine");
    QTest::addColumn<QString>("statistics");
    const QString start = QString::fromLatin1(kStartFen);
    const QString afterE4 = QString::fromLatin1(kAfterE4Fen);
    // The configured commands, the blank one included, come after the opening "xboard" and "post".
    // Each position is preceded by the side to move, "white" and then "black" after 1. e4, and a
    // running search is ended with "exit" before the next position. The pane shows this engine's
    // moves as it sent them.
    QTest::newRow("xboard") << static_cast<int>(EEngineProtocol::Xboard)
                            << QStringList{"", "xboard", "post", "hard", "", "level 0 5 0",
                                           "white", "force", "setboard " + start, "analyze",
                                           "exit", "black", "force", "setboard " + afterE4, "analyze",
                                           "exit", "quit"}
                            << "(+0.12) e2e4 p1 more" << "(+0.24) e7e5 p2 more" << "ply=2, time=0.04s, nodes=400";
    // Here "isready" follows the configured commands, and "stop" takes the part of "exit". The
    // pane writes UCI moves in game notation, so e7e5 with Black to move appears as "1... e5".
    QTest::newRow("uci") << static_cast<int>(EEngineProtocol::Uci)
                         << QStringList{"uci", "hard", "", "level 0 5 0", "isready", "position fen " + start,
                                        "go infinite", "stop", "position fen " + afterE4, "go infinite", "stop",
                                        "quit"}
                         << "(+0.11) 1. e4" << "(+0.22) 1... e5" << "ply=2, time=0.08s, nodes=400";
  }

  // The lines written for a start, two positions in a row and a stop, and
  // the pane following the second position.
  void exchange() {
    QFETCH(int, protocol);
    QFETCH(QStringList, expected);
    QFETCH(QString, firstLine);
    QFETCH(QString, followingLine);
    QFETCH(QString, statistics);
    Window window;
    auto* pane = new CAnalysisPane(&window);
    CEngine engine;
    CEngineSettings entry = FakeEntry("Fake", protocol == 1 ? "--uci" : "", static_cast<EEngineProtocol>(protocol));
    entry.m_commands = {"hard", "", "level 0 5 0"};
    // Attached before the start, so that the pane receives the start text, which is checked
    // straight after Start returns.
    pane->SetEngine(&engine);
    QCOMPARE(engine.Start(entry), 0);
    QVERIFY(pane->Text().startsWith(QLatin1String("Starting analysis mode...")));
    // A second start is refused and leaves the running engine alone, as the exchange below shows.
    QCOMPARE(engine.Start(entry), CEngine::kAlreadyStarted);
    // Started and reading: a program slow to start is pinged by the stall
    // guard.
    QTRY_VERIFY(Sent().contains(QStringLiteral("level 0 5 0")));
    engine.Analyze(FromFen(kStartFen));
    QTRY_VERIFY(pane->Text().contains(firstLine));
    engine.Analyze(FromFen(kAfterE4Fen));
    QTRY_VERIFY(pane->Text().contains(followingLine));
    // The new position's output replaces the old, so no line of the first search may remain.
    QVERIFY(!pane->Text().contains(firstLine));
    QCOMPARE(pane->StatisticsLine(), statistics);
    // Read while the engine still runs, because the number is needed after Stop to see the process
    // go.
    const qint64 pid = engine.ProcessId();
    QVERIFY(pid > 0);
    engine.Stop();
    QTRY_VERIFY(ProcessGone(pid));
    // The log is compared only once the process is gone, when nothing more can be added. On
    // failure the lines received are printed in one row.
    QVERIFY2(Exchange() == expected, qPrintable(Exchange().join(QLatin1Char('|'))));
    QVERIFY(m_messages.isEmpty());
  }

  // Parameters are split into words, nothing of a shell runs, and the
  // engine folder rule sets only the engine's working directory.
  void parametersAndDirectory() {
    const QString before = QDir::currentPath();
    CEngine engine;
    // The quotes keep "a b" and "x y" together as single words and are themselves removed. ";echo"
    // and "$HOME" arrive as plain text, which a shell would have acted on, so five words reach the
    // program.
    CEngineSettings entry = FakeEntry("Fake", "--quiet 'a b' ;echo $HOME \"x y\"", EEngineProtocol::Xboard);
    entry.m_changeDir = true;
    QCOMPARE(engine.Start(entry), 0);
    // The script notes its arguments first and its folder second, so two lines are enough to go
    // on.
    QTRY_VERIFY(Sent().size() >= 2);
    QCOMPARE(Sent().at(0), QStringLiteral("argv: --quiet|a b|;echo|$HOME|x y"));
    QCOMPARE(Sent().at(1), QStringLiteral("cwd: " TARVOLEN_GUI_FIXTURES));
    QCOMPARE(QDir::currentPath(), before);
    engine.Stop();
  }

  void startFailures_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<int>("result");
    QTest::newRow("missing program") << "/nonexistent/engine" << "" << CEngine::kCannotStart;
    // A folder exists but cannot be run, so it has to fail in the same way as a missing program.
    QTest::newRow("not executable") << QStringLiteral(TARVOLEN_GUI_FIXTURES) << "" << CEngine::kCannotStart;
    QTest::newRow("unclosed quote") << FakeEngine() << "'open" << CEngine::kBadParameters;
  }

  void startFailures() {
    QFETCH(QString, program);
    QFETCH(QString, parameters);
    QFETCH(int, result);
    CEngine engine;
    CEngineSettings entry = FakeEntry("Fake", parameters, EEngineProtocol::Xboard);
    entry.m_path = program.toStdString();
    QCOMPARE(engine.Start(entry), result);
    // After a failed start both calls must do nothing: no wait, and no message about a write.
    engine.Analyze(FromFen(kStartFen));
    engine.Stop();
    QVERIFY(m_messages.isEmpty());
  }

  // An engine that exits: the pane says so, and the next position shows
  // the write failure once, not again for later positions.
  void deadEngineWriteFailureShownOnce() {
    Window window;
    auto* pane = new CAnalysisPane(&window);
    CEngine engine;
    // Set up before the start, so that an engine ending at once is not missed.
    QSignalSpy ended(&engine, &CEngine::engineEnded);
    pane->SetEngine(&engine);
    QCOMPARE(engine.Start(FakeEntry("Fake", "--die-after-start", EEngineProtocol::Xboard)), 0);
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(pane->Text().contains(QLatin1String("The chess engine has ended.")));
    engine.Analyze(FromFen(kStartFen));
    QCOMPARE(m_messages, QStringList{QStringLiteral("Error writing to chess program")});
    engine.Analyze(FromFen(kAfterE4Fen));
    engine.Analyze(FromFen(kStartFen));
    QCOMPARE(m_messages.size(), 1);
  }

  // Without a pane the engine shows nothing: its start text, lines, end and
  // write failure come only as signals, the failure once.
  void engineReportsThroughSignalsAlone() {
    CEngine engine;
    QStringList texts;
    QStringList lines;
    int failures = 0;
    connect(&engine, &CEngine::startText, this, [&texts](const QString& text) { texts << text; });
    connect(&engine, &CEngine::analysisUpdated, this, [&lines](const CAnalysisUpdate& update) {
      for (const std::string& line : update.m_lines) lines << QString::fromStdString(line);
    });
    connect(&engine, &CEngine::writeFailed, this, [&failures] { ++failures; });
    QSignalSpy ended(&engine, &CEngine::engineEnded);
    // The start text is sent from within Start, so it is counted here without waiting.
    QCOMPARE(engine.Start(FakeEntry("Fake", "", EEngineProtocol::Xboard)), 0);
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.first().startsWith(QLatin1String("Starting analysis mode...")));
    engine.Analyze(FromFen(kStartFen));
    QTRY_VERIFY(!lines.isEmpty());
    QVERIFY2(lines.first().startsWith(QLatin1String("(+")), qPrintable(lines.first()));
    engine.Stop();
    QCOMPARE(failures, 0);

    // A second engine, while the failure counter goes on: it was 0 after the first, so the 1 below
    // comes from this one alone, in spite of two positions.
    CEngine dying;
    connect(&dying, &CEngine::writeFailed, this, [&failures] { ++failures; });
    QSignalSpy dyingEnded(&dying, &CEngine::engineEnded);
    QCOMPARE(dying.Start(FakeEntry("Fake", "--die-after-start", EEngineProtocol::Xboard)), 0);
    QTRY_COMPARE(dyingEnded.count(), 1);
    dying.Analyze(FromFen(kStartFen));
    dying.Analyze(FromFen(kAfterE4Fen));
    QCOMPARE(failures, 1);
    QVERIFY(m_messages.isEmpty());
    // Stopping an engine on purpose does not report it as ended. By now the event loop has run for
    // the other engine, so a late signal would have arrived.
    QCOMPARE(ended.count(), 0);
  }

  // An engine that ignores "quit" and SIGTERM is killed, and reaped.
  void stubbornEngineIsKilled() {
    qint64 pid = 0;
    {
      CEngine engine;
      QCOMPARE(engine.Start(FakeEntry("Fake", "--ignore-quit", EEngineProtocol::Xboard)), 0);
      engine.Analyze(FromFen(kStartFen));
      pid = engine.ProcessId();
      QVERIFY(pid > 0);
      // Waits until the search has begun, because only then does the shutdown send "exit" before
      // "quit".
      QTRY_VERIFY(Sent().contains(QStringLiteral("analyze")));
    }
    // The destructor at the end of the block does not wait for the engine, so the process still
    // exists here. The wait below keeps events running while it is brought down.
    QVERIFY(!ProcessGone(pid));
    QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(pid), 3000);
    QCOMPARE(Exchange().mid(Exchange().size() - 2), (QStringList{"exit", "quit"}));
  }

  // Pausing drops output: the pane's text stands still until resumed; the
  // button tells the game window.
  void pauseAndResume() {
    Window window;
    window.resize(400, 300);
    auto* pane = new CAnalysisPane(&window);
    pane->setGeometry(0, 0, 400, 200);
    window.show();
    CEngine engine;
    pane->SetEngine(&engine);
    QCOMPARE(engine.Start(FakeEntry("Fake", "--flood 200", EEngineProtocol::Xboard)), 0);
    engine.Analyze(FromFen(kStartFen));
    // The script keeps sending lines, so text that stands still below can only be due to the
    // pause.
    QTRY_VERIFY(pane->Text().contains(QLatin1String(" f20")));
    // The buttons are areas of the pane itself, so the click goes to the pane at the middle of the
    // button's rectangle.
    QTest::mouseClick(pane, Qt::LeftButton, {}, pane->PauseButtonRect().center());
    QVERIFY(pane->Paused());
    QVERIFY(engine.Paused());
    QCOMPARE(window.pauses, QList<qintptr>{1});
    const QString frozen = pane->Text();
    QTest::qWait(300);
    QCOMPARE(pane->Text(), frozen);
    QTest::mouseClick(pane, Qt::LeftButton, {}, pane->PauseButtonRect().center());
    QVERIFY(!engine.Paused());
    QCOMPARE(window.pauses, (QList<qintptr>{1, 0}));
    QTRY_VERIFY(pane->Text() != frozen);
    engine.Stop();
  }

  // Analysis runs undisturbed: nothing is written to an engine that has
  // answered for its position (some end their search on any input), while
  // one that stalls until input arrives is pinged until it answers.
  void searchIsLeftAlone_data() {
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("awaited");
    // This script would report "search aborted" if a line reached it during its search. Waiting
    // for a late line gives a stray ping time to do harm.
    QTest::newRow("ends its search on input") << "--stop-on-input --flood 20" << " f30";
    // This one answers only after further input, so its first line proves that a ping was sent.
    QTest::newRow("stalls until input") << "--stall" << "e2e4 p1";
  }

  void searchIsLeftAlone() {
    QFETCH(QString, parameters);
    QFETCH(QString, awaited);
    Window window;
    auto* pane = new CAnalysisPane(&window);
    CEngine engine;
    pane->SetEngine(&engine);
    QCOMPARE(engine.Start(FakeEntry("Fake", parameters, EEngineProtocol::Xboard)), 0);
    // Waits for the opening lines to arrive, so that the script's start-up time does not count as
    // a stall of the search.
    QTRY_VERIFY(Sent().contains(QStringLiteral("post")));
    engine.Analyze(FromFen(kStartFen));
    QTRY_VERIFY2_WITH_TIMEOUT(pane->Text().contains(awaited), qPrintable(Sent().join(QLatin1Char('|'))), 5000);
    QVERIFY(!pane->Text().contains(QLatin1String("search aborted")));
    engine.Stop();
  }

  // A position without moves: the engine's search ends, the pane says why
  // instead of showing the previous position's lines, and the next real
  // position is analysed again.
  void finalPositionsStopTheSearch_data() {
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("stopLine");
    QTest::addColumn<QString>("nextLine");
    QTest::newRow("xboard") << static_cast<int>(EEngineProtocol::Xboard) << "exit" << "e7e5 p2";
    QTest::newRow("uci") << static_cast<int>(EEngineProtocol::Uci) << "stop" << "1... e5";
  }

  void finalPositionsStopTheSearch() {
    QFETCH(int, protocol);
    QFETCH(QString, stopLine);
    QFETCH(QString, nextLine);
    const auto engineProtocol = static_cast<EEngineProtocol>(protocol);
    CSettings settings;
    // The link finds its engine by the stored default name, so the settings are written before it
    // is switched on.
    settings.WriteEngines(
        {FakeEntry("Alpha", engineProtocol == EEngineProtocol::Uci ? "--uci" : "", engineProtocol)}, "Alpha");
    Window window;
    CAppServices services;
    CEngineLink link(&window, services);
    QVERIFY(link.Toggle(FromFen(kStartFen), 0, 3, 500));
    QTRY_VERIFY(link.Pane()->Text().contains(QLatin1String("e4")));

    // White is checkmated here. The text is checked without waiting, since the pane must change at
    // once and not when the engine next speaks.
    link.PositionChanged(FromFen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), 4);
    QCOMPARE(link.Pane()->Text(), QStringLiteral("No analysis: the side to move is checkmated."));
    QCOMPARE(link.Pane()->StatisticsLine(), QString());
    QTRY_COMPARE(Sent().last(), stopLine);
    // The search is already ended, so the second final position must send nothing more; the count
    // is compared again below.
    const int sent = Sent().size();
    link.PositionChanged(FromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"), 5);
    QCOMPARE(link.Pane()->Text(), QStringLiteral("No analysis: the position is stalemate."));
    // Late output of the ended search is not shown either.
    QTest::qWait(200);
    QCOMPARE(link.Pane()->Text(), QStringLiteral("No analysis: the position is stalemate."));
    QCOMPARE(Sent().size(), sent);

    link.PositionChanged(FromFen(kAfterE4Fen), 1);
    QTRY_VERIFY(link.Pane()->Text().contains(nextLine));
    // One stop for the whole sequence: starting the next real position does not send another, as
    // no search was running. Checked before TurnOff, which ends the new search.
    QCOMPARE(Sent().filter(stopLine).size(), 1);
    link.TurnOff(3);
    QVERIFY(m_messages.isEmpty());
  }

  // The programs an engine starts itself end with it: when it is stopped,
  // and when its process object goes (as at the program's exit).
  void engineChildrenEndWithIt() {
    // Collects the process numbers the script logs for the programs it starts; the prefix "child:
    // " is 7 characters long.
    const auto children = [this] {
      QList<qint64> pids;
      for (const QString& line : Sent()) {
        if (line.startsWith(QLatin1String("child: "))) pids << line.mid(7).toLongLong();
      }
      return pids;
    };
    {
      CEngine engine;
      QCOMPARE(engine.Start(FakeEntry("Fake", "--fork-children", EEngineProtocol::Xboard)), 0);
      // Both children must be running before the engine is stopped, or there would be nothing to
      // see ending.
      QTRY_COMPARE(children().size(), 2);
      engine.Stop();
    }
    QTRY_VERIFY_WITH_TIMEOUT(ProcessEnded(children().at(0)) && ProcessEnded(children().at(1)), 3000);

    // Without this the first engine's children would already satisfy the count of two below, and
    // the wrong processes would be watched.
    QFile::remove(m_log);
    auto* process = new CEngineProcess;
    process->start(FakeEngine(), {QStringLiteral("--fork-children")});
    QVERIFY(process->waitForStarted());
    QTRY_COMPARE(children().size(), 2);
    // Equal numbers mean that the engine leads a process group of its own. Programs it starts join
    // that group by default, which keeps them apart from the test's own processes.
    QCOMPARE(process->GroupId(), process->processId());
    // No stop is requested first: deleting the object alone has to end the children, and within
    // one second instead of three.
    delete process;
    QTRY_VERIFY_WITH_TIMEOUT(ProcessEnded(children().at(0)) && ProcessEnded(children().at(1)), 1000);
  }

  // Three lines from a UCI engine as a block, best first, with the options
  // sent first; scores from White's side with Black to move.
  void linesAndWhiteScores() {
    CSettings settings;
    CEngineSettings entry = FakeEntry("Beta", "--uci", EEngineProtocol::Uci);
    entry.m_lines = 3;
    entry.m_options = {{"Hash", "64"}};
    settings.WriteEngines({entry}, "Beta");
    settings.WriteBool("Analysis", "ScoresFromWhite", true);
    Window window;
    CAppServices services;
    CEngineLink link(&window, services);
    QVERIFY(link.Toggle(FromFen(kAfterE4Fen), 1, 3, 500));
    // UCI scores are given for the side to move, Black here, so each is negated: a line worth 0.11
    // to Black reads -0.11. The best line for Black thus has the lowest number and still comes
    // first.
    QTRY_COMPARE(link.Pane()->Text(), QStringLiteral("(-0.11) 1... e5\n(-0.09) 1... d5\n(-0.08) 1... c5"));
    const QStringList sent = Sent();
    // The entry's own options go out first, then the line count of 3 as MultiPV, and both before
    // "isready".
    QVERIFY(sent.indexOf(QStringLiteral("setoption name Hash value 64")) < sent.indexOf(QStringLiteral("setoption name MultiPV value 3")));
    QVERIFY(sent.indexOf(QStringLiteral("setoption name MultiPV value 3")) < sent.indexOf(QStringLiteral("isready")));
    link.TurnOff(3);
    // Settings outlast this test, so the choice is put back for those that follow.
    settings.WriteBool("Analysis", "ScoresFromWhite", false);
  }

  // Copying, by the button here, leaves long lines shown from their start,
  // so the lines that follow show their scores.
  void copyLeavesLinesShownFromTheirStart() {
    Window window;
    window.resize(300, 200);
    auto* pane = new CAnalysisPane(&window);
    pane->setGeometry(0, 0, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList lines;
    // Twenty lines of over 200 characters overflow a pane of 300 by 200 both ways, so the two
    // scroll bars checked below have something to scroll.
    for (int i = 0; i < 20; ++i) lines << QStringLiteral("(+0.%1) ").arg(i) + QString(200, QLatin1Char('x'));
    pane->SetText(lines.join(QLatin1Char('\n')));
    QTextCursor cursor = pane->TextArea()->textCursor();
    cursor.movePosition(QTextCursor::End);
    // Selecting the last five characters of the long last line moves the view to the right, the
    // state from which copying must bring it back.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 5);
    pane->TextArea()->setTextCursor(cursor);
    QTest::mouseClick(pane, Qt::LeftButton, {}, pane->CopyButtonRect().center());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("xxxxx"));
    CAnalysisUpdate update;
    update.m_lines = {"(+0.99) e4 e5"};
    pane->ApplyUpdate(update);
    QVERIFY(pane->Text().endsWith(QLatin1String("(+0.99) e4 e5")));
    // Zero means that lines are shown from their scores on; the vertical bar stays at its end,
    // where the newest line is.
    QCOMPARE(pane->TextArea()->horizontalScrollBar()->value(), 0);
    QCOMPARE(pane->TextArea()->verticalScrollBar()->value(), pane->TextArea()->verticalScrollBar()->maximum());
  }

  void copy() {
    Window window;
    auto* pane = new CAnalysisPane(&window);
    pane->SetText(QStringLiteral("(+0.10) e4\n(+0.20) e4 e5"));
    // With nothing selected, the whole text is copied.
    pane->Copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("(+0.10) e4\n(+0.20) e4 e5"));
    QTextCursor cursor = pane->TextArea()->textCursor();
    cursor.setPosition(8);
    // Positions 8 to 16 run from the first "e4" across the line break to "(+0.2". Qt's text cursor
    // marks a break in a selection with a separator character of its own, yet the clipboard must
    // hold a newline.
    cursor.setPosition(16, QTextCursor::KeepAnchor);
    pane->TextArea()->setTextCursor(cursor);
    pane->Copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("e4\n(+0.2"));
    QVERIFY(!pane->TextArea()->textCursor().hasSelection());
  }

  // Analysis as the game window runs it: on with the default engine,
  // following positions, pause, switching engines, off.
  void linkOnPauseSwitchOff() {
    CSettings settings;
    // The default engine is stored as "alpha" but must be found as "Alpha", so names are matched
    // without regard to case.
    settings.WriteEngines({FakeEntry("Alpha", "", EEngineProtocol::Xboard),
                           FakeEntry("Beta", "--uci", EEngineProtocol::Uci)},
                          "alpha");
    // The height is kept under view number 3, the same number that is given to Toggle and read
    // back at the end.
    settings.WriteViewHeight(3, 150);
    Window window;
    window.resize(600, 500);
    CAppServices services;
    CEngineLink link(&window, services);
    QVERIFY(link.Toggle(FromFen(kStartFen), 0, 3, 500));
    QVERIFY(link.IsOn());
    QVERIFY(link.Pane() != nullptr);
    QCOMPARE(link.Height(), 150);
    QCOMPARE(link.Pane()->EngineName(), QStringLiteral("Alpha"));
    QTRY_VERIFY(link.Pane()->Text().contains(QLatin1String("e2e4 p1")));
    const qint64 alpha = link.Engine()->ProcessId();

    link.PositionChanged(FromFen(kAfterE4Fen), 1);
    QTRY_VERIFY(link.Pane()->Text().contains(QLatin1String("e7e5 p2")));
    // Pausing and resuming at an unchanged position sends nothing new: the start and the position
    // after 1. e4 make two "setboard" lines. A position that arrives during the pause is held back
    // and becomes the third on resuming.
    link.SetPaused(true);
    link.SetPaused(false);
    link.SetPaused(true);
    link.PositionChanged(FromFen(kStartFen), 0);
    QTest::qWait(100);
    QCOMPARE(Sent().filter(QStringLiteral("setboard")).size(), 2);
    link.SetPaused(false);
    QTRY_COMPARE(Sent().filter(QStringLiteral("setboard")).size(), 3);

    // The current engine's name in either case and an unknown name all leave the engine running,
    // which the unchanged process number proves.
    link.SwitchTo(QStringLiteral("Alpha"));
    link.SwitchTo(QStringLiteral("alpha"));
    link.SwitchTo(QStringLiteral("Gamma"));
    QCOMPARE(link.Engine()->ProcessId(), alpha);
    link.SwitchTo(QStringLiteral("Beta"));
    QCOMPARE(link.Pane()->EngineName(), QStringLiteral("Beta"));
    QTRY_VERIFY(ProcessGone(alpha));
    QTRY_VERIFY(link.Pane()->Text().contains(QLatin1String("1. e4")));
    // The new engine takes over the position being shown, here the start, without a further call
    // to PositionChanged.
    QVERIFY(Sent().contains(QStringLiteral("position fen ") + kStartFen));

    // One step adds 10 pixels, 150 to 160, and the new height is what turning off stores.
    link.Increase(500);
    QCOMPARE(link.Height(), 160);
    const qint64 beta = link.Engine()->ProcessId();
    // Toggle returns whether analysis is now on, so false is the expected answer to switching it
    // off.
    QVERIFY(!link.Toggle(FromFen(kStartFen), 0, 3, 500));
    QVERIFY(link.Pane() == nullptr);
    QCOMPARE(settings.ReadViewHeight(3), 160);
    QTRY_VERIFY(ProcessGone(beta));
    QVERIFY(m_messages.isEmpty());
  }

  // The pane's right-click dialog names the engine; the game window hears
  // of it and switches to the pane's choice.
  void switchFromThePane() {
    CSettings settings;
    settings.WriteEngines({FakeEntry("Alpha", "", EEngineProtocol::Xboard),
                           FakeEntry("Beta", "--uci", EEngineProtocol::Uci)},
                          "Alpha");
    Window window;
    CAppServices services;
    CEngineLink link(&window, services);
    QVERIFY(link.Toggle(FromFen(kStartFen), 0, 3, 500));
    // Scheduled before ChooseEngine, which blocks until its dialog is closed.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<CSwitchEnginesDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->List()->currentItem()->text(), QStringLiteral("Alpha"));
      dialog->List()->setCurrentRow(1);
      dialog->accept();
    });
    link.Pane()->ChooseEngine();
    // The pane only remembers the choice and tells the window by a message that arrives through
    // the event loop. The engine itself changes when the window calls SwitchToPaneChoice.
    QCOMPARE(link.Pane()->SwitchName(), QStringLiteral("Beta"));
    QTRY_COMPARE(window.switches, 1);
    link.SwitchToPaneChoice();
    QCOMPARE(link.Pane()->EngineName(), QStringLiteral("Beta"));
    link.TurnOff(3);
  }

  void linkFailures_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("message");
    QTest::newRow("no default engine") << FakeEngine() << "" << "No chess engine is available!";
    QTest::newRow("engine cannot start") << "/nonexistent/engine" << "Alpha" << "Unable to start chess engine!";
  }

  void linkFailures() {
    QFETCH(QString, program);
    QFETCH(QString, active);
    QFETCH(QString, message);
    CSettings settings;
    CEngineSettings entry = FakeEntry("Alpha", "", EEngineProtocol::Xboard);
    entry.m_path = program.toStdString();
    settings.WriteEngines({entry}, active.toStdString());
    Window window;
    CAppServices services;
    CEngineLink link(&window, services);
    // On either failure the link must be back as it was, off and without a pane, after exactly one
    // message.
    QVERIFY(!link.Toggle(FromFen(kStartFen), 0, 3, 500));
    QVERIFY(!link.IsOn());
    QVERIFY(link.Pane() == nullptr);
    QCOMPARE(m_messages, QStringList{message});
  }

  void heights_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("client");
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("increased");
    QTest::addColumn<int>("decreased");
    QTest::newRow("stored fits") << 200 << 600 << 200 << 210 << 190;
    QTest::newRow("client lower than stored") << 500 << 400 << 200 << 500 << 490;
    // Growing is allowed while the height is below the client's less 60. With 400 that limit is
    // 340, so 340 stays as it is.
    QTest::newRow("increase stops short") << 340 << 400 << 340 << 340 << 330;
    // The limit is tested before the step, not after it, so 339 still grows by the full 10 to 349.
    QTest::newRow("increase last step") << 339 << 400 << 339 << 349 << 329;
    QTest::newRow("decrease stops") << 60 << 400 << 60 << 70 << 60;
    // Shrinking works the same way with a limit of 60: 61 is above it and drops to 51, while 60
    // stays.
    QTest::newRow("decrease last step") << 61 << 400 << 61 << 71 << 51;
  }

  void heights() {
    QFETCH(int, height);
    QFETCH(int, client);
    QFETCH(int, initial);
    QFETCH(int, increased);
    QFETCH(int, decreased);
    QCOMPARE(CAnalysisPane::InitialHeight(height, client), initial);
    QCOMPARE(CAnalysisPane::IncreasedHeight(height, client), increased);
    QCOMPARE(CAnalysisPane::DecreasedHeight(height), decreased);
  }
};

QTEST_MAIN(TestEngine)
#include "test_engine.moc"
