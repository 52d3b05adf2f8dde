/*
 * Checks what the board window paints by cutting single cells out of its picture and comparing
 * them, pixel by pixel, with cells built here from the piece sheet and the colours in the
 * preferences. A test changes the document or the board, usually sends the draw message, and only
 * then reads Picture(), PositionBitmap() or DisplayedBoard(). Two numberings run through the
 * tests: a square is a place on the chessboard, a cell a place in the picture, and they differ
 * once the board is reversed. The rest covers the way from a pixel back to a square, and window
 * sizes far from that of the board.
 */
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QtTest>

#include <algorithm>

#include "board/boardgeometry.h"
#include "board/boardpainter.h"
#include "board/piecesheet.h"
#include "boardtestwindow.h"
#include "ground/displaycolour.h"

using namespace tarvolen;

namespace {

// With monochrome off, a square is one flat colour, so an expected cell can be made by a plain
// fill. The default preferences take the squares from the piece sheet instead.
CPreferences ColourPreferences() {
  CPreferences preferences;
  preferences.m_monochrome = false;
  return preferences;
}

// Cell 52 with 34-pixel squares is column 4, row 6, so the cut starts at (136, 204). Images of
// different formats do not compare equal, so both this function and ExpectedCell() deliver RGB32.
QImage CellOf(const QImage& picture, int cell, int s) {
  QImage part = picture.copy(QRect((cell % 8) * s, (cell / 8) * s, s, s)).convertToFormat(QImage::Format_RGB32);
  // copy() takes over the device pixel ratio of the picture. It is set to 1 to match the cells
  // built by ExpectedCell().
  part.setDevicePixelRatio(1.0);
  return part;
}

// What a cell must look like: the square's colour with the piece over it.
QImage ExpectedCell(int code, const QColor& ground, int pieceSet, int sizeIndex) {
  const int s = CBoardStyle::SquarePixels(sizeIndex);
  QImage cell(s, s, QImage::Format_RGB32);
  cell.fill(ground);
  // Code 0 is an empty square, for which the filled ground is the whole answer.
  if (code > 0) {
    // The painter lives in this block only, so painting has ended before the image is returned.
    QPainter painter(&cell);
    painter.drawImage(0, 0, CPieceSheet::Get(pieceSet, sizeIndex)->PieceImage(code));
  }
  return cell;
}

// Only exact matches count; a pixel blended at the edge of a shape is not included. Each
// comparison adds 0 or 1.
int CountColour(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

}  // namespace

class TestBoardWnd : public QObject {
  Q_OBJECT

