/*
 * Drives the setup, adornment and error dialogs with simulated mouse and keyboard-style input and
 * checks what they leave in the edit state, the document, a saved file and the board's picture.
 * The dialogs work on their own copy: a test accepts one, takes its result and hands that to the
 * document, which makes the change undoable. Board tests then send the draw message and read
 * pixels from the picture, in both orientations. Message boxes are answered by a recorder whose
 * list is emptied before each test, so message indexes count from the test's own start.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "board/boardpainter.h"
#include "board/commentmarkpainter.h"
#include "boardtestwindow.h"
#include "chess/chessdefs.h"
#include "dialogs/adorndlg.h"
#include "dialogs/adornset.h"
#include "dialogs/errordetailsdlg.h"
#include "dialogs/pieceset.h"
#include "dialogs/setup.h"
#include "dialogs/setupdlg.h"
#include "edit/editstrings.h"
#include "game/gamenode.h"
#include "gameio/pgnreader.h"
#include "ground/displaycolour.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "pgn/commentmarks.h"
#include "pgn/pgnerror.h"

using namespace tarvolen;

namespace {

// Press and release fall on the same point with no move between, which the adornment board takes
// as a release on the start square.
void Click(QWidget* widget, QPoint point) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
}

// Press, move with the button down, release.
void Drag(QWidget* widget, QPoint from, QPoint to) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  // The moves stop at each quarter of the way, so a drag of 40 pixels passes 10, 20, 30 and 40,
  // and the last move already lies on the release point.
  for (int step = 1; step <= 4; ++step) {
    const QPoint at = from + (to - from) * step / 4;
    // Built by hand so that the event says the left button is held during the move. As usual for
    // moves in Qt, the button that caused the event is none.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// Replaces whatever text is in the field before pressing the button. Callers look at the field
// afterwards, because an accepted command empties it and a refused one stays for correction.
void Type(QLineEdit* edit, QPushButton* set, const QString& text) {
  edit->setText(text);
  set->click();
}

CPosition StandardStart() {
  CPosition start;
  start.SetStandardStart();
  start.SetSideToMove(EColour::kWhite);
  return start;
}

// Writes the document to a file and reads it into a second one, so that the caller can compare
// what survives the PGN text. The directory belongs to the caller, and the file is deleted with
// it.
void SaveAndReopen(CLibDoc& doc, CLibDoc& reopened, const QTemporaryDir& dir) {
  const std::string path = dir.filePath(QStringLiteral("game.pgn")).toStdString();
  std::string error;
  QCOMPARE(doc.OnSaveDocument(path, &error), static_cast<int>(CLibDoc::kSaveDone));
  COpenRequest request;
  request.m_path = path;
  QVERIFY(reopened.OnOpenDocument(path, request));
}

// Cuts one square out of the board picture, with s the side of a square in pixels. Squares count
// from the top left, row by row; turning the board maps square n to cell 63 - n. Square 27 is
// normally cut at (3s, 3s), and on a reversed board it is cell 36, at (4s, 4s).
QImage CellOf(const QImage& picture, int square, int s, bool reversed) {
  const int cell = reversed ? 63 - square : square;
  QImage part = picture.copy(QRect((cell % 8) * s, (cell / 8) * s, s, s)).convertToFormat(QImage::Format_RGB32);
  // The board picture may carry a screen scale; setting it to 1 keeps the part in plain pixels.
  part.setDevicePixelRatio(1.0);
  return part;
}

// Counts exact matches only, so pixels blended at a smooth edge are left out.
int CountColour(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

}  // namespace

class TestEditBoards : public QObject {
  Q_OBJECT

 private:
  QStringList m_messages;

 private slots:
  void initTestCase() {
    // Stands in for the user at message boxes: the text is recorded and OK returned, so a test can
    // provoke a refusal and then read why.
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages.append(text);
      return static_cast<int>(CMessageBox::kOk);
    });
  }
  void init() { m_messages.clear(); }

  void setupPaletteClicksAndKings() {
    CSetupDlg dialog(StandardStart(), false, CNotation());
    // The White king model placed on d4 moves the king and clears White's castling.
    Click(dialog.Palette(), CPieceSet::CentreOfCell(0, 0));
    QCOMPARE(dialog.Edit().Model(), EPiece::kWhiteKing);
    // A side has one king, so placing it on d4 must also empty e1. Boxes 0 and 1 are White's
    // castling rights and go with the king's move; box 2 is Black's and has to stay.
    Click(dialog.Board(), CSetup::CentreOf(Sq("d4")));
    QCOMPARE(dialog.Edit().m_board[Sq("d4")], EPiece::kWhiteKing);
    QCOMPARE(dialog.Edit().m_board[Sq("e1")], EPiece::kEmpty);
    QVERIFY(!dialog.CastlingBox(0)->isChecked());
    QVERIFY(!dialog.CastlingBox(1)->isChecked());
    QVERIFY(dialog.CastlingBox(2)->isChecked());
    // A Black rook model erases a like rook and replaces anything else.
    Click(dialog.Palette(), CPieceSet::CentreOfCell(2, 1));
    // a8 holds a black rook in the start position, so the click erases it; b8 holds a knight, so
    // the same model replaces that.
    Click(dialog.Board(), CSetup::CentreOf(Sq("a8")));
    QCOMPARE(dialog.Edit().m_board[Sq("a8")], EPiece::kEmpty);
    Click(dialog.Board(), CSetup::CentreOf(Sq("b8")));
    QCOMPARE(dialog.Edit().m_board[Sq("b8")], EPiece::kBlackRook);
    // The empty cell: no model, so presses pick pieces up.
    Click(dialog.Palette(), CPieceSet::CentreOfCell(6, 0));
    QCOMPARE(dialog.Edit().Model(), CSetupEdit::kNoModel);
  }

  void setupDragsAndTypedCommands() {
    CSetupDlg dialog(StandardStart(), false, CNotation());
    Drag(dialog.Board(), CSetup::CentreOf(Sq("g1")), CSetup::CentreOf(Sq("f3")));
    QCOMPARE(dialog.Edit().m_board[Sq("f3")], EPiece::kWhiteKnight);
    QCOMPARE(dialog.Edit().m_board[Sq("g1")], EPiece::kEmpty);
    // Off the board a piece is gone, a king comes back.
    Drag(dialog.Board(), CSetup::CentreOf(Sq("d8")), QPoint(dialog.Board()->width() + 40, 10));
    // A point 40 pixels beyond the right edge counts as off the board, as does one with negative
    // coordinates below.
    QCOMPARE(dialog.Edit().m_board[Sq("d8")], EPiece::kEmpty);
    Drag(dialog.Board(), CSetup::CentreOf(Sq("e8")), QPoint(-30, -30));
    QCOMPARE(dialog.Edit().m_board[Sq("e8")], EPiece::kBlackKing);

    // The rows build on each other. Capital letters give Black pieces here, so e4=Q puts a black
    // queen on e4, and e2-e4 then moves the white pawn over it. The last two rows are refused, for
    // a capital file letter and an unknown piece, so the pawn stays and the text remains in the
    // field.
    const struct {
      const char* typed;
      const char* square;
      EPiece piece;
      bool emptied;
    } rows[] = {{"e4=Q", "e4", EPiece::kBlackQueen, true},
                {"e5=q", "e5", EPiece::kWhiteQueen, true},
                {"e2-e4", "e4", EPiece::kWhitePawn, true},
                {"E4=Q", "e4", EPiece::kWhitePawn, false},
                {"e4=Z", "e4", EPiece::kWhitePawn, false}};
    for (const auto& row : rows) {
      Type(dialog.Command(), dialog.SetButton(), QString::fromLatin1(row.typed));
      QCOMPARE(dialog.Edit().m_board[Sq(row.square)], row.piece);
      QCOMPARE(dialog.Command()->text().isEmpty(), row.emptied);
    }
    // Clear does more than empty the squares: the move number goes back to 1 and the castling
    // boxes are switched off.
    dialog.ClearButton()->click();
    QCOMPARE(dialog.Edit().m_board[Sq("e4")], EPiece::kEmpty);
    QCOMPARE(dialog.FullMove()->text(), QStringLiteral("1"));
    QVERIFY(!dialog.CastlingBox(3)->isChecked());
    dialog.StandardButton()->click();
    QVERIFY(dialog.CastlingBox(3)->isChecked());
    // Compares the 64 squares as raw bytes, one byte per square.
    QCOMPARE(std::memcmp(dialog.Edit().m_board, CPosition::kStandardBoard, 64), 0);
    dialog.Command()->setText(QStringLiteral("e2-e4"));
    dialog.SetButton()->click();
    // Reset returns to the position the dialog was opened with, here the standard one, so the
    // typed e2-e4 is taken back.
    dialog.ResetButton()->click();
    QCOMPARE(dialog.Edit().m_board[Sq("e4")], EPiece::kEmpty);
    QCOMPARE(dialog.Edit().m_board[Sq("e2")], EPiece::kWhitePawn);
  }

  void setupClearOnSetupShowsTwoKings() {
    // With the second argument true the dialog ignores the pieces of the position it is given. Two
    // kings remain, since a board without them could not be accepted.
    CSetupDlg dialog(StandardStart(), true, CNotation());
    int pieces = 0;
    for (int square = 0; square < 64; ++square) pieces += dialog.Edit().m_board[square] != EPiece::kEmpty;
    QCOMPARE(pieces, 2);
    for (int box = 0; box < 4; ++box) QVERIFY(!dialog.CastlingBox(box)->isChecked());
  }

  // Refused positions leave the dialog open and the game untouched; an
  // accepted one becomes the start, undoable and kept by a saved game.
  void setupOkRefusesOrApplies() {
    CLibDoc doc;
    QVERIFY(doc.OnNewDocument(COpenRequest()));
    // The dialog gets the start position but not the document, so nothing typed below can reach
    // the game before SetStartPosition.
    CSetupDlg dialog(doc.Game().StartPosition(), false, CNotation());
    dialog.ClearButton()->click();
    dialog.accept();
    // An unfinished dialog reports Rejected, which is how a refused OK shows here. The result
    // turns to Accepted only when accept goes through.
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    // value() gives an empty string when no message was recorded, so a missing refusal fails the
    // comparison instead of reading past the list.
    QCOMPARE(m_messages.value(0), TableText(kStrSetupKings));
    for (const char* typed : {"g1=k", "g8=K", "h1=r", "a7=P", "b7=q"}) Type(dialog.Command(), dialog.SetButton(), QLatin1String(typed));
    dialog.SideButton(true)->click();
    dialog.CastlingBox(0)->setChecked(true);  // no king on e1
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    QCOMPARE(m_messages.value(1), TableText(kStrSetupCastling));
    dialog.CastlingBox(0)->setChecked(false);
    // Each refusal is cured before the next is provoked: first the kings, then castling without a
    // king on e1, now a full move number of 10000.
    dialog.FullMove()->setText(QStringLiteral("10000"));
    dialog.accept();
    QCOMPARE(m_messages.value(2), TableText(kStrSetupFullMove));
    dialog.FullMove()->setText(QStringLiteral("41"));
    dialog.HalfMove()->setText(QStringLiteral("6"));
    // After three refusals and several edits the game still has its old start.
    QCOMPARE(doc.Game().StartPosition().WriteFen(), StandardStart().WriteFen());
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // Letters as configured give Black pieces, lower case White ones.
    const std::string fen = "6k1/pQ6/8/8/8/8/8/6KR b - - 6 41";
    QCOMPARE(QString::fromStdString(dialog.Result().WriteFen()), QString::fromStdString(fen));

    // The result enters the document as one edit: Undo brings back the standard start, and Redo
    // the new one, which is the state saved below.
    QVERIFY(doc.SetStartPosition(dialog.Result()));
    QVERIFY(!doc.StandardStart());
    QVERIFY(doc.Undo());
    QCOMPARE(doc.Game().StartPosition().WriteFen(), StandardStart().WriteFen());
    QVERIFY(doc.Redo());
    QCOMPARE(doc.Game().StartPosition().WriteFen(), fen);
    QTemporaryDir dir;
    CLibDoc reopened;
    SaveAndReopen(doc, reopened, dir);
    QCOMPARE(reopened.Game().StartPosition().WriteFen(), fen);
  }

  void adornPaletteMarksAndMouseArrows() {
    CAdornDlg dialog(StandardStart());
    QCOMPARE(dialog.Board()->Tool(), 17);
    // Pointer tool: presses do nothing.
    Click(dialog.Board(), CSetup::CentreOf(Sq("e4")));
    QCOMPARE(dialog.Edit().Crosses(), std::uint64_t{0});
    // The palette is hit by pixel position: x 16 picks tool 1 for crosses, 48 the discs, 80 tool 3
    // for arrows, and 120 goes back to the pointer, tool 17.
    Click(dialog.Palette(), QPoint(16, 16));
    QCOMPARE(dialog.Board()->Tool(), 1);
    Click(dialog.Board(), CSetup::CentreOf(Sq("e4")));
    // Marks are kept as a 64-bit set in which bit n stands for square n.
    QCOMPARE(dialog.Edit().Crosses(), std::uint64_t{1} << Sq("e4"));
    Click(dialog.Palette(), QPoint(48, 16));
    // A square holds one mark at a time, so the disc takes the place of the cross set just before.
    Click(dialog.Board(), CSetup::CentreOf(Sq("e4")));
    QCOMPARE(dialog.Edit().Crosses(), std::uint64_t{0});
    QCOMPARE(dialog.Edit().Discs(), std::uint64_t{1} << Sq("e4"));
    Click(dialog.Palette(), QPoint(80, 16));
    QCOMPARE(dialog.Board()->Tool(), 3);
    Drag(dialog.Board(), CSetup::CentreOf(Sq("e2")), CSetup::CentreOf(Sq("e4")));
    // The same drag again adds nothing: three drags leave two arrows.
    Drag(dialog.Board(), CSetup::CentreOf(Sq("e2")), CSetup::CentreOf(Sq("e4")));
    Drag(dialog.Board(), CSetup::CentreOf(Sq("g8")), CSetup::CentreOf(Sq("f6")));
    QCOMPARE(dialog.Edit().Arrows().size(), size_t{2});
    // An arrow remembers the piece that stood on its start square, a white pawn on e2 and a black
    // knight on g8.
    QCOMPARE(dialog.Edit().Arrows()[0].m_startPiece, PieceCode(EPiece::kWhitePawn));
    QCOMPARE(dialog.Edit().Arrows()[1].m_startPiece, PieceCode(EPiece::kBlackKnight));
    // A release on the start square takes that square's latest arrow away.
    Click(dialog.Board(), CSetup::CentreOf(Sq("g8")));
    QCOMPARE(dialog.Edit().Arrows().size(), size_t{1});
    // The dialog's board draws the arrow's white fill between e2 and e4.
    QImage shot(dialog.Board()->size(), QImage::Format_RGB32);
    dialog.Board()->render(&shot);
    QCOMPARE(shot.pixelColor(CSetup::CentreOf(Sq("e3"))), QColor(Qt::white));
    Click(dialog.Palette(), QPoint(120, 16));
    QCOMPARE(dialog.Board()->Tool(), 17);
  }

  void adornCommandsClearResetAndDocument() {
    CLibDoc doc;
    QVERIFY(doc.OnNewDocument(COpenRequest()));
    doc.EnterMove(Sq("e2"), Sq("e4"), false);
    const std::int32_t node = doc.Game().CurrentNumber();
    CPosition& current = *doc.Game().CurrentPosition();
    // Written straight into the position, without an undo step, so that this cross is the state
    // the dialog opens with and the one Undo must return to.
    current.m_highlightSet1 = std::uint64_t{1} << Sq("a1");

    CAdornDlg dialog(current);
    // "x" sets a cross and "." a disc; a capital file letter and the sign "o" are refused and keep
    // their text. Typing b1-c3 twice is accepted both times but leaves one arrow.
    const struct {
      const char* typed;
      bool emptied;
    } rows[] = {{"d4=x", true}, {"d5=.", true}, {"D4=x", false}, {"e4=o", false}, {"b1-c3", true}, {"b1-c3", true}};
    for (const auto& row : rows) {
      Type(dialog.Command(), dialog.SetButton(), QString::fromLatin1(row.typed));
      QCOMPARE(dialog.Command()->text().isEmpty(), row.emptied);
    }
    QCOMPARE(dialog.Edit().Crosses(), (std::uint64_t{1} << Sq("a1")) | (std::uint64_t{1} << Sq("d4")));
    QCOMPARE(dialog.Edit().Arrows().size(), size_t{1});
    dialog.ResetButton()->click();
    // Reset brings back the crosses from the dialog's opening, a1 alone without d4, while the
    // arrow typed since then stays.
    QCOMPARE(dialog.Edit().Crosses(), std::uint64_t{1} << Sq("a1"));
    QCOMPARE(dialog.Edit().Arrows().size(), size_t{1});
    dialog.ClearButton()->click();
    QCOMPARE(dialog.Edit().Crosses(), std::uint64_t{0});
    for (const char* typed : {"e4=x", "f7=.", "g1-f3", "d7-d5"}) Type(dialog.Command(), dialog.SetButton(), QLatin1String(typed));
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // The dialog's result is stored under the node number noted before it opened, replacing marks
    // and arrows together in one undoable step.
    QVERIFY(doc.SetAnnotations(node, dialog.Result()));
    const CPosition& after = *doc.Game().CurrentPosition();
    QCOMPARE(after.m_highlightSet1, std::uint64_t{1} << Sq("e4"));
    QCOMPARE(after.m_highlightSet2, std::uint64_t{1} << Sq("f7"));
    QCOMPARE(after.m_arrows.size(), size_t{2});
    QVERIFY(doc.Undo());
    // The node is looked up again by number, so the check reads what the game holds now.
    QCOMPARE(doc.Game().NodeOfNumber(node)->m_position.m_highlightSet1, std::uint64_t{1} << Sq("a1"));
    QVERIFY(doc.Game().NodeOfNumber(node)->m_position.m_arrows.empty());
    QVERIFY(doc.Redo());
    QTemporaryDir dir;
    CLibDoc reopened;
    SaveAndReopen(doc, reopened, dir);
    QVERIFY(reopened.Game().GoToNumber(node));
    const CPosition& back = *reopened.Game().CurrentPosition();
    QCOMPARE(back.m_highlightSet1, after.m_highlightSet1);
    QCOMPARE(back.m_highlightSet2, after.m_highlightSet2);
    QCOMPARE(back.m_arrows.size(), size_t{2});
    QCOMPARE(back.m_arrows[0].m_from, Sq("g1"));
    // The reopened arrow keeps its squares, but its start piece code is 0.
    QCOMPARE(back.m_arrows[0].m_startPiece, 0);
  }

  // What the editor set shows on the game board in both orientations.
  void adornmentsOnTheGameBoard_data() {
    QTest::addColumn<bool>("reversed");
    QTest::newRow("White below") << false;
    QTest::newRow("reversed") << true;
  }
  void adornmentsOnTheGameBoard() {
    QFETCH(bool, reversed);
    CPreferences preferences;
    // Monochrome drawing is turned off before the window is made, because the checks below compare
    // real colours.
    preferences.m_monochrome = false;
    CBoardTestWindow window(preferences);
    window.Doc().SetReversed(reversed);
    CAdornDlg dialog(*window.Doc().Game().CurrentPosition());
    // The arrow runs along the third rank, so the centre of d3 lies on it whichever way the board
    // is turned. d4, one rank further, serves as the control.
    for (const char* typed : {"d5=x", "a3-h3"}) Type(dialog.Command(), dialog.SetButton(), QLatin1String(typed));
    dialog.accept();
    QVERIFY(window.Doc().SetAnnotations(0, dialog.Result()));
    // The picture is painted on this message, so it has to be sent before the picture is read.
    SendNamedMessage(window.Board(), kMsgDrawPosition);
    const int s = window.Board()->SquarePixels();
    const QImage& picture = window.Board()->Picture();
    QVERIFY(CountColour(CellOf(picture, Sq("d5"), s, reversed), Qt::black) > 0);
    const QColor brush = DisplayColour(window.Doc().Preferences().m_arrowBrush);
    QCOMPARE(CellOf(picture, Sq("d3"), s, reversed).pixelColor(s / 2, s / 2), brush);
    QVERIFY(CellOf(picture, Sq("d4"), s, reversed).pixelColor(s / 2, s / 2) != brush);
  }

  // A study game's "%csl"/"%cal" commands show on the board in their
  // colours; the comment keeps its text.
  void studyMarksShownOnTheBoard_data() {
    QTest::addColumn<bool>("reversed");
    QTest::newRow("White below") << false;
    QTest::newRow("reversed") << true;
  }
  void studyMarksShownOnTheBoard() {
    QFETCH(bool, reversed);
    CPreferences preferences;
    preferences.m_monochrome = false;
    CBoardTestWindow window(preferences);
    const QString path = QFINDTESTDATA("fixtures/study_marks.pgn");
    QVERIFY(!path.isEmpty());
    COpenRequest request;
    request.m_path = path.toStdString();
    QVERIFY(window.Doc().OnOpenDocument(path.toStdString(), request));
    window.Doc().SetReversed(reversed);
    QVERIFY(window.Doc().Game().GoToNumber(1));
    const std::string& comment = window.Doc().Game().CurrentPosition()->m_comment;
    QCOMPARE(QString::fromStdString(comment), QStringLiteral(" [%cal Gd2d4,Rd7d5] Both sides fight for d4 and d5. "));
    SendNamedMessage(window.Board(), kMsgDrawPosition);
    const int s = window.Board()->SquarePixels();
    const QImage& picture = window.Board()->Picture();
    const QColor green = DisplayColour(CCommentMarks::ColourOf('G'));
    const QColor red = DisplayColour(CCommentMarks::ColourOf('R'));
    // The green arrow from d2 to d4 covers the centre of d3, and the red one from d7 to d5 that of
    // d6.
    QCOMPARE(CellOf(picture, Sq("d3"), s, reversed).pixelColor(s / 2, s / 2), green);
    QCOMPARE(CellOf(picture, Sq("d6"), s, reversed).pixelColor(s / 2, s / 2), red);
    // The start position's square marks: frames inside d4, e4, d5, e5.
    QVERIFY(window.Doc().Game().GoToStart());
    SendNamedMessage(window.Board(), kMsgDrawPosition);
    const QImage& start = window.Board()->Picture();
    for (const char* square : {"d4", "e4", "d5", "e5"}) {
      // More than s matching pixels means more than one full side's length of green, so a few
      // stray pixels would not pass for a frame.
      QVERIFY2(CountColour(CellOf(start, Sq(square), s, reversed), green) > s, square);
    }
    QCOMPARE(CountColour(CellOf(start, Sq("c4"), s, reversed), green), 0);
    // Adornments off: no marks.
    window.Doc().Preferences().m_adornments = false;
    SendNamedMessage(window.Board(), kMsgDrawPosition);
    QCOMPARE(CountColour(CellOf(window.Board()->Picture(), Sq("d4"), s, reversed), green), 0);
  }

  void errorDetailsStepsAndSelects() {
    CGameHeader header;
    CGameRecord record;
    CPgnReader reader(header, record);
    // Two errors are planted, each inside a variation: Qa1 is impossible on the first move, and
    // Kz9 names no square.
    const std::string text = "[Event \"E\"]\n\n1. e4 e5 (1... Qa1 2. Nf3) 2. Nf3 Nc6 (2... Kz9) 3. Bb5 *\n";
    reader.LoadGameFromText(text);
    QCOMPARE(record.Errors().size(), size_t{2});
    // The dialog receives the whole list and the error to begin with, and works out from the two
    // that its index is 0 and only Next can be used.
    CErrorDetailsDlg dialog(record.Errors(), *record.Errors()[0]);
    QCOMPARE(dialog.Index(), 0);
    QVERIFY(!dialog.PreviousButton()->isEnabled());
    QVERIFY(dialog.NextButton()->isEnabled());
    QCOMPARE(dialog.TextInError()->text(), QString::fromStdString(record.Errors()[0]->m_textInError));
    // The selection is read only after the dialog's posted events are delivered by hand, since no
    // event loop runs here.
    QCoreApplication::sendPostedEvents(&dialog);
    QCOMPARE(dialog.Source()->textCursor().selectedText(), QStringLiteral("Qa1"));
    dialog.NextButton()->click();
    QCoreApplication::sendPostedEvents(&dialog);
    QCOMPARE(dialog.Index(), 1);
    QVERIFY(dialog.PreviousButton()->isEnabled());
    QVERIFY(!dialog.NextButton()->isEnabled());
    // The error's text may go on past the move, so only its first three characters are compared
    // with the selection.
    QCOMPARE(dialog.Source()->textCursor().selectedText(), QString::fromStdString(record.Errors()[1]->m_textInError).left(3));
    QVERIFY(m_messages.isEmpty());

    // A single error: both steps off.
    std::vector<CPgnError*> one = {record.Errors()[1]};
    CErrorDetailsDlg single(one, *one[0]);
    QVERIFY(!single.PreviousButton()->isEnabled());
    QVERIFY(!single.NextButton()->isEnabled());
  }
};

QTEST_MAIN(TestEditBoards)
#include "test_editboards.moc"
