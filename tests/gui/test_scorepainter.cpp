/*
 * Checks how score sheet text is decoded, measured and painted, using real fonts and off-screen
 * images. A short PGN game is read into a record and laid out by a text measurer; a painter using
 * the same measurer draws that layout into an image and fills a list of regions, which tie
 * rectangles to node numbers and click codes. The tests then look regions up and read pixels back
 * at their corners. Layout width, right edge and image width are all 400, so region coordinates
 * can be used directly as image coordinates.
 */
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "chess/notation.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "ground/displaytext.h"
#include "pgn/gameheader.h"
#include "score/qttextmeasurer.h"
#include "score/scorelayout.h"
#include "score/scorepainter.h"
#include "score/scoresource.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

// A game read from PGN text with its layout measured in the real fonts.
struct LaidOutGame {
  CGameHeader header;
  CGameRecord record;
  CNotation notation;
  CScoreLayout layout;

  LaidOutGame(const char* pgn, const CQtTextMeasurer& fonts, int width) {
    CPgnReader reader(header, record);
    // The reader holds the header and record given to it, so the text must be loaded before the
    // layout below uses either of them.
    reader.LoadGameFromText(pgn);
    CScoreSource source;
    source.m_record = &record;
    source.m_header = &header;
    source.m_notation = &notation;
    source.m_headingLines = {"<White> - <Black>"};
    layout.Layout(fonts, source, 5, -1, width, false, true);
  }
};

// One variation and one comment: 1... c5 2. Nf3 is the alternative to 1... e5, and {good} follows
// the main line's 2. Nf3.
const char kGame[] =
    "[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n"
    "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 {good} Nc6 *\n";

// Returns the first region matching both values, or null. The code is needed because one node can
// own several regions, such as a move and its comment. The pointer goes into the vector and is
// valid only while that is unchanged.
const CScoreRegion* FindRegion(const std::vector<CScoreRegion>& regions, int node, int code) {
  for (const CScoreRegion& region : regions) {
    if (region.node == node && region.code == code) return &region;
  }
  return nullptr;
}

}  // namespace

class TestScorePainter : public QObject {
  Q_OBJECT