 private slots:
  void piecesStandOnTheirSquares_data();
  void piecesStandOnTheirSquares();
  void monochromeSquaresAndHighlights();
  void pawnsOnlyHidesPiecesButNotInTheCopy();
  void adornmentMarksAndArrows();
  void hitTest_data();
  void hitTest();
  void positionBitmap();
  void sizeChangesAndExtremeWindowSizes();
};

// Reversing turns the board by half, so the cell becomes 63 minus the square: e2 is square 52 and
// lands in cell 11, e5 is 28 and lands in 35. The dark flag belongs to the square and is the same
// in both orientations.
void TestBoardWnd::piecesStandOnTheirSquares_data() {
  QTest::addColumn<bool>("reversed");
  QTest::addColumn<int>("square");
  QTest::addColumn<int>("cell");
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("dark");
  QTest::newRow("a8 top left") << false << Sq("a8") << 0 << PieceCode(EPiece::kBlackRook) << false;
  QTest::newRow("d8 queen") << false << Sq("d8") << 3 << PieceCode(EPiece::kBlackQueen) << true;
  QTest::newRow("e1 king") << false << Sq("e1") << 60 << PieceCode(EPiece::kWhiteKing) << true;
  QTest::newRow("h1 bottom right") << false << Sq("h1") << 63 << PieceCode(EPiece::kWhiteRook) << false;
  QTest::newRow("e2 pawn") << false << Sq("e2") << 52 << PieceCode(EPiece::kWhitePawn) << false;
  QTest::newRow("e5 empty") << false << Sq("e5") << 28 << 0 << true;
  QTest::newRow("reversed a8 bottom right") << true << Sq("a8") << 63 << PieceCode(EPiece::kBlackRook) << false;
  QTest::newRow("reversed h1 top left") << true << Sq("h1") << 0 << PieceCode(EPiece::kWhiteRook) << false;
  QTest::newRow("reversed e1 king") << true << Sq("e1") << 3 << PieceCode(EPiece::kWhiteKing) << true;
  QTest::newRow("reversed d8 queen") << true << Sq("d8") << 60 << PieceCode(EPiece::kBlackQueen) << true;
  QTest::newRow("reversed e2 pawn") << true << Sq("e2") << 11 << PieceCode(EPiece::kWhitePawn) << false;
  QTest::newRow("reversed e5 empty") << true << Sq("e5") << 35 << 0 << true;
}

// The picture of the start position, cell by cell: the piece over the
// square's colour, in both orientations; a8 stays a light square.
void TestBoardWnd::piecesStandOnTheirSquares() {
  QFETCH(bool, reversed);
  QFETCH(int, square);
  QFETCH(int, cell);
  QFETCH(int, code);
  QFETCH(bool, dark);
  // Each piece set gets a window of its own, so nothing drawn with one set is left over for the
  // next.
  for (int pieceSet : {0, 1, 2}) {
    CBoardTestWindow window(ColourPreferences());
    window.Doc().SetReversed(reversed);
    window.Doc().BoardStyle().SetPieceSet(pieceSet);
    // The size is read from the style after the set has been chosen, and the draw message comes
    // last, so that the picture is drawn with every setting in place.
    window.Board()->SetSize(window.Doc().BoardStyle().Size());
    SendNamedMessage(window.Board(), kMsgDrawPosition);
    const CPreferences& preferences = window.Doc().Preferences();
    const QColor ground = DisplayColour(dark ? preferences.m_darkSquare : preferences.m_liteSquare);
    const int size = window.Board()->SizeIndex();
    const QImage actual = CellOf(window.Board()->Picture(), cell, window.Board()->SquarePixels());
    QCOMPARE(actual, ExpectedCell(code, ground, pieceSet, size));
    // DisplayedBoard() is indexed by square and not by cell, so the orientation makes no
    // difference here.
    QCOMPARE(window.Board()->DisplayedBoard()[square], code);
  }
}

// Monochrome squares come from the sheet; reachable squares of the selected
// piece are filled with the legal-move colour, hatched when dark; the
// selected piece has a black frame.
void TestBoardWnd::monochromeSquaresAndHighlights() {
  CBoardTestWindow window;
  CBoardWnd* board = window.Board();
  const int s = board->SquarePixels();
  SendNamedMessage(board, kMsgDrawPosition);
  // The sheet is fetched for the board's own size index, since its cells have to be as large as
  // the squares they are compared with.
  const CPieceSheet* sheet = CPieceSheet::Get(window.Doc().BoardStyle().PieceSet(), board->SizeIndex());
  QImage hatched = sheet->HatchedCell().convertToFormat(QImage::Format_RGB32);
  const QImage light = sheet->LightCell().convertToFormat(QImage::Format_RGB32);
  // e4 is square 36, column 4 and row 4, an even sum and so light. d4 is 35, column 3 and row 4,
  // an odd sum and so dark.
  QCOMPARE(CellOf(board->Picture(), Sq("e4"), s), light);
  QCOMPARE(CellOf(board->Picture(), Sq("d4"), s), hatched);

  // A click on the pawn selects it and marks e3 and e4, one dark and one light square, so both
  // kinds of highlight can be seen at once.
  window.Click(Sq("e2"));
  QVERIFY(board->IsSelected());
  const QColor legal = DisplayColour(window.Doc().Preferences().m_legalMove);
  // e4 is light: solid; e3 is dark: legal colour crossed by black diagonals.
  QCOMPARE(CountColour(CellOf(board->Picture(), Sq("e4"), s), legal), s * s);
  const QImage e3 = CellOf(board->Picture(), Sq("e3"), s);
  for (int y = 0; y < s; ++y) {
    for (int x = 0; x < s; ++x) {
      // A pixel is black where x + y divides by 3: (1, 2) is black, while (1, 1) has the
      // legal-move colour.
      QCOMPARE(e3.pixelColor(x, y), (x + y) % 3 == 0 ? QColor(Qt::black) : legal);
    }
  }
  // The frame: a black edge round the pawn's square.
  const QImage e2 = CellOf(board->Picture(), Sq("e2"), s);
  // One loop follows two edges, the top row and the right column of the cell.
  for (int k = 0; k < s; ++k) {
    QCOMPARE(e2.pixelColor(k, 0), QColor(Qt::black));
    QCOMPARE(e2.pixelColor(s - 1, k), QColor(Qt::black));
  }
  // A redraw from the game window drops the selection and the highlight.
  SendNamedMessage(board, kMsgDrawPosition);
  QVERIFY(!board->IsSelected());
  QCOMPARE(CellOf(board->Picture(), Sq("e4"), s), light);
}

// Hiding pieces affects the picture on the screen only. The position is untouched, so the copied
// bitmap still shows the king on e1.
void TestBoardWnd::pawnsOnlyHidesPiecesButNotInTheCopy() {
  CBoardTestWindow window(ColourPreferences());
  CBoardWnd* board = window.Board();
  board->SetPawnsOnly(true);
  SendNamedMessage(board, kMsgDrawPosition);
  const CPreferences& preferences = window.Doc().Preferences();
  const int size = board->SizeIndex();
  const int set = window.Doc().BoardStyle().PieceSet();
  const QColor light = DisplayColour(preferences.m_liteSquare);
  const QColor dark = DisplayColour(preferences.m_darkSquare);
  // The king's square is expected to be bare dark ground, while the pawn's square next to it is
  // drawn as usual.
  QCOMPARE(CellOf(board->Picture(), Sq("e1"), board->SquarePixels()), ExpectedCell(0, dark, set, size));
  QCOMPARE(CellOf(board->Picture(), Sq("e2"), board->SquarePixels()),
           ExpectedCell(PieceCode(EPiece::kWhitePawn), light, set, size));
  // Left presses do nothing with only pawns shown.
  window.Click(Sq("e2"));
  QVERIFY(!board->IsSelected());
  QCOMPARE(board->SelectedSquare(), -1);

  const QImage copy = board->PositionBitmap();
  const int s = board->SquarePixels();
  // The copy has a frame one pixel wide, so each cell is shifted by 1. e1 is column 4, row 7.
  const QImage e1 = copy.copy(1 + 4 * s, 1 + 7 * s, s, s);
  QCOMPARE(e1, ExpectedCell(PieceCode(EPiece::kWhiteKing), dark, set, size));
}

// A cross and a disc darken their squares; with adornments off they are
// gone; an arrow is drawn over everything.
void TestBoardWnd::adornmentMarksAndArrows() {
  // Plain colours are needed here: an empty square then has no black pixel of its own, and any
  // black that is found must come from the mark.
  CBoardTestWindow window(ColourPreferences());
  CBoardWnd* board = window.Board();
  const int s = board->SquarePixels();
  // The pointer leads into the record itself, so the changes are made to the position that the
  // board draws. It is used again for the arrow below, while the same position is still current.
  CPosition* position = window.Doc().Game().CurrentPosition();
  // Each mark is one bit, numbered by square. d4 is bit 35, so the 1 has to be 64 bits wide before
  // it is shifted.
  position->m_highlightSet1 = std::uint64_t{1} << Sq("d4");
  position->m_highlightSet2 = std::uint64_t{1} << Sq("e5");
  SendNamedMessage(board, kMsgDrawPosition);
  QVERIFY(CountColour(CellOf(board->Picture(), Sq("d4"), s), Qt::black) > 0);
  QVERIFY(CountColour(CellOf(board->Picture(), Sq("e5"), s), Qt::black) > 0);
  // The disc sits in the middle, the cross runs through it too.
  QCOMPARE(CellOf(board->Picture(), Sq("e5"), s).pixelColor(s / 2, s / 2), QColor(Qt::black));
  QCOMPARE(CellOf(board->Picture(), Sq("d4"), s).pixelColor(s / 2, s / 2), QColor(Qt::black));

  // The marks stay in the position and only the preference is switched off. The redraw must then
  // leave d4 without any black.
  window.Doc().Preferences().m_adornments = false;
  SendNamedMessage(board, kMsgDrawPosition);
  QCOMPARE(CountColour(CellOf(board->Picture(), Sq("d4"), s), Qt::black), 0);

  window.Doc().Preferences().m_adornments = true;
  position->m_arrows.push_back(CArrow(Sq("a4"), Sq("h4")));
  SendNamedMessage(board, kMsgDrawPosition);
  // The arrow's white fill runs along the middle of rank 4.
  const QColor brush = DisplayColour(window.Doc().Preferences().m_arrowBrush);
  // c4 lies between the two ends of the arrow. Its middle has the brush colour, while a point two
  // pixels below its top edge does not, so the arrow is a band and not a filled cell.
  const QImage c4 = CellOf(board->Picture(), Sq("c4"), s);
  QCOMPARE(c4.pixelColor(s / 2, s / 2), brush);
  QVERIFY(c4.pixelColor(s / 2, 2) != brush);
}

// Points off the board are pulled to the nearest edge. At (5, 275) the row would be 275 / 34 = 8
// and becomes 7, giving a1; at (400, 5) the column would be 11 and becomes 7, giving h8. Pixel 271
// is the last one on the board, 8 * 34 - 1.
void TestBoardWnd::hitTest_data() {
  QTest::addColumn<bool>("reversed");
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<int>("square");
  // 34-pixel squares.
  QTest::newRow("top left pixel") << false << QPoint(0, 0) << Sq("a8");
  QTest::newRow("last pixel of a8") << false << QPoint(33, 33) << Sq("a8");
  QTest::newRow("first pixel of b7") << false << QPoint(34, 34) << Sq("b7");
  QTest::newRow("e4 middle") << false << QPoint(4 * 34 + 17, 4 * 34 + 17) << Sq("e4");
  QTest::newRow("bottom right pixel") << false << QPoint(271, 271) << Sq("h1");
  QTest::newRow("below the last row") << false << QPoint(5, 275) << Sq("a1");
  QTest::newRow("right of the board") << false << QPoint(400, 5) << Sq("h8");
  QTest::newRow("left of the board") << false << QPoint(-3, 40) << Sq("a7");
  QTest::newRow("reversed top left") << true << QPoint(0, 0) << Sq("h1");
  QTest::newRow("reversed bottom right") << true << QPoint(271, 271) << Sq("a8");
  // The point lies in cell 36, and 63 - 36 = 27 is column 3, row 3: d5.
  QTest::newRow("reversed e4 cell holds d5") << true << QPoint(4 * 34 + 17, 4 * 34 + 17) << Sq("d5");
}

void TestBoardWnd::hitTest() {
  QFETCH(bool, reversed);
  QFETCH(QPoint, point);
  QFETCH(int, square);
  CBoardTestWindow window;
  // Size index 2 has the 34-pixel squares that the points in the table assume. It is set in the
  // style and in the board, so that the two agree.
  window.Doc().BoardStyle().SetSize(2);
  window.Board()->SetSize(2);
  // The orientation is read from the document at every hit test.
  window.Doc().SetReversed(reversed);
  QCOMPARE(window.Board()->HitTest(point), square);
  // Going from cell to square and back must return the same cell in either orientation. Reversed,
  // 17 becomes 46 and then 17 again.
  QCOMPARE(CBoardGeometry::SquareToCell(CBoardGeometry::CellToSquare(17, reversed), reversed), 17);
}

// The copy follows the orientation of the board but leaves out the selection and its highlights.
// Its side is eight squares plus a black frame of one pixel on each edge, so 34-pixel squares
// would give 274.
void TestBoardWnd::positionBitmap() {
  CBoardTestWindow window(ColourPreferences());
  CBoardWnd* board = window.Board();
  window.Doc().SetReversed(true);
  window.Click(Sq("e2"));  // a selection must not show in the copy
  const int s = board->SquarePixels();
  const QImage bitmap = board->PositionBitmap();
  QCOMPARE(bitmap.size(), QSize(8 * s + 2, 8 * s + 2));
  // The index runs from 0 to 8 * s + 1, the last pixel of the side, and each turn checks one point
  // on all four edges.
  for (int k = 0; k < 8 * s + 2; ++k) {
    QCOMPARE(bitmap.pixelColor(k, 0), QColor(Qt::black));
    QCOMPARE(bitmap.pixelColor(0, k), QColor(Qt::black));
    QCOMPARE(bitmap.pixelColor(k, 8 * s + 1), QColor(Qt::black));
    QCOMPARE(bitmap.pixelColor(8 * s + 1, k), QColor(Qt::black));
  }
  const CPreferences& preferences = window.Doc().Preferences();
  const QColor dark = DisplayColour(preferences.m_darkSquare);
  const QColor light = DisplayColour(preferences.m_liteSquare);
  const int set = window.Doc().BoardStyle().PieceSet();
  // Reversed: e2 is in the second row from the top, fourth column.
  QCOMPARE(bitmap.copy(1 + 3 * s, 1 + s, s, s),
           ExpectedCell(PieceCode(EPiece::kWhitePawn), light, set, board->SizeIndex()));
  // e3 would be highlighted on the screen, not in the copy.
  QCOMPARE(bitmap.copy(1 + 3 * s, 1 + 2 * s, s, s), ExpectedCell(0, dark, set, board->SizeIndex()));

  // Only the size is compared, which is enough to show that an image of this shape reached the
  // clipboard.
  QVERIFY(board->CopyPositionToClipboard());
  QCOMPARE(QApplication::clipboard()->image().size(), bitmap.size());
}

// A window far smaller or larger than the board never paints outside
// itself and never divides by zero; the board keeps its own size.
void TestBoardWnd::sizeChangesAndExtremeWindowSizes() {
  CBoardTestWindow window;
  CBoardWnd* board = window.Board();
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The order goes from the smallest index to the largest and back down, so the board has to both
  // grow and shrink. 0 and 6 are the ends of the accepted range.
  for (int size : {0, 6, 1, 3}) {
    board->SetSize(size);
    QCOMPARE(board->BoardPixels(), 8 * CBoardStyle::SquarePixels(size));
    // The extents are an empty one, a single pixel, a narrow and tall one, and one far larger than
    // the board. The board widget is resized directly, apart from the window around it.
    for (const QSize& extent : {QSize(0, 0), QSize(1, 1), QSize(3, 700), QSize(4000, 3000)}) {
      board->resize(extent);
      SendNamedMessage(board, kMsgDrawPosition);
      const QImage shown = board->grab().toImage();
      // For an empty extent the grabbed size is compared with itself, so the check applies to the
      // other three.
      QCOMPARE(shown.size(), extent.isEmpty() ? shown.size() : extent);
      QCOMPARE(board->Picture().width(), board->BoardPixels());
      if (extent.width() > board->BoardPixels()) {
        // The top right pixel lies beside the board here, so it must show the window background.
        QCOMPARE(shown.pixelColor(extent.width() - 1, 0), board->palette().window().color());
      }
      // The second click on the same piece puts it back, so the next extent starts with nothing
      // selected.
      window.Click(Sq("e2"));
      window.Click(Sq("e2"));
    }
  }
  // Out-of-range sizes are refused.
  board->SetSize(3);
  board->SetSize(7);
  board->SetSize(-1);
  // Neither 7 nor -1 is moved to the nearest valid size; the index simply stays at 3.
  QCOMPARE(board->SizeIndex(), 3);
}

QTEST_MAIN(TestBoardWnd)
#include "test_boardwnd.moc"
