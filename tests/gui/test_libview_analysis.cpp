// Analysis in the game window: Ctrl+A with the default engine, following
// the steps through the game, the pane's place, pause and off.
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "engine/analysispane.h"
#include "engine/enginelink.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "settings/settings.h"
#include "shell/libapp.h"

using namespace tarvolen;

// Both tests run analysis against a scripted engine from the fixtures. It has to be stored in the
// settings as the default engine before the analysis command is given, and its log path must be in
// the environment before the process starts, because a child process inherits the environment as
// it is at that moment.
class TestLibViewAnalysis : public QObject {
  Q_OBJECT

 private slots:
  void analysisFollowsTheGame() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("sent.log"));
    qputenv("FAKE_ENGINE_LOG", log.toLocal8Bit());
    CSettings settings;
    CEngineSettings entry;
    entry.m_name = "Fake";
    entry.m_path = TARVOLEN_GUI_FIXTURES "/fake_engine.py";
    settings.WriteEngines({entry}, "Fake");
    auto doc = std::make_unique<CLibDoc>();
    doc->PastePgn("[White \"Anna\"]\n[Black \"Ben\"]\n\n1. e4 e5 2. Nf3 *\n");
    CAppServices services;
    auto view = std::make_unique<CLibView>(*doc, services);
    view->resize(800, 500);
    view->show();
    CCommandState state;
    QVERIFY(view->OnUpdateCommand(cmd::kAnalyzePosition, state) && state.enabled && !state.checked);
    QVERIFY(view->OnCommand(cmd::kAnalyzePosition));
    CEngineLink* link = view->Analysis();
    QVERIFY(link->IsOn());
    QVERIFY(link->Pane() != nullptr);
    QVERIFY(view->OnUpdateCommand(cmd::kAnalyzePosition, state) && state.checked);
    // QRect::bottom() is the last row inside the rectangle, so + 1 is the first row below it, and
    // a gap of 15 pixels follows. A score area ending at row 300 puts the pane at 316.
    QCOMPARE(link->Pane()->geometry().top(), view->ScoreRect().bottom() + 1 + 15);
    QTRY_VERIFY(link->Pane()->Text().contains(QLatin1String("(+")));
    // Counts the positions sent to the engine so far. A log that cannot be opened gives -1, which
    // keeps it apart from a log without positions.
    auto setboards = [&] {
      QFile file(log);
      return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).count(QLatin1String("setboard")) : -1;
    };
    const int before = setboards();
    view->OnCommand(cmd::kNextMove);
    QTRY_COMPARE(setboards(), before + 1);
    view->OnCommand(cmd::kPauseAnalysis);
    QVERIFY(link->Paused());
    view->OnCommand(cmd::kNextMove);
    // That nothing is sent cannot be awaited, so a fixed time passes before the count is compared.
    QTest::qWait(100);
    QCOMPARE(setboards(), before + 1);
    view->OnCommand(cmd::kPauseAnalysis);
    // Resuming sends the position reached during the pause, once.
    QTRY_COMPARE(setboards(), before + 2);
    view->OnCommand(cmd::kAnalyzePosition);
    QVERIFY(!link->IsOn());
    QVERIFY(link->Pane() == nullptr);
    // Without the pane the score area reaches down to 6 pixels above the lower edge: row 493 in a
    // window 500 high.
    QCOMPARE(view->ScoreRect().bottom(), 500 - 6 - 1);
  }

  // A changed analysis font or colour reaches a pane already on screen.
  void openPaneTakesChangedFontAndColour() {
    QTemporaryDir dir;
    qputenv("FAKE_ENGINE_LOG", dir.filePath(QStringLiteral("sent.log")).toLocal8Bit());
    CLibApp app;
    CEngineSettings entry;
    entry.m_name = "Fake";
    entry.m_path = TARVOLEN_GUI_FIXTURES "/fake_engine.py";
    app.Settings().WriteEngines({entry}, "Fake");
    auto doc = std::make_unique<CLibDoc>();
    doc->PastePgn("1. e4 e5 *\n");
    auto view = std::make_unique<CLibView>(*doc, app);
    view->resize(800, 500);
    view->show();
    QVERIFY(view->OnCommand(cmd::kAnalyzePosition));
    QPlainTextEdit* text = view->Analysis()->Pane()->TextArea();

    struct Change {
      const char* message;
      int pointSize;
      QColor colour;
    };
    // Both rows change the font and the colour but send only one message, so either message alone
    // must bring both to the pane.
    for (const Change& change : {Change{kMsgUpdateFont, 17, QColor(10, 20, 30)},
                                 Change{kMsgUpdateColors, 13, QColor(200, 100, 50)}}) {
      QFont font = text->font();
      font.setPointSize(change.pointSize);
      app.SetFont(kAnalysisFont, font);
      // Packs the colour with red in the lowest byte: (10, 20, 30) becomes 10 + 20 * 256 + 30 *
      // 65536 = 1971210.
      app.Preferences().m_analysis = change.colour.red() | change.colour.green() << 8 | change.colour.blue() << 16;
      SendNamedMessage(view.get(), change.message);
      QCOMPARE(text->font().pointSize(), change.pointSize);
      QCOMPARE(text->palette().color(QPalette::Base), change.colour);
    }
    // Turns the analysis off and removes the pane; "text" belongs to it and must not be used after
    // this.
    view->OnCommand(cmd::kAnalyzePosition);
  }
};

QTEST_MAIN(TestLibViewAnalysis)
#include "test_libview_analysis.moc"
