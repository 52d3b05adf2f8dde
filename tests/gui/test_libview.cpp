/*
 * Drives the game window from outside, through key presses, command ids, named messages and mouse
 * clicks, and checks what arrives in the game record, the status texts, the clipboard and the
 * score sheet. Most tests build a GameWindow, which loads a game into a document and then puts the
 * view on top of it. Settings are written before that window is built. They outlast a single test
 * and init() rewrites only two of them, so a test that depends on another setting writes it
 * itself. Timed play, animation and board clicks finish in the event loop, which is why their
 * results are awaited.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "chess/chessdefs.h"
#include "game/gamerecord.h"
#include "gamewindow/gameclipboard.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/movview.h"
#include "score/qttextmeasurer.h"
#include "score/scorepainter.h"
#include "settings/settings.h"
#include "squarename.h"

using namespace tarvolen;

namespace {

// Five plies with an open result, so ply 5 is the end of the game in the tests that use it.
const char kShortGame[] = "[White \"Anna\"]\n[Black \"Ben\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 *\n";

using tarvolen::test::Sq;

// A document with a game and its window, as a game window holds them.
struct GameWindow {
  // The view is built on references to the document and the services. Members are destroyed in
  // reverse order, so the view goes first; keep it declared last.
  CAppServices services;
  std::unique_ptr<CLibDoc> doc = std::make_unique<CLibDoc>();
  std::unique_ptr<CLibView> view;

  explicit GameWindow(const char* pgn = nullptr) {
    if (pgn) doc->PastePgn(pgn);
    // Pasting counts as a change, so the flag is cleared here. A later IsModified() then reports
    // only what the test itself did.
    doc->SetModified(false);
    view = std::make_unique<CLibView>(*doc, services);
    view->resize(800, 500);
    view->show();
  }
  CGameRecord& Game() { return doc->Game(); }
  void Type(const char* text) { QTest::keyClicks(view.get(), text); }
  // A command the view does not handle counts as disabled, just like one it handles and turns off.
  bool Enabled(int id) {
    CCommandState state;
    return view->OnUpdateCommand(id, state) && state.enabled;
  }
};

// Follows m_next only, so variations are left out, and skips the root, which holds no move. Two
// games give the same string when their main lines move between the same squares.
QString MainLine(CGameRecord& game) {
  QStringList moves;
  for (const CGameNode* node = game.Root()->m_next; node; node = node->m_next) {
    moves << QString("%1-%2").arg(node->m_position.m_from).arg(node->m_position.m_to);
  }
  return moves.join(' ');
}

}  // namespace

class TestLibView : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    CSettings settings;
    settings.WriteInt("Replay", "Delay", 1);
    // With this off, a loaded game opens at ply 0. The tests that count plies from the start rely
    // on it.
    settings.WriteBool("OnOpen", "ShowLastMove", false);
  }

  void rightArrowAtTheEnd_data() {
    QTest::addColumn<int>("startPly");
    QTest::addColumn<int>("endPly");
    QTest::addColumn<QString>("message");
    QTest::newRow("start") << 0 << 1 << QString();
    // The message comes on arriving at the last ply, not only when a further step fails: going
    // from 4 to 5 already shows it, and a key press at 5 shows it while the ply stays 5.
    QTest::newRow("before the last move") << 4 << 5 << QStringLiteral("End of game.");
    QTest::newRow("on the last move") << 5 << 5 << QStringLiteral("End of game.");
  }
  void rightArrowAtTheEnd() {
    QFETCH(int, startPly);
    QFETCH(int, endPly);
    QFETCH(QString, message);
    GameWindow window(kShortGame);
    // Steps the record itself, so the Right key below is the only input the view gets.
    for (int i = 0; i < startPly; ++i) window.Game().NextMove();
    QTest::keyClick(window.view.get(), Qt::Key_Right);
    QCOMPARE(window.Game().Current()->m_position.m_ply, endPly);
    QCOMPARE(window.view->StatusText(CLibView::kStatusPaneMessage), message);
  }

  void autoPlayWithNoDelayStopsAtTheEnd() {
    // Replaces the Delay of 1 that init() wrote, and must come before the window is built.
    CSettings().WriteInt("Replay", "Delay", 0);
    GameWindow window(kShortGame);
    QCOMPARE(window.view->AutoPlayInterval(), 10);
    QVERIFY(window.Enabled(cmd::kAutoPlay));
    window.view->OnCommand(cmd::kAutoPlay);
    QVERIFY(window.view->AutoPlayRunning());
    // Keys wait while it runs; Paste and the copy commands are off.
    QVERIFY(!window.Enabled(cmd::kCopyPositionFen));
    // The wait runs the event loop, without which the timed steps would not happen. Play has to
    // stop by itself at ply 5.
    QTRY_VERIFY_WITH_TIMEOUT(!window.view->AutoPlayRunning(), 5000);
    QCOMPARE(window.Game().Current()->m_position.m_ply, 5);
    QCOMPARE(window.view->StatusText(CLibView::kStatusPaneMessage), QStringLiteral("End of game."));
  }

  // The interval is the delay in seconds times 1000, held within limits: zero and negative delays
  // give 10 ms instead of a timer without pause, and delays above 99 count as 99, so 5000 gives
  // 99000.
  void autoPlayIntervals_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("interval");
    QTest::newRow("zero") << 0 << 10;
    QTest::newRow("negative") << -3 << 10;
    QTest::newRow("two seconds") << 2 << 2000;
    QTest::newRow("the longest") << 99 << 99000;
    QTest::newRow("beyond") << 5000 << 99000;
  }
  void autoPlayIntervals() {
    QFETCH(int, delay);
    QFETCH(int, interval);
    QCOMPARE(CLibView::AutoPlayIntervalFor(delay), interval);
  }

  void typedMoves_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("plies");
    QTest::addColumn<QString>("message");
    QTest::newRow("e4") << "e4" << 1 << QString();
    QTest::newRow("knight") << "Nf3" << 1 << QString();
    QTest::newRow("no knight reaches f6") << "Nf6" << 0 << QStringLiteral("Nf6 : SAN move is bad");
    QTest::newRow("not a move") << "hello" << 0 << QStringLiteral("hello : ");
  }
  void typedMoves() {
    QFETCH(QString, typed);
    QFETCH(int, plies);
    QFETCH(QString, message);
    GameWindow window;
    window.Type(typed.toLatin1().constData());
    // The text shows in its pane while it is being typed; Return then submits it.
    QCOMPARE(window.view->StatusText(CLibView::kStatusPaneTyped), typed);
    QTest::keyClick(window.view.get(), Qt::Key_Return);
    QCOMPARE(window.Game().MainLinePlyCount(), plies);
    // Only the beginning is compared. The "hello" row fixes the typed text and the separator and
    // leaves the reason after it open.
    QVERIFY(window.view->StatusText(CLibView::kStatusPaneMessage).startsWith(message));
    // The typed text is cleared after a refused move as well as after an accepted one.
    QCOMPARE(window.view->TypedText(), QString());
    if (plies == 1) {
      // The last two characters are the target square, "Nf3" giving f3. This holds for the rows
      // above; a move with a check sign or a promotion piece would need other handling.
      QCOMPARE(window.Game().Current()->m_position.m_to, Sq(typed.right(2).toLatin1().constData()));
      QVERIFY(window.doc->IsModified());
    }
  }

  void typedTextLimitAndBackspace() {
    GameWindow window;
    QTest::keyClick(window.view.get(), Qt::Key_Backspace);
    QCOMPARE(window.view->TypedText(), QString());
    // Eleven letters against a limit of ten: the "k" is dropped and the earlier text stays.
    // Backspace on empty text, tried above, does nothing.
    window.Type("abcdefghijk");
    QCOMPARE(window.view->TypedText(), QStringLiteral("abcdefghij"));
    QTest::keyClick(window.view.get(), Qt::Key_Backspace);
    QCOMPARE(window.view->TypedText(), QStringLiteral("abcdefghi"));
    QTest::keyClick(window.view.get(), Qt::Key_Escape);
    QCOMPARE(window.view->StatusText(CLibView::kStatusPaneTyped), QString());
  }

  void boardMoveReachesTheRecord() {
    GameWindow window;
    // The message carries the from and to squares. The record is checked straight after sending,
    // so the move has to be entered before the call returns.
    SendNamedMessage(window.view.get(), kMsgMakeMove, Sq("e2"), Sq("e4"));
    SendNamedMessage(window.view.get(), kMsgMakeMove, Sq("e7"), Sq("e5"));
    QCOMPARE(window.Game().MainLinePlyCount(), 2);
    QCOMPARE(window.Game().Current()->m_position.m_to, Sq("e5"));
    // The score sheet shows the new move as the current one.
    window.view->ScoreWindow()->RenderNow();
    // The layout is read only after RenderNow(), which brings it up to date with the two moves.
    QCOMPARE(window.view->ScoreWindow()->Layout().MainMoveCount(), 2);
    // An illegal move changes nothing.
    SendNamedMessage(window.view.get(), kMsgMakeMove, Sq("e1"), Sq("e3"));
    QCOMPARE(window.Game().MainLinePlyCount(), 2);
    // Undo takes the last move back and says so.
    window.view->OnCommand(cmd::kEditUndo);
    // The count falls from 2 to 1, so the undo took back e5. The refused king move before it left
    // no undo step of its own.
    QCOMPARE(window.Game().MainLinePlyCount(), 1);
    QCOMPARE(window.view->StatusText(CLibView::kStatusPaneMessage), QStringLiteral("Undo done."));
  }

  void clicksOnTheBoardReachTheRecord() {
    GameWindow window;
    CBoardWnd* board = window.view->BoardWindow();
    const int square = board->SquarePixels();
    // The column is sq % 8 and the row, counted from the top, is sq / 8. With 50-pixel squares,
    // square 52 lies in column 4 and row 6 and is clicked at (225, 325).
    auto centre = [square](int sq) { return QPoint((sq % 8) * square + square / 2, (sq / 8) * square + square / 2); };
    QTest::mouseClick(board, Qt::LeftButton, {}, centre(Sq("e2")));
    QTest::mouseClick(board, Qt::LeftButton, {}, centre(Sq("e4")));
    // The move need not be in the record yet when mouseClick() returns, hence the wait.
    QTRY_COMPARE(window.Game().MainLinePlyCount(), 1);
    QCOMPARE(window.Game().Current()->m_position.m_to, Sq("e4"));
    QCOMPARE(window.view->BoardRect().size(), QSize(board->BoardPixels(), board->BoardPixels()));
  }

  // Fit to Window: the board takes the room its window gives it, is drawn
  // over all of it and still turns clicks into moves.
  void fitToWindowFollowsTheWindow() {
    GameWindow window;
    CBoardWnd* board = window.view->BoardWindow();
    window.view->OnCommand(cmd::kFitToWindow);
    QVERIFY(board->IsFitToWindow());
    // Stepping the size up or down is off for as long as the board follows its window.
    QVERIFY(!window.Enabled(cmd::kIncreaseSize));
    QVERIFY(!window.Enabled(cmd::kDecreaseSize));
    CCommandState state;
    window.view->OnUpdateCommand(cmd::kFitToWindow, state);
    QVERIFY(state.checked);

    const int before = board->BoardPixels();
    window.view->resize(1300, 900);
    // Two edge lengths are in play from here on: ShownSquarePixels() is the square as drawn on
    // screen, SquarePixels() the square in the artwork's picture. Clicks and the screen grab need
    // the first, Picture() the second.
    const int square = board->ShownSquarePixels();
    // The enlarged window must give squares bigger than the largest fixed size, otherwise the
    // drawing checks below would not reach past the artwork.
    QVERIFY2(square > CBoardStyle::SquarePixels(CBoardStyle::kLargestSize), qPrintable(QString::number(square)));
    QVERIFY(board->BoardPixels() > before);
    QCOMPARE(window.view->BoardRect().size(), QSize(8 * square, 8 * square));
    // The score sheet keeps its narrowest width beside the board, also
    // with the opening tree beside it.
    QVERIFY(window.view->ScoreRect().width() >= CLibView::kMinScoreWidth);
    window.view->OnCommand(cmd::kViewOpeningTree);
    QVERIFY(window.view->ScoreRect().width() >= CLibView::kMinScoreWidth);
    // The tree is put away again because "square" was measured before it opened, and the checks
    // below still use that value.
    window.view->OnCommand(cmd::kViewOpeningTree);

    // Squares beyond the artwork's own 640 pixels are drawn, not left bare:
    // each shows its square of the artwork's picture, scaled (so a hatched
    // square is compared by its mean grey).
    auto centre = [](int sq, int edge) { return QPoint((sq % 8) * edge + edge / 2, (sq / 8) * edge + edge / 2); };
    // Averages the middle half of a square, which keeps its edges out of the result. The rectangle
    // is scaled by the device pixel ratio because QImage counts physical pixels. With edge 100 and
    // ratio 1, square 47 has its centre at (750, 550), and x runs from 725 to 774 and y from 525
    // to 574.
    auto meanGrey = [&centre](const QImage& image, int sq, int edge) {
      const qreal ratio = image.devicePixelRatio();
      const QRect inner(centre(sq, edge) * ratio - QPoint(edge, edge) * ratio / 4, QSize(edge, edge) * ratio / 2);
      long sum = 0;
      for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) sum += qGray(image.pixel(x, y));
      }
      return int(sum / (long(inner.width()) * inner.height()));
    };
    const QImage shown = board->grab().toImage();
    // These squares are empty in the starting position, so no piece affects the grey.
    for (const char* name : {"h3", "g3", "h5", "a6"}) {
      const int onScreen = meanGrey(shown, Sq(name), square);
      const int inArtwork = meanGrey(board->Picture(), Sq(name), board->SquarePixels());
      // Scaling shifts the mean a little; up to 12 of 255 grey levels are accepted.
      QVERIFY2(qAbs(onScreen - inArtwork) <= 12, qPrintable(QString("%1: %2 %3").arg(name).arg(onScreen).arg(inArtwork)));
    }
    // Neighbouring squares of different colour must differ. Without this, a board drawn in one
    // flat grey close to both could pass the comparison above.
    QVERIFY(meanGrey(shown, Sq("h3"), square) != meanGrey(shown, Sq("g3"), square));

    QTest::mouseClick(board, Qt::LeftButton, {}, centre(Sq("g1"), square));
    QTest::mouseClick(board, Qt::LeftButton, {}, centre(Sq("f3"), square));
    QTRY_COMPARE(window.Game().MainLinePlyCount(), 1);
    QCOMPARE(window.Game().Current()->m_position.m_to, Sq("f3"));

    // A fixed size ends the fitting.
    window.view->OnCommand(cmd::kBoardSize3);
    QVERIFY(!board->IsFitToWindow());
    QCOMPARE(board->BoardPixels(), 8 * CBoardStyle::SquarePixels(3));
  }

  // Chosen as the size of new game windows, it is what the next window gets.
  void fitToWindowIsRememberedForNewWindows() {
    CSettings settings;
    settings.WriteInt("General", "DefaultBoard", CBoardStyle::kFitToWindow);
    CPreferences preferences;
    preferences.Load(settings, CPreferences::kDefaultScreenWidth);
    // The preferences have already been loaded, so the key can go. Removing it keeps later windows
    // in this program from starting in Fit to Window.
    settings.RemoveKey("General", "DefaultBoard");
    CLibDoc doc(preferences);
    CAppServices services;
    CLibView view(doc, services);
    view.resize(800, 500);
    view.show();
    QVERIFY(view.BoardWindow()->IsFitToWindow());
    QVERIFY(view.BoardWindow()->ShownSquarePixels() > CBoardStyle::SquarePixels(CBoardStyle::kDefaultSize));
  }

  void copyPositionAsBitmap() {
    GameWindow window(kShortGame);
    // Emptied first, so that an image left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    window.view->OnCommand(cmd::kCopyPositionBitmap);
    const QImage image = QGuiApplication::clipboard()->image();
    // The copied picture is 2 pixels wider and higher than the eight squares: a board of 400
    // pixels gives an image of 402.
    const int size = window.view->BoardWindow()->BoardPixels() + 2;
    QCOMPARE(image.size(), QSize(size, size));
  }

  void closingDuringAnimationStopsCleanly() {
    CSettings().WriteBool("Replay", "Animation", true);
    auto window = std::make_unique<GameWindow>(kShortGame);
    QTest::keyClick(window->view.get(), Qt::Key_Right);
    // Makes sure that the close below really falls within an animation.
    QVERIFY(window->view->BoardWindow()->IsAnimating());
    window->view->close();
    // The view goes before the document it refers to, as the order of the members in GameWindow
    // would have it.
    window->view.reset();
    window->doc.reset();
    // Gives timers and queued events that might have outlived the view time to fire; one that
    // touched it would crash here.
    QTest::qWait(50);
  }

  void clickOnTheScoreGoesToTheMove() {
    GameWindow window(kShortGame);
    CMovView* score = window.view->ScoreWindow();
    score->RenderNow();
    // Two steps from the root is ply 2, Black's e5.
    const CGameNode* e5 = window.Game().Root()->m_next->m_next;
    const CScoreRegion* target = nullptr;
    for (const CScoreRegion& region : score->Regions()) {
      // The node number alone is not enough; the code picks the region that stands for a click on
      // a main line move.
      if (region.node == e5->Number() && region.code == kClickMainMove) target = &region;
    }
    QVERIFY(target);
    // The click goes to the viewport, the part of a scroll area that receives mouse events, and
    // the region's rectangle is used in its coordinates.
    QTest::mouseClick(score->viewport(), Qt::LeftButton, {}, target->rect.center());
    QTRY_COMPARE(window.Game().CurrentNumber(), e5->Number());
  }

  void copyFenAndPasteItBack() {
    GameWindow window;
    window.Type("e4");
    QTest::keyClick(window.view.get(), Qt::Key_Return);
    SendNamedMessage(window.view.get(), kMsgMakeMove, Sq("e7"), Sq("e5"));
    window.view->OnCommand(cmd::kCopyPositionFen);
    const QString fen = QGuiApplication::clipboard()->text();
    // The en passant square e6 is written after the double step although no white pawn could
    // capture there. The halfmove count is 0 after a pawn move, and the move number is 2 once
    // Black has played.
    QCOMPARE(fen, QStringLiteral("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"));

    GameWindow empty;
    QVERIFY(empty.Enabled(cmd::kPaste));
    empty.view->OnCommand(cmd::kPaste);
    // A pasted position replaces the start of the game, and the document no longer counts as
    // beginning from the usual setup.
    QVERIFY(!empty.doc->StandardStart());
    empty.view->OnCommand(cmd::kCopyPositionFen);
    QCOMPARE(QGuiApplication::clipboard()->text(), fen);
  }

  void copyPgnAndPasteIntoANewGame() {
    // Holds a variation, a comment and a glyph, so the round trip covers more than the main line.
    GameWindow window("1. e4 e5 (1... c5 2. Nf3 {Sicilian}) 2. Nf3 $1 Nc6 3. Bb5 a6 *");
    // Paste is off in a window whose game has moves and on in one without, as the "empty" window
    // in copyFenAndPasteItBack() shows.
    QVERIFY(!window.Enabled(cmd::kPaste));
    window.view->OnCommand(cmd::kCopyGamePgn);
    const QString pgn = QGuiApplication::clipboard()->text();
    QVERIFY(pgn.contains(QStringLiteral("Sicilian")));

    GameWindow pasted;
    pasted.view->OnCommand(cmd::kPaste);
    QCOMPARE(MainLine(pasted.Game()), MainLine(window.Game()));
    // Number 0 is the root: after a paste the game stands at its start, not at its last move.
    QCOMPARE(pasted.Game().CurrentNumber(), 0);
    QVERIFY(pasted.doc->IsModified());
    pasted.view->OnCommand(cmd::kCopyGamePgn);
    // The second export must equal the first character for character, which also covers the
    // variation, the comment and the glyph that MainLine() does not see.
    QCOMPARE(QGuiApplication::clipboard()->text(), pgn);
  }

  void copyDiagramAndText() {
    GameWindow window(kShortGame);
    window.view->OnCommand(cmd::kCopyPositionDiagram);
    const QString diagram = QGuiApplication::clipboard()->text();
    // Nine line breaks with none at the end make ten lines.
    QCOMPARE(diagram.count('\n'), 9);
    QVERIFY(!diagram.endsWith('\n'));
    window.view->OnCommand(cmd::kCopyGameText);
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY(text.contains(QStringLiteral("Anna")));
    QVERIFY(text.contains(QStringLiteral("Bb5")));
  }

  void pasteOfAnyTextNeverBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasMoves");
    QString binary;
    // The values run from 1 to 0xD000, which leaves out the null character and stays below the
    // surrogates at 0xD800. For i = 1 the result is 38.
    for (int i = 1; i < 5000; ++i) binary.append(QChar(static_cast<char16_t>((i * 37) % 0xD000 + 1)));
    QString many;
    for (int i = 0; i < 100; ++i) many += QStringLiteral("[Event \"G%1\"]\n\n1. d4 d5 *\n\n").arg(i);
    QTest::newRow("binary") << binary << false;
    QTest::newRow("hundred games") << many << true;
    // 3 << 20 is 3,145,728 characters, with a move after the comment that still has to be read
    // past it.
    QTest::newRow("huge comment") << QStringLiteral("1. e4 {") + QString(3 << 20, 'x') + QStringLiteral("} e5 *")
                                  << true;
    QTest::newRow("empty") << QString() << false;
    // The side to move is neither "w" nor "b", and the board has no kings.
    QTest::newRow("bad fen") << QStringLiteral("8/8/8/8/8/8/8/8 q - - 0 1") << false;
  }
  void pasteOfAnyTextNeverBreaks() {
    QFETCH(QString, text);
    QFETCH(bool, hasMoves);
    GameWindow window;
    // Calls the paste directly, so the text arrives as built without passing through the system
    // clipboard.
    const CGameClipboard::PasteResult result = CGameClipboard::Paste(*window.doc, text);
    QCOMPARE(window.Game().HasMoves(), hasMoves);
    // QByteArray makes this a comparison of contents; two plain char pointers would be compared by
    // address.
    if (QTest::currentDataTag() == QByteArray("bad fen")) QVERIFY(!result.message.empty());
  }

  void closingDuringAutoPlayStopsCleanly() {
    CSettings().WriteInt("Replay", "Delay", 0);
    auto window = std::make_unique<GameWindow>(kShortGame);
    window->view->OnCommand(cmd::kAutoPlay);
    QVERIFY(window->view->AutoPlayRunning());
    window->view->close();
    // Checked before the event loop runs again, so close() itself has to stop the play.
    QVERIFY(!window->view->AutoPlayRunning());
    QTest::qWait(50);
    // The first move is made when play starts. The 50 ms wait would have room for several more
    // steps at 10 ms each, so a ply of 1 shows that none followed.
    QCOMPARE(window->Game().Current()->m_position.m_ply, 1);
    window->view.reset();
    window->doc.reset();
    QTest::qWait(30);
  }

  void tinyAndHugeSizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("nothing") << QSize(0, 0);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("narrow") << QSize(40, 600);
    QTest::newRow("huge") << QSize(6000, 4000);
  }
  void tinyAndHugeSizes() {
    QFETCH(QSize, size);
    GameWindow window(kShortGame);
    window.view->resize(size);
    // grab() makes the window paint itself at this size, which is the point; the image is not
    // looked at.
    const QImage image = window.view->grab().toImage();
    QVERIFY(window.view->ScoreRect().width() >= 0);
    QVERIFY(window.view->ScoreRect().height() >= 0);
    window.view->ScoreWindow()->RenderNow();
    // The window must still carry out commands, even with no area at all.
    window.view->OnCommand(cmd::kNextMove);
    QCOMPARE(window.Game().Current()->m_position.m_ply, 1);
    (void)image;
  }

  // A right guess, typed or on the board, gets exactly one reply and then
  // the game waits for the next guess; at the end there is no reply.
  void solitaireAnswersEachRightGuessOnce_data() {
    QTest::addColumn<bool>("animation");
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed, no animation") << false << true;
    QTest::newRow("typed, animated") << true << true;
    QTest::newRow("on the board, no animation") << false << false;
    QTest::newRow("on the board, animated") << true << false;
  }
  void solitaireAnswersEachRightGuessOnce() {
    QFETCH(bool, animation);
    QFETCH(bool, typed);
    CSettings settings;
    settings.WriteInt("Replay", "Delay", 0);
    settings.WriteBool("Replay", "Animation", animation);
    GameWindow window("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O *\n");
    // Both conditions are needed: a reply may still be pending in the timed play, or be in the
    // record while its piece is still moving.
    auto settled = [&window] { return !window.view->AutoPlayRunning() && !window.view->AnimationActive(); };
    auto ply = [&window] { return window.Game().Current()->m_position.m_ply; };
    window.view->OnCommand(cmd::kSolitaire);
    QTRY_VERIFY(settled());
    QCOMPARE(ply(), 2);  // the program opened with 1. e4 e5
    struct Guess {
      const char* san;
      int from, to;
    };
    auto guess = [&](const Guess& g) {
      if (typed) {
        window.Type(g.san);
        QTest::keyClick(window.view.get(), Qt::Key_Return);
      } else {
        // Takes the place of a move on the board by handing its squares to the document, without
        // mouse events.
        window.doc->EnterMove(g.from, g.to, false);
      }
    };
    for (const Guess& g : {Guess{"Nf3", Sq("g1"), Sq("f3")}, Guess{"Bb5", Sq("f1"), Sq("b5")},
                           Guess{"Ba4", Sq("b5"), Sq("a4")}}) {
      const int before = ply();
      guess(g);
      // The guess and its one reply make two plies, so the ply goes from 2 to 4, 6 and 8. A second
      // reply would overshoot and the wait would time out.
      QTRY_VERIFY(settled() && ply() == before + 2);
      QVERIFY(window.doc->Solitaire());
    }
    // The last move of the game is the user's: no reply, and the mode ends.
    guess(Guess{"O-O", Sq("e1"), Sq("g1")});
    // Castling is given as the king's move from e1 to g1. It is ply 9, the last of the game, so
    // the ply rises by one only.
    QTRY_VERIFY(settled() && ply() == 9);
    QVERIFY(!window.doc->Solitaire());
  }

  // A typed promotion piece is used as typed, without the dialog; the same
  // squares with another piece are a move of their own.
  void typedPromotionTakesTheTypedPiece() {
    CSettings().WriteBool("Replay", "Animation", false);
    GameWindow window;
    QCOMPARE(window.doc->PasteFen("4k1n1/5P2/8/8/8/8/8/4K3 w - - 0 1"), 0);
    // A dialog that opens is closed again (the test then fails on the piece).
    int dialogs = 0;
    // A modal dialog runs its own event loop and would keep keyClick() from returning. The timer
    // fires inside that loop too and closes the dialog, so the test cannot hang.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&dialogs] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++dialogs;
        modal->close();
      }
    });
    closer.start(20);
    window.Type("fxg8=B");
    QTest::keyClick(window.view.get(), Qt::Key_Return);
    const CGameNode* move = window.Game().Current();
    QCOMPARE(move->m_position.m_ply, 1);
    QCOMPARE(PieceCode(move->m_position.m_board[Sq("g8")]), PieceCode(EPiece::kWhiteBishop));
    // Back to the position before the promotion, so that the second piece is entered as an
    // alternative to the first.
    QTest::keyClick(window.view.get(), Qt::Key_Left);
    window.Type("fxg8=N");
    QTest::keyClick(window.view.get(), Qt::Key_Return);
    QCOMPARE(PieceCode(window.Game().Current()->m_position.m_board[Sq("g8")]), PieceCode(EPiece::kWhiteKnight));
    // The lookup of an existing move has to compare the promotion piece as well as the squares;
    // otherwise the knight would lead back to the bishop's node.
    QVERIFY(window.Game().Current() != move);
    QCOMPARE(dialogs, 0);
  }

  // The sheet moves only as far as the current move needs: short games stay
  // at their top through every kind of edit, and a move added below the
  // window brings its line just into view at the bottom.
  void scoreSheetKeepsItsPlaceThroughEdits() {
    CSettings().WriteBool("Replay", "Animation", false);
    GameWindow window;
    CMovView* sheet = window.view->ScoreWindow();
    auto enter = [&window](const char* san) {
      window.Type(san);
      QTest::keyClick(window.view.get(), Qt::Key_Return);
    };
    auto atTop = [sheet] {
      // Lets posted updates reach the sheet before its place is read. Lines count from 1, so 1
      // means the top.
      QCoreApplication::processEvents();
      return sheet->FirstVisibleLine() == 1;
    };
    for (const char* san : {"e4", "e5", "Nf3", "Nc6"}) {
      enter(san);
      QVERIFY2(atTop(), san);
    }
    QTest::keyClick(window.view.get(), Qt::Key_Left);
    // Left went back to the position after Nf3, so d6 stands beside Nc6.
    enter("d6");  // a variation
    QVERIFY(atTop());
    window.view->OnCommand(cmd::kEditUndo);
    QVERIFY(atTop());
    QVERIFY(window.doc->SetGlyph(1));
    // The glyph was set on the document directly, so the test sends the notation message that
    // makes the window take it up.
    SendNamedMessage(window.view.get(), kMsgUpdateNotation);
    QVERIFY(atTop());
    CPosition annotated = window.Game().Root()->m_position;
    annotated.m_comment = "A start comment";
    QVERIFY(window.doc->SetAnnotations(0, annotated));
    SendNamedMessage(window.view.get(), kMsgUpdateNotation);
    QVERIFY(atTop());

    // A game longer than the window, shown at its end.
    std::string moves;
    // The knights go out and back, which stays legal for any number of rounds. Sixty rounds give
    // 120 plies and end in the starting position, so e4 can be played there.
    for (int i = 0; i < 60; ++i) moves += i % 2 ? "Ng1 Ng8 " : "Nf3 Nf6 ";
    GameWindow longGame((moves + "*\n").c_str());
    CMovView* longSheet = longGame.view->ScoreWindow();
    longGame.view->OnCommand(cmd::kEndOfGame);
    QCoreApplication::processEvents();
    const int before = longSheet->FirstVisibleLine();
    // The sheet has to be scrolled already, or the checks below would say nothing about keeping
    // the place.
    QVERIFY(before > 1);
    longGame.Type("e4");
    QTest::keyClick(longGame.view.get(), Qt::Key_Return);
    QCoreApplication::processEvents();
    const int line = longSheet->Layout().LineOfNode(longGame.Game().CurrentNumber());
    QVERIFY(line >= longSheet->FirstVisibleLine());
    QVERIFY(line <= longSheet->FirstVisibleLine() + longSheet->LinesDrawn() - 1);
    QVERIFY(longSheet->FirstVisibleLine() < line);  // earlier moves still in sight
  }

  void enablingRules() {
    GameWindow empty;
    QVERIFY(!empty.Enabled(cmd::kDeleteMove));
    QVERIFY(!empty.Enabled(cmd::kAutoPlay));
    QVERIFY(!empty.Enabled(cmd::kEditUndo));
    QVERIFY(empty.Enabled(cmd::kSetupPosition));
    QVERIFY(!empty.Enabled(cmd::kToggleDiagram));
    QVERIFY(!empty.Enabled(cmd::kPlayEngine));
    QVERIFY(!empty.Enabled(cmd::kEngineResign));

    GameWindow game(kShortGame);
    // Setting up a start position would undo the recorded moves' sense.
    QVERIFY(!game.Enabled(cmd::kSetupPosition));
    game.view->OnCommand(cmd::kLastMove);
    QVERIFY(game.Enabled(cmd::kDeleteMove));
    QVERIFY(game.Enabled(cmd::kToggleDiagram));
    QVERIFY(!game.Enabled(cmd::kSetupPosition));
    QVERIFY(!game.Enabled(cmd::kErrorDetails));
    game.view->OnCommand(cmd::kSolitaire);
    QVERIFY(game.doc->Solitaire());
    QCOMPARE(game.view->StatusText(CLibView::kStatusPaneMode), QStringLiteral("SOLITAIRE"));
    QVERIFY(!game.Enabled(cmd::kEndOfGame));
    QVERIFY(!game.Enabled(cmd::kDeleteMove));
    QVERIFY(!game.Enabled(cmd::kPaste));
  }
};

QTEST_MAIN(TestLibView)
#include "test_libview.moc"
