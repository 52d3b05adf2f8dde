// Evaluation and clock commands of online games: the score sheet shows
// their values in the comment font without the command text, the graph
// under the sheet draws the evaluations and goes to a clicked move, and the
// clocks above the sheet follow the game.

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "guitestsupport.h"
#include "programwindows.h"
#include "score/clockstrip.h"
#include "score/evalgraph.h"
#include "score/movview.h"
#include "score/qttextmeasurer.h"
#include "settings/settings.h"
#include "shell/childframe.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

// As an online server exports a game: every move's comment holds the
// evaluation from White's side and the mover's clock.
const QByteArray kOnlineGame =
    "[Event \"Rated Blitz game\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n"
    "1. e4 { [%eval 0.35] [%clk 0:03:00] } 1... e5 { [%eval 7.5] [%clk 0:02:58] } "
    "2. Nf3 { [%eval #-3] [%clk 0:02:51] } 2... Nc6 { [%eval -0.5] [%emt 0:00:09] [%clk 0:02:49] } *\n";

// The node of the main-line move at that ply.
const CGameNode* MoveAtPly(const CGameRecord& game, int ply) {
  const CGameNode* node = game.Root();
  for (int i = 0; i < ply && node != nullptr; ++i) node = node->m_next;
  return node;
}

QColor PixelAt(const QImage& image, int x, int y) {
  const qreal ratio = image.devicePixelRatio();
  return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

int CountDark(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

}  // namespace

class TestEvalGraph : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;

  CLibView& View() const { return *qobject_cast<CLibView*>(m_frame->ActiveChildFrame()->View()); }
  CLibDoc& Document() const { return m_frame->ActiveChildFrame()->Document(); }

  void OpenOnlineGame() {
    QVERIFY(m_app->OpenDocumentFile(WriteFile(m_dir->filePath("online.pgn"), kOnlineGame)));
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(StartProgram(m_app, m_frame, QSize(1200, 800)));
  }

  void cleanup() {
    StopProgram(m_app, m_frame);
    m_dir.reset();
  }

  // The comment keeps its bytes; the sheet draws the values in the
  // comment font, in the room the values take and not the commands.
  void scoreSheetShowsValuesWithoutCommands() {
    OpenOnlineGame();
    const CGameNode* e4 = Document().Game().Root()->m_next;
    QCOMPARE(QByteArray::fromStdString(e4->m_position.m_comment), QByteArray(" [%eval 0.35] [%clk 0:03:00] "));
    CMovView* sheet = View().ScoreWindow();
    sheet->RenderNow();
    QStringList comments;
    for (const CScoreLine& line : sheet->Layout().Lines()) {
      for (const CScoreItem& item : line.m_items) {
        if (item.m_kind == ScoreItemKind::kComment) comments << QString::fromStdString(item.m_text).trimmed();
      }
    }
    QCOMPARE(comments, (QStringList{"+0.35 0:03:00", "+7.50 0:02:58", "#-3 0:02:51", "-0.50 (0:00:09) 0:02:49"}));

    const CSettings settings;
    const CQtTextMeasurer fonts(settings);
    const QImage image = sheet->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    for (const CScoreRegion& region : sheet->Regions()) {
      if (region.code != kClickComment || region.node != e4->Number()) continue;
      QCOMPARE(region.rect.width(), fonts.TextWidth(ScoreFont::kComment, " +0.35 0:03:00 "));
      const QRect pixels(region.rect.topLeft() * ratio, region.rect.size() * ratio);
      QVERIFY(CountDark(image, pixels) > 10);
      return;
    }
    QFAIL("no comment drawn after 1. e4");
  }

  // The View menu shows the graph under the score sheet and remembers it;
  // it draws the clipped evaluations, mates at the edge, and marks the
  // current move.
  void graphIsToggledRememberedAndDrawn() {
    OpenOnlineGame();
    QVERIFY(View().EvalGraph() == nullptr);
    const QRect fullSheet = View().ScoreRect();
    QVERIFY(m_frame->Execute(cmd::kViewEvalGraph));
    CEvalGraph* graph = View().EvalGraph();
    QVERIFY(graph != nullptr);
    QVERIFY(graph->isVisible());
    QVERIFY(graph->geometry().top() > View().ScoreRect().bottom());
    QVERIFY(View().ScoreRect().height() < fullSheet.height());
    QCOMPARE(graph->width(), View().ScoreRect().width());
    m_frame->Commands().UpdateAll();
    QVERIFY(m_frame->Commands().Action(cmd::kViewEvalGraph)->isChecked());
    QVERIFY(CSettings(SettingsFilePath().toStdString()).GetBool("EvalGraph", "Show", false));

    QVERIFY(Document().Game().GoToNumber(MoveAtPly(Document().Game(), 1)->Number()));
    SendNamedMessage(&View(), kMsgPostEngine);
    QCOMPARE(graph->PointCount(), 4);
    QCOMPARE(graph->Current(), 0);
    const QImage image = graph->grab().toImage();
    const int h = graph->height();
    // 1... e5 at +7.50: White's share reaches the top; 2. Nf3 mated by
    // Black: Black's share reaches the bottom.
    QCOMPARE(PixelAt(image, graph->XOfPoint(1), h / 8), CEvalGraph::kWhiteShare);
    QCOMPARE(PixelAt(image, graph->XOfPoint(2), h * 7 / 8), CEvalGraph::kBlackShare);
    // 2... Nc6 at -0.50: dark just above the middle line, light below it.
    QCOMPARE(PixelAt(image, graph->XOfPoint(3) - 1, graph->YOfEval(-50) - 4), CEvalGraph::kBlackShare);
    QCOMPARE(PixelAt(image, graph->XOfPoint(3) - 1, graph->YOfEval(-50) + 4), CEvalGraph::kWhiteShare);
    QCOMPARE(PixelAt(image, graph->XOfPoint(0), h / 2 + 5), CEvalGraph::kCurrentMark);

    // The next window opens with the graph; turned off, it is gone and the
    // sheet has its room back.
    QVERIFY(m_frame->Execute(cmd::kViewEvalGraph));
    QVERIFY(View().EvalGraph() == nullptr);
    QCOMPARE(View().ScoreRect(), fullSheet);
    QVERIFY(!CSettings(SettingsFilePath().toStdString()).GetBool("EvalGraph", "Show", true));
  }

  // A click on the graph goes to that move through the game window; the
  // clocks show both players' time after it, the side to move framed.
  void clickGoesToTheMoveAndClocksFollow() {
    CSettings(SettingsFilePath().toStdString()).WriteBool("EvalGraph", "Show", true);
    OpenOnlineGame();
    CEvalGraph* graph = View().EvalGraph();
    QVERIFY(graph != nullptr);
    CClockStrip* clocks = View().Clocks();
    QVERIFY(clocks->isVisible());
    QVERIFY(clocks->geometry().bottom() < View().ScoreRect().top());

    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(graph->XOfPoint(2), graph->height() / 2));
    QTRY_COMPARE(Document().Game().CurrentNumber(), MoveAtPly(Document().Game(), 3)->Number());
    QCOMPARE(graph->Current(), 2);
    QCOMPARE(clocks->WhiteText(), QStringLiteral("0:02:51"));
    QCOMPARE(clocks->BlackText(), QStringLiteral("0:02:58"));
    QVERIFY(!clocks->WhiteToMove());
    const QImage strip = clocks->grab().toImage();
    QCOMPARE(PixelAt(strip, clocks->width() - 1, 1), CClockStrip::kMoverFrame);
    QVERIFY(PixelAt(strip, 1, 1) != CClockStrip::kMoverFrame);

    // Dragging to the last move; 2... Nc6 gives no clock of its own.
    QTest::mousePress(graph, Qt::LeftButton, {}, QPoint(graph->XOfPoint(2), 10));
    QMouseEvent drag(QEvent::MouseMove, QPointF(graph->XOfPoint(3), 10), graph->mapToGlobal(QPointF(graph->XOfPoint(3), 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(graph, &drag);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(graph->XOfPoint(3), 10));
    QTRY_COMPARE(Document().Game().CurrentNumber(), MoveAtPly(Document().Game(), 4)->Number());
    QCOMPARE(clocks->BlackText(), QStringLiteral("0:02:49"));
    QVERIFY(clocks->WhiteToMove());
  }

  // A game without clocks shows none, and the sheet starts at the top.
  void noClocksWithoutClockCommands() {
    QVERIFY(m_app->OpenDocumentFile(WriteFile(m_dir->filePath("plain.pgn"),
                                              "[Result \"*\"]\n\n1. e4 {[%eval 0.2]} e5 *\n")));
    QVERIFY(!View().Clocks()->isVisible());
    QVERIFY(View().ScoreRect().top() < 10);
  }
};

QTEST_MAIN(TestEvalGraph)
#include "test_evalgraph.moc"
