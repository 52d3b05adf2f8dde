/*
 * Checks the diagram font at two levels: the glyphs themselves, and the rules that turn a face
 * name or stored settings into a QFont. The first slot, which Qt Test runs before the others,
 * registers the font and keeps a 64-pixel raw copy that the glyph tests measure and paint. The
 * family and settings tests call static functions instead, but they too need the family registered
 * by then.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

#include "diagram/diagramtext.h"
#include "ground/diagramfont.h"
#include "settings/fontsettings.h"

using namespace tarvolen;

class TestDiagramFont : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyMappingCharacterHasACell();
  void squaresAndPiecesDrawWhatTheyShould();
  void familyFallsBackToOurs_data();
  void familyFallsBackToOurs();
  void settingsBecomeTheFont();

 private:
  QRawFont m_raw;
};

void TestDiagramFont::initTestCase() {
  QVERIFY(CDiagramFont::Load());
  QVERIFY(QFontDatabase::families().contains(QString::fromLatin1(CDiagramFont::kFamily)));
  QFont font(QString::fromLatin1(CDiagramFont::kFamily));
  font.setPixelSize(64);
  // A raw font is one physical font without Qt's substitution from other families, so a missing
  // character shows up as glyph 0. The family name is compared below because fromFont could have
  // matched a different font.
  m_raw = QRawFont::fromFont(font);
  QVERIFY(m_raw.isValid());
  QCOMPARE(m_raw.familyName(), QString::fromLatin1(CDiagramFont::kFamily));
}

// Each of the 62 default characters (and the space that "032" stands for)
// is in the font and one cell wide, so that diagram lines close up into a
// board.
void TestDiagramFont::everyMappingCharacterHasACell() {
  QString characters = QStringLiteral(" ");
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    characters += QChar::fromLatin1(CDiagramText::DecodeValue(CDiagramText::DefaultValue(i), '?'));
  }
  const QList<quint32> glyphs = m_raw.glyphIndexesForString(characters);
  // One glyph per character lets the loop below use the same index for characters, glyphs and
  // advances.
  QCOMPARE(glyphs.size(), characters.size());
  const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
  for (int i = 0; i < characters.size(); ++i) {
    QVERIFY2(m_raw.supportsCharacter(characters[i]), qPrintable(QString(characters[i])));
    QVERIFY2(glyphs[i] != 0, qPrintable(QString(characters[i])));
    // Index 0 is the space put in front, so the checks after the loop need to look at that one
    // cell only.
    QCOMPARE(advances[i].x(), advances[0].x());
  }
  // One em wide and one line high: the cells are square.
  QCOMPARE(qRound(advances[0].x()), 64);
  QCOMPARE(qRound(m_raw.ascent() + m_raw.descent()), 64);
}

// The light square is empty, the dark one hatched, and a piece on a dark
// square draws more than the same piece on a light one.
void TestDiagramFont::squaresAndPiecesDrawWhatTheyShould() {
  // Counts the dark pixels of one glyph painted on a white 64 by 64 cell. Glyph outlines start at
  // the baseline and go up into negative y, so without the shift by the ascent most of the shape
  // would fall outside the image.
  const auto area = [this](QChar c) {
    const QPainterPath path = m_raw.pathForGlyph(m_raw.glyphIndexesForString(QString(c)).value(0));
    QImage image(64, 64, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, m_raw.ascent());
    painter.fillPath(path, Qt::black);
    painter.end();
    int dark = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
  };
  QCOMPARE(area('*'), 0);
  const int hatch = area('+');
  // The cell has 4096 pixels, so the hatching must darken more than 819 and fewer than 2457 of
  // them.
  QVERIFY(hatch > 64 * 64 / 5 && hatch < 64 * 64 * 3 / 5);
  // In each pair the first letter is the piece on a light square and the second the same piece on
  // a dark one, as K and G, or k and g for the other colour.
  const char* pairs[] = {"PW", "pw", "NS", "ns", "BL", "bl", "RT", "rt", "QD", "qd", "KG", "kg"};
  for (const char* pair : pairs) {
    const int light = area(pair[0]);
    QVERIFY2(light > 200, pair);
    QVERIFY2(area(pair[1]) > light, pair);
  }
  // White pieces are outlines, Black pieces are filled.
  QVERIFY(area('k') > area('K'));
}

void TestDiagramFont::familyFallsBackToOurs_data() {
  QTest::addColumn<QString>("faceName");
  QTest::addColumn<QString>("family");
  const QString ours = QString::fromLatin1(CDiagramFont::kFamily);
  QTest::newRow("ours") << ours << ours;
  QTest::newRow("absent") << QStringLiteral("No Such Diagram Font") << ours;
  QTest::newRow("empty") << QString() << ours;
  // This row passes only where DejaVu Sans is installed, since an absent family would come back as
  // ours.
  QTest::newRow("present") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

void TestDiagramFont::familyFallsBackToOurs() {
  QFETCH(QString, faceName);
  QFETCH(QString, family);
  QCOMPARE(CDiagramFont::Family(faceName), family);
}

void TestDiagramFont::settingsBecomeTheFont() {
  CFontSettings settings;
  settings.m_faceName = "Missing Font";
  settings.m_size = 160;
  settings.m_bold = true;
  const QFont font = CDiagramFont::Make(settings);
  QCOMPARE(font.family(), QString::fromLatin1(CDiagramFont::kFamily));
  // The stored size counts tenths of a point: 160 becomes 16.0.
  QCOMPARE(font.pointSizeF(), 16.0);
  QCOMPARE(font.weight(), QFont::Bold);
  QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(CDiagramFont::kFamily));
}

QTEST_MAIN(TestDiagramFont)
#include "test_diagramfont.moc"