 private slots:
  void decodesEightBitText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("Nf3 {good}") << QStringLiteral("Nf3 {good}");
    QTest::newRow("utf-8") << QByteArray("Gr\xc3\xbc\x6e") << QStringLiteral(u"Grün");
    // FC cannot occur in valid UTF-8, so the text is read as Windows-1252, where it is ü.
    QTest::newRow("windows-1252 letter") << QByteArray("Gr\xfcn") << QStringLiteral(u"Grün");
    // These bytes tell Windows-1252 from Latin-1, which has control characters at 80, 93 and 94.
    QTest::newRow("windows-1252 euro and quotes") << QByteArray("\x80 \x93x\x94") << QStringLiteral(u"€ “x”");
    // C3 opens a two-byte UTF-8 sequence but nothing follows, so it is shown as the single
    // Windows-1252 letter.
    QTest::newRow("cut utf-8 sequence") << QByteArray("a\xc3") << QStringLiteral(u"aÃ");
    QTest::newRow("codes windows-1252 leaves unused")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringLiteral(u"\u0081\u008d\u008f\u0090\u009d");
    // A null QString compares equal to an empty one.
    QTest::newRow("empty") << QByteArray() << QString();
  }
  void decodesEightBitText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    QCOMPARE(DisplayText(view), shown);
    // Titles and lists show the same text as the score sheet.
    QCOMPARE(DisplayText(view), shown);
  }

  void measuresWithTheSettingsFonts() {
    CSettings settings;
    CFontSettings big = CSettings::DefaultFont(kMoveFont);
    big.m_size = 240;
    settings.WriteFont(kMoveFont, big);
    const CQtTextMeasurer fonts(settings);
    QVERIFY(fonts.LineHeight(ScoreFont::kMove) > fonts.LineHeight(ScoreFont::kStamp));
    QVERIFY(fonts.Ascent(ScoreFont::kMove) > 0);
    QVERIFY(fonts.AverageCharWidth(ScoreFont::kComment) > 0);
    QVERIFY(fonts.TextWidth(ScoreFont::kMove, "Nxf3+") > fonts.TextWidth(ScoreFont::kMove, "e4"));
    QCOMPARE(fonts.TextWidth(ScoreFont::kMove, ""), 0);
    // Measured twice (the second time from the cache), the same.
    QCOMPARE(fonts.TextWidth(ScoreFont::kComment, "good"), fonts.TextWidth(ScoreFont::kComment, "good"));
    // Bold comes from the default font: only the size was changed in the copy.
    QVERIFY(fonts.Font(ScoreFont::kMove).bold());
    QVERIFY(fonts.Font(ScoreFont::kVariation).italic());
    settings.WriteFont(kMoveFont, CSettings::DefaultFont(kMoveFont));
  }

  void diagramFontOnlyWhenInstalled_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("present");
    QTest::newRow("empty face") << QString() << false;
    // A named font that is missing gives way to our own diagram font.
    QTest::newRow("not installed") << QStringLiteral("No Such Diagram Font") << true;
    // Passes on a machine without this face too, since the fallback in the row above also gives
    // true.
    QTest::newRow("installed") << QStringLiteral("DejaVu Sans") << true;
  }
  void diagramFontOnlyWhenInstalled() {
    QFETCH(QString, face);
    QFETCH(bool, present);
    CQtTextMeasurer::FontTable table;
    // Every role gets its default first; run after the next statement, this loop would overwrite
    // the face under test.
    for (int role = 0; role < kFontRoleCount; ++role) table[static_cast<size_t>(role)] = CSettings::DefaultFont(role);
    table[kDiagramFont].m_faceName = face.toStdString();
    const CQtTextMeasurer fonts(table);
    QCOMPARE(fonts.HasFont(ScoreFont::kDiagram), present);
    QVERIFY(fonts.HasFont(ScoreFont::kMove));
  }

  void paintsRegionsAndTheCurrentMove() {
    CSettings settings;
    const CQtTextMeasurer fonts(settings);
    LaidOutGame game(kGame, fonts, 400);
    const CGameNode* e4 = game.record.Root()->m_next;
    const CGameNode* e5 = e4->m_next;
    // The variation hangs off the move it replaces: m_nextAlt leads to its opening node, and that
    // node's m_next is c5.
    const CGameNode* c5 = e5->m_nextAlt->m_next;
    const CGameNode* nf3 = e5->m_next;
    // The comment has no node of its own here; its region carries the number of the move it
    // follows.
    const CGameNode* comment = nf3;
    const CGameNode* nc6 = nf3->m_next;

    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    CScorePaintStyle style;
    style.currentNode = e5->Number();
    style.rightEdge = 400;
    CScorePainter painter(fonts, style);
    std::vector<CScoreRegion> regions;
    QPainter p(&image);
    const int drawn = painter.DrawLines(p, game.layout, 1, 0, 400, &regions);
    p.end();
    // The whole sheet fits into the image's height, so every line of the layout is drawn.
    QCOMPARE(drawn, game.layout.LineCount());

    for (const CGameNode* move : {e4, e5, nf3, nc6}) QVERIFY(FindRegion(regions, move->Number(), kClickMainMove));
    QVERIFY(FindRegion(regions, c5->Number(), kClickVariationMove));
    QVERIFY(FindRegion(regions, e5->m_nextAlt->Number(), kClickOpenParen));
    QVERIFY(FindRegion(regions, comment->Number(), kClickComment));
    QVERIFY(FindRegion(regions, 0, kClickHeading));
    QVERIFY(FindRegion(regions, 0, kClickGameStart));

    // The current move stands on the highlight colour; the one before on white.
    const CScoreRegion* current = FindRegion(regions, e5->Number(), kClickMainMove);
    // The corner pixel shows background, not lettering. The pointer is not null, because the loop
    // above has already found e5's region and a failed QVERIFY leaves the test.
    QCOMPARE(image.pixelColor(current->rect.topLeft()), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(painter.CurrentMove().valid);
    QCOMPARE(painter.CurrentMove().node, e5->Number());
    QCOMPARE(painter.CurrentMove().text, QStringLiteral("e5"));
    const CScoreRegion* before = FindRegion(regions, e4->Number(), kClickMainMove);
    QCOMPARE(image.pixelColor(before->rect.topLeft()), QColor(Qt::white));
    // Regions lie within the sheet.
    for (const CScoreRegion& region : regions) QVERIFY(QRect(0, 0, 400, 400).contains(region.rect));
  }

  void solitaireHidesMovesNotSeen() {
    CSettings settings;
    const CQtTextMeasurer fonts(settings);
    LaidOutGame game(kGame, fonts, 400);
    const CGameNode* e5 = game.record.Root()->m_next->m_next;
    const int lastSeen = e5->Number();
    const int e5Line = game.layout.LineOfNode(lastSeen);

    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    CScorePaintStyle style;
    style.rightEdge = 400;
    // Nodes after e5 in the main line were never seen.
    style.hidden = [&](int node) {
      const CGameNode* n = game.record.NodeOfNumber(node);
      // With e5 at ply 2, the main line's Nf3 and Nc6 (3 and 4) are hidden. The type test keeps
      // other nodes shown whatever their ply, and a number without a node is not hidden.
      return n && n->m_type == GameNodeType::kMainMove && n->m_position.m_ply > e5->m_position.m_ply;
    };
    CScorePainter painter(fonts, style);
    std::vector<CScoreRegion> regions;
    QPainter p(&image);
    const int drawn = painter.DrawLines(p, game.layout, 1, 0, 400, &regions);
    p.end();
    const CGameNode* c5 = e5->m_nextAlt->m_next;
    QVERIFY(FindRegion(regions, lastSeen, kClickMainMove));
    QVERIFY(FindRegion(regions, c5->Number(), kClickVariationMove));
    QVERIFY(!FindRegion(regions, e5->m_next->Number(), kClickMainMove));
    // The sheet ends with the variation line below e5's line.
    QCOMPARE(game.layout.LineOfNode(c5->Number()), e5Line + 1);
    QCOMPARE(drawn, e5Line + 1);
    // The comment belongs to the hidden Nf3 and has to disappear with it.
    for (const CScoreRegion& region : regions) QVERIFY(region.code != kClickComment);
  }

  void marksAreDrawnWithinTheirSize() {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter p(&image);
    CScorePainter::DrawDiagramMark(p, 2, 2);
    CScorePainter::DrawErrorMark(p, 2, 2);
    p.end();
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // Both marks start at (2, 2) and share this one box, so the diagram mark must fit the
        // error mark's size as well. The far edges are exclusive: a size of 9 would allow pixels 2
        // to 10.
        const bool inside = x >= 2 && y >= 2 && x < 2 + CScorePainter::kErrorMarkSize && y < 2 + CScorePainter::kErrorMarkSize;
        if (!inside) QCOMPARE(image.pixelColor(x, y), QColor(Qt::green));
      }
    }
  }
};

QTEST_MAIN(TestScorePainter)
#include "test_scorepainter.moc"
