#include <QApplication>
#include <QtTest>

#include "board/piecesheet.h"
#include "boardtestwindow.h"

using namespace tarvolen;

// On a screen with two device pixels per pixel the board draws at full
// resolution: a sharp picture, not an enlarged one.
class TestBoardHiDpi : public QObject {
  Q_OBJECT

 private slots:
  void drawsAtTheDevicePixelRatio() {
    CBoardTestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CBoardWnd* board = window.Board();
    QCOMPARE(board->devicePixelRatioF(), 2.0);
    SendNamedMessage(board, kMsgDrawPosition);
    const QImage& picture = board->Picture();
    QCOMPARE(picture.width(), 2 * board->BoardPixels());
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    // The king on e1 is the sheet's 2x king, pixel for pixel.
    const int s = board->SquarePixels();
    const QImage& king = CPieceSheet::Get(window.Doc().BoardStyle().PieceSet(), board->SizeIndex(), 2.0)
                             ->PieceImage(PieceCode(EPiece::kWhiteKing));
    QCOMPARE(king.width(), 2 * s);
    const QImage cell = picture.copy(2 * 4 * s, 2 * 7 * s, 2 * s, 2 * s);
    int same = 0;
    for (int y = 0; y < 2 * s; ++y) {
      for (int x = 0; x < 2 * s; ++x) {
        if (qAlpha(king.pixel(x, y)) == 255) same += cell.pixel(x, y) == king.pixel(x, y);
        else same += 1;
      }
    }
    QCOMPARE(same, 4 * s * s);
    // Hit testing stays in window pixels.
    QCOMPARE(board->HitTest(window.Centre(Sq("e1"))), Sq("e1"));
    // The clipboard picture keeps exact board pixels.
    QCOMPARE(board->PositionBitmap().size(), QSize(8 * s + 2, 8 * s + 2));
    // Clicks and the highlight work on the sharp picture.
    window.Click(Sq("e2"));
    QVERIFY(board->IsSelected());
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestBoardHiDpi test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_boardhidpi.moc"
