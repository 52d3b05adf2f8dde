// Evaluation and clock commands of online games: the score sheet shows
// their values in the comment font without the command text.

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/childframe.h"
#include "app/libapp.h"
#include "app/libdoc.h"
#include "app/mainframe.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "guitestsupport.h"
#include "programwindows.h"
#include "score/movview.h"
#include "score/qttextmeasurer.h"
#include "settings/settings.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

// As an online server exports a game: every move's comment holds the
// evaluation from White's side and the mover's clock.
const QByteArray kOnlineGame =
    "[Event \"Rated Blitz game\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n"
    "1. e4 { [%eval 0.35] [%clk 0:03:00] } 1... e5 { [%eval 7.5] [%clk 0:02:58] } "
    "2. Nf3 { [%eval #-3] [%clk 0:02:51] } 2... Nc6 { [%eval -0.5] [%emt 0:00:09] [%clk 0:02:49] } *\n";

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
};

QTEST_MAIN(TestEvalGraph)
#include "test_evalgraph.moc"
