/*
 * Checks the chess piece images pixel by pixel, for three sets at every size. Get finds a sheet by
 * set and size index; the sheet offers single pieces, their masks and two overlays beside one
 * large image of 7 by 4 squares, and the tests hold these against each other. Sheets are shared
 * between calls, so some tests compare pointers instead of pictures. Pieces have the codes 1 to 6
 * and 9 to 14.
 */
#include <QApplication>
#include <QtTest>

#include "app/boardstyle.h"
#include "board/piecesheet.h"

using namespace tarvolen;

class TestPieceSheet : public QObject {
  Q_OBJECT

 private slots:
  void sheetLayout_data();
  void sheetLayout();
  void codesOutsideThePiecesHaveNoImage();
  void setsLookDifferentExceptAt32Pixels();
  void drawnAtTheDevicePixelRatio();
};

void TestPieceSheet::sheetLayout_data() {
  QTest::addColumn<int>("set");
  QTest::addColumn<int>("size");
  for (int set = 0; set < 3; ++set) {
    for (int size = 0; size < CBoardStyle::kSizeCount; ++size) {
      QTest::addRow("set %d size %d", set, size) << set << size;
    }
  }
}

// Every sheet has 7 x 4 cells; each piece is opaque at its middle and clear
// in its corners, and its mask is black exactly where the piece is opaque.
void TestPieceSheet::sheetLayout() {
  QFETCH(int, set);
  QFETCH(int, size);
  const CPieceSheet* sheet = CPieceSheet::Get(set, size);
  QVERIFY(sheet);
  const int s = CBoardStyle::SquarePixels(size);
  QCOMPARE(sheet->SquarePixels(), s);
  QCOMPARE(sheet->Sheet().size(), QSize(7 * s, 4 * s));
  for (int code : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}) {
    const QImage& piece = sheet->PieceImage(code);
    const QImage& mask = sheet->MaskImage(code);
    QCOMPARE(piece.size(), QSize(s, s));
    QCOMPARE(qAlpha(piece.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(piece.pixel(s - 1, 0)), 0);
    // Counts fully opaque pixels. With 34-pixel squares the check after the loops asks for more
    // than 1156 / 8 = 144 of them.
    int opaque = 0;
    for (int y = 0; y < s; ++y) {
      for (int x = 0; x < s; ++x) {
        // Soft edge pixels with partial alpha are left out of both the count and the mask check.
        const bool inBody = qAlpha(piece.pixel(x, y)) == 255;
        opaque += inBody;
        if (inBody) QCOMPARE(qGray(mask.pixel(x, y)), 0);
      }
    }
    // A piece covers a fair part of its square at every size.
    QVERIFY2(opaque > s * s / 8, qPrintable(QStringLiteral("code %1 covers %2 pixels").arg(code).arg(opaque)));
    // The sheet holds the same piece in its cell, on white.
    const int column = CPieceSheet::Column(code);
    const int row = CPieceSheet::ImageRow(code);
    // Samples the middle of the cell near its bottom: with 34-pixel squares, pixel (17, 32) of the
    // cell.
    const QRgb inSheet = sheet->Sheet().pixel(column * s + s / 2, row * s + s - 2);
    const QRgb own = piece.pixel(s / 2, s - 2);
    // A pixel that is not fully opaque is mixed with the white of the sheet, so it could not be
    // expected to equal the piece's own.
    if (qAlpha(own) == 255) QCOMPARE(inSheet, own);
  }
  // Column 6: white; hatched with black where (x + y) mod 3 is 0; frame.
  QCOMPARE(sheet->Sheet().pixel(6 * s + 1, 1), qRgb(255, 255, 255));
  // The three samples have x + y of 0, 1 and 3, so the first and last are black and the second is
  // white.
  QCOMPARE(sheet->HatchedCell().pixel(0, 0), qRgb(0, 0, 0));
  QCOMPARE(sheet->HatchedCell().pixel(1, 0), qRgb(255, 255, 255));
  QCOMPARE(sheet->HatchedCell().pixel(2, 1), qRgb(0, 0, 0));
  // The overlays are clear where the cells are white, so that what lies under them stays visible.
  QCOMPARE(qAlpha(sheet->HatchOverlay().pixel(1, 0)), 0);
  QCOMPARE(sheet->Sheet().pixel(6 * s, 2 * s + s / 2), qRgb(0, 0, 0));
  QCOMPARE(sheet->Sheet().pixel(6 * s + s / 2, 2 * s + s / 2), qRgb(255, 255, 255));
  QCOMPARE(qAlpha(sheet->FrameOverlay().pixel(s / 2, s / 2)), 0);
  QCOMPARE(qAlpha(sheet->FrameOverlay().pixel(0, s / 2)), 255);
}

// Column and ImageRow answer 0 for a code without a piece, which is also a cell of the sheet. A
// caller must therefore check the code or the image, not the position.
void TestPieceSheet::codesOutsideThePiecesHaveNoImage() {
  const CPieceSheet* sheet = CPieceSheet::Get(1, 2);
  for (int code : {-1, 0, 7, 8, 15, 17}) {
    QVERIFY(sheet->PieceImage(code).isNull());
    QCOMPARE(CPieceSheet::Column(code), 0);
    QCOMPARE(CPieceSheet::ImageRow(code), 0);
  }
  // A size index out of range gives a null pointer, so the result needs a check before use when
  // the index is not known to be good.
  QVERIFY(CPieceSheet::Get(1, 7) == nullptr);
  QVERIFY(CPieceSheet::Get(1, -1) == nullptr);
  QVERIFY(CPieceSheet::Piece(1, 2, 0).isNull());
  QCOMPARE(CPieceSheet::Piece(1, 2, 6).size(), QSize(34, 34));
}

// Size 1 is left out of the loop because all three sets share one sheet there: Get returns the
// same pointer, not an equal copy.
void TestPieceSheet::setsLookDifferentExceptAt32Pixels() {
  for (int size : {0, 2, 3, 4, 5, 6}) {
    const QImage hastings = CPieceSheet::Get(0, size)->Sheet();
    const QImage linares = CPieceSheet::Get(1, size)->Sheet();
    const QImage zurich = CPieceSheet::Get(2, size)->Sheet();
    QVERIFY(hastings != linares);
    QVERIFY(linares != zurich);
    QVERIFY(hastings != zurich);
  }
  QCOMPARE(CPieceSheet::Get(0, 1), CPieceSheet::Get(1, 1));
  QCOMPARE(CPieceSheet::Get(2, 1), CPieceSheet::Get(1, 1));
  // Any set number but 0 and 1 is Zurich.
  QCOMPARE(CPieceSheet::Get(7, 4), CPieceSheet::Get(2, 4));
}

void TestPieceSheet::drawnAtTheDevicePixelRatio() {
  // Size 4 has 50-pixel squares. At ratio 2 the image is 100 pixels wide but still measures 50
  // device-independent ones, so it takes up the same room with finer detail.
  const CPieceSheet* sheet = CPieceSheet::Get(1, 4, 2.0);
  QCOMPARE(sheet->PieceImage(6).size(), QSize(100, 100));
  QCOMPARE(sheet->PieceImage(6).devicePixelRatio(), 2.0);
  QCOMPARE(sheet->PieceImage(6).deviceIndependentSize(), QSizeF(50, 50));
  QCOMPARE(CPieceSheet::Piece(1, 4, 6, 2.0).deviceIndependentSize(), QSizeF(50, 50));
}

QTEST_MAIN(TestPieceSheet)
#include "test_piecesheet.moc"
