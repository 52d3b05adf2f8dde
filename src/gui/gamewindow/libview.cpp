/*
 * Builds the view's child windows, places the score sheet, tree, graph, clocks and analysis pane
 * around the board, and paints the frame, labels and side-to-move mark that lie outside it.
 * Requests from the children arrive as named messages in event(), whose table picks a handler; the
 * handler changes the document or the replay controller and then has the board and the score sheet
 * brought up to date. The document calls back through the listener methods, which end in the same
 * redraws. Layout reads its sizes from the board, so a size must reach the board before LayOut
 * runs. Both closing paths set m_closing first, which holds back late layouts and animation
 * redraws.
 */
#include "gamewindow/libview.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "board/animationdlg.h"
#include "board/boardwnd.h"
#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "engine/enginelink.h"
#include "game/gamerecord.h"
#include "gamewindow/gamewindowstrings.h"
#include "gamewindow/replaycontroller.h"
#include "ground/appservices.h"
#include "ground/displaycolour.h"
#include "ground/displayfont.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/movview.h"
#include "score/qttextmeasurer.h"

namespace tarvolen {
namespace {

constexpr int kScoreGap = 14;
constexpr int kScoreMargin = 6;
// Serves both as the mark's distance from the window's left edge and as its side length.
constexpr int kMarkSize = 5;
// The board's frame reaches 5 pixels past it; the file letters' line
// begins 9 pixels below the board.
constexpr int kFrameOutside = 5;
constexpr int kFileLettersBelow = 9;

}  // namespace

// The order matters: the replay controller needs the board, and LayOut, first run inside
// FirstUpdate, asks for the tree, graph, clock and analysis sizes, so FirstUpdate comes last.
CLibView::CLibView(CLibDoc& document, CAppServices& services, QWidget* parent)
    : QWidget(parent), m_document(document), m_services(services), m_settings(services.Settings()) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before painting, so paintEvent has to fill the whole widget
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(0, 0);
  m_document.SetListener(this);
  ReloadPreferences();
  m_labelsShown = m_document.Preferences().m_showLabels;
  m_boardOnly = m_document.Preferences().m_showBoardOnly;
  CreateAnalysis();
  CreateChildren();
  CreateTree();
  CreateGraph();
  FirstUpdate();
}

// The document is held by reference and must outlive the view. m_closing is set first because
// turning the analysis off may report a layout change, which must not lay out a view that is being
// taken down; the listener is cleared so that the document keeps no pointer to it.
CLibView::~CLibView() {
  m_closing = true;
  m_replay->Close();
  // The QPointer turns null when the dialog is destroyed elsewhere, so it is never deleted twice.
  if (m_animationDialog) delete m_animationDialog.data();
  if (m_analysis != nullptr) m_analysis->TurnOff(m_document.BoardStyle().Size());
  m_document.SetListener(nullptr);
}

// --- Children and layout ---

void CLibView::CreateChildren() {
  m_board = new CBoardWnd(this);
  m_board->setObjectName(QStringLiteral("GAME BOARD"));
  m_board->setProperty("childId", CBoardWnd::kChildId);
  // Clicking the board leaves the keyboard focus alone, so the view goes on receiving the keys.
  m_board->setFocusPolicy(Qt::NoFocus);
  m_board->SetAnimationSettings(&m_services.Animation());

  m_score = new CMovView(this);
  m_score->setProperty("childId", CMovView::kChildId);
  m_score->SetGameWindow(this);
  m_score->setVisible(!m_boardOnly);

  // The controller takes the board by reference, so the board must exist by now.
  m_replay = new CReplayController(m_document, m_services, *m_board, *this, this);
}

// Gives the board its document and size first, then lays out and refreshes. Preferences are not
// loaded again on the way, since m_ready is still false.
void CLibView::FirstUpdate() {
  m_board->SetDocument(&m_document);
  ApplyBoardStyle();
  m_score->SetDocument(&m_document);
  m_document.ShowOpeningPosition();
  LayOut();
  RefreshAfterMoving();
  // From here on ReloadPreferences reads the stored settings again instead of using what the
  // document already holds.
  m_ready = true;
  setWindowTitle(DisplayText(m_document.Title()));
  m_replay->SolitaireAutoReplyStart();
  ShowModePane();
}

// Searches the main line only, starting after the root node. When no main move has that ply, the
// current position stays as it is.
void CLibView::ShowPly(int ply) {
  CGameRecord& game = m_document.Game();
  for (CGameNode* node = game.Root()->m_next; node; node = node->m_next) {
    if (node->m_type == GameNodeType::kMainMove && node->m_position.m_ply == ply) {
      game.SetCurrent(node);
      RefreshAfterMoving();
      return;
    }
  }
}

int CLibView::BoardPixels() const { return m_board->BoardPixels(); }

// With a 400 pixel board, a widest character of 12 and a line of 16, left is 33, the width 33 +
// 400 + 5 + 14 + 300 + 6 = 758 and the height 10 + 400 + 9 + 16 + 6 = 441.
QSize CLibView::SizeForBoard(int boardPixels, const QFont& labelFont) {
  const QFontMetrics metrics(labelFont);
  // Labels on: the rank digits take two widest characters and a gap; the
  // file letters sit 9 pixels under the board's frame.
  const int left = 2 * metrics.maxWidth() + 9;
  const int width = left + boardPixels + kFrameOutside + kScoreGap + kMinScoreWidth + kScoreMargin;
  const int height = kBoardTop + boardPixels + kFileLettersBelow + metrics.lineSpacing() + kScoreMargin;
  return {width, height};
}

QSize CLibView::sizeHint() const {
  return SizeForBoard(BoardPixels(), DisplayFont(m_settings.ReadFont(kLabelFont)));
}

void CLibView::FitBoardInto(const QSize& room) {
  CBoardStyle& style = m_document.BoardStyle();
  // The score sheet's gap and least width are taken off again, so only the board with its frame,
  // labels and margin has to fit; the sheet may be cut short.
  const auto fits = [this, &room] {
    const QSize needed = sizeHint();
    return needed.height() <= room.height() && needed.width() - kScoreGap - kMinScoreWidth <= room.width();
  };
  if (fits() || style.IsSmallest()) return;
  while (!style.IsSmallest() && !fits()) {
    style.Smaller();
    // sizeHint measures the board window, not the style, so each step must reach the board or the
    // loop would keep testing the old size.
    m_board->SetSize(style.Size());
  }
  ApplyBoardStyle();
}

int CLibView::WidestLabelCharacter() const {
  return QFontMetrics(DisplayFont(m_settings.ReadFont(kLabelFont))).maxWidth();
}

// Works from left to right: board, score sheet, then tree. In a window 1000 wide with left 33 and
// a 400 pixel board, scoreX is 447 and room 547; a tree of 200 leaves a sheet of 341, ending at
// 788, and starts itself at 794.
void CLibView::LayOut() {
  const int widest = WidestLabelCharacter();
  const int left = m_labelsShown ? 2 * widest + 9 : widest;
  // Fitting changes the board's pixel size, so it has to come before BoardPixels is read.
  if (m_board->IsFitToWindow()) FitBoardToRoom(left);
  const int size = BoardPixels();
  m_boardRect = QRect(left, kBoardTop, size, size);
  m_board->setGeometry(m_boardRect);

  const int scoreX = m_boardRect.x() + size + kScoreGap;
  const int room = std::max(0, width() - scoreX - kScoreMargin);
  const int treeWidth = TreeWidth(room);
  const int scoreWidth = std::max(0, room - (treeWidth > 0 ? treeWidth + kScoreMargin : 0));
  const int scoreTop = kScoreMargin + ClocksHeight();
  // Clocks above and graph and analysis below take their height from the sheet; each is expected
  // to report 0 when not shown, and a negative rest becomes 0.
  const int scoreHeight = std::max(0, height() - scoreTop - kScoreMargin - GraphHeight() - AnalysisHeight());
  m_scoreRect = QRect(scoreX, scoreTop, scoreWidth, scoreHeight);
  PlaceTree(QRect(scoreX + room - treeWidth, kScoreMargin, treeWidth, std::max(0, height() - 2 * kScoreMargin)));
  m_score->setGeometry(m_scoreRect);
  // A sheet squeezed to nothing is hidden, and comes back at the next layout that has room for it.
  m_score->setVisible(!m_boardOnly && scoreWidth > 0 && scoreHeight > 0);
  PlaceGraphAndClocks();
  // Comes after m_scoreRect is set, because the pane is placed from that rectangle.
  PlaceAnalysisPane(QFontMetrics(DisplayFont(m_settings.ReadFont(kLabelFont))).lineSpacing());
  update();
}

// Without a tree the answer is scoreWidth itself. If the tree took a quarter of the room, rounded
// down, a sheet of 300 would need 407: 407 - 101 - 6 = 300. The search ends only because the rest
// must grow with the room, so TreeWidth may not take all of each added pixel.
int CLibView::RoomBesideBoard(int scoreWidth) const {
  // The tree takes a share of the room, so the smallest room that still
  // leaves the score sheet its width is searched for.
  int room = scoreWidth;
  while (TreeWidth(room) > 0 && room - TreeWidth(room) - kScoreMargin < scoreWidth) ++room;
  return room;
}

// Called from LayOut before the board is placed. With no tree, 5 + 14 + 300 + 6 = 325 pixels are
// kept free to the right of the board; with the board alone, 5 + 6 = 11.
void CLibView::FitBoardToRoom(int left) {
  const int artwork = m_board->SizeIndex();
  const int lineSpacing = QFontMetrics(DisplayFont(m_settings.ReadFont(kLabelFont))).lineSpacing();
  // The board's share of the window: all of it but the frame, the labels
  // under the board and, unless the board is shown alone, the narrowest
  // score sheet with the opening tree beside it.
  const int besideBoard =
      kFrameOutside + (m_boardOnly ? kScoreMargin : kScoreGap + RoomBesideBoard(kMinScoreWidth) + kScoreMargin);
  const int roomWidth = width() - left - besideBoard;
  const int roomHeight = height() - kBoardTop - kFileLettersBelow - lineSpacing - kScoreMargin;
  // The tighter direction decides, and the division drops the rest: 645 by 530 gives squares of
  // 66, a board of 528.
  m_board->SetFitSquare(std::min(roomWidth, roomHeight) / 8);
  if (m_board->SizeIndex() == artwork) return;
  // The animation speeds follow the artwork that draws the board.
  if (auto* dialog = qobject_cast<CAnimationDlg*>(m_animationDialog.data())) dialog->SetSize(m_board->SizeIndex());
}

void CLibView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  LayOut();
}

int CLibView::LabelStripTop() const { return kBoardTop + BoardPixels() + kFileLettersBelow; }

// Shared by painting and by the update() calls after a move: the mark is the one part of the
// view's own drawing that follows the position, so only this small area is repainted.
QRect CLibView::SideToMoveRect() const { return QRect(kMarkSize, LabelStripTop(), kMarkSize, kMarkSize); }

void CLibView::DrawFrameAndLabels(QPainter& painter) {
  const QRect& b = m_boardRect;
  const CPreferences& preferences = m_document.Preferences();
  // Each fill covers the middle of the one before, so the order from outside to inside matters.
  // What stays visible is a black line of 1 pixel, the border colour for 2, then 1 of black and 1
  // of white next to the board.
  painter.fillRect(b.adjusted(-5, -5, 5, 5), Qt::black);
  painter.fillRect(b.adjusted(-4, -4, 4, 4), DisplayColour(preferences.m_boardBorder));
  painter.fillRect(b.adjusted(-2, -2, 2, 2), Qt::black);
  painter.fillRect(b.adjusted(-1, -1, 1, 1), Qt::white);

  if (m_labelsShown) {
    const CFontSettings stored = m_settings.ReadFont(kLabelFont);
    const QFont font = DisplayFont(stored);
    const QFontMetrics metrics(font);
    const int widest = metrics.maxWidth();
    const int square = b.width() / 8;
    const bool reversed = m_document.IsReversed();
    painter.setFont(font);
    painter.setPen(DisplayColour(stored.m_color));
    for (int row = 0; row < 8; ++row) {
      // The top row is 8 normally and 1 when reversed; likewise the left column is a or h.
      const QChar digit(reversed ? '1' + row : '8' - row);
      // Centres the line on its square: for row 2 with squares of 50, the board at 10 and a line
      // of 16, top is 10 + 100 + 25 - 8 = 127. drawText wants the baseline, hence the added
      // ascent.
      const int top = b.top() + row * square + square / 2 - metrics.lineSpacing() / 2;
      painter.drawText(widest, top + metrics.ascent(), QString(digit));
    }
    const int letterTop = LabelStripTop();
    for (int column = 0; column < 8; ++column) {
      const QChar letter(reversed ? 'h' - column : 'a' + column);
      const int x = b.left() + column * square + square / 2 - widest / 2;
      painter.drawText(x, letterTop + metrics.ascent(), QStringLiteral(" ") + letter);
    }
  }

  const CPosition* position = m_document.Game().CurrentPosition();
  // With no current position the mark is drawn as for White.
  const bool blackToMove = position && position->m_sideToMove == EColour::kBlack;
  const QRect mark = SideToMoveRect();
  painter.fillRect(mark, blackToMove ? Qt::black : Qt::white);
  // A black mark with a black frame would vanish on a black background.
  const bool whiteFrame = blackToMove && m_background == QColor(Qt::black);
  painter.setPen(whiteFrame ? Qt::white : Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
  // shrunk to keep the frame within the area SideToMoveRect invalidates.
  painter.drawRect(mark.adjusted(0, 0, -1, -1));
}

void CLibView::paintEvent(QPaintEvent* /*e*/) {
  QPainter painter(this);
  painter.fillRect(rect(), m_background);
  DrawFrameAndLabels(painter);
}

// Leaves m_labelsShown and m_boardOnly alone, so a change of colours or caption does not undo what
// this window shows; OnUpdatePreferences copies those two itself.
void CLibView::ReloadPreferences() {
  CPreferences& preferences = m_document.Preferences();
  // The window's own modes survive a reload of the stored preferences.
  const bool solitaire = preferences.m_solitaire;
  const bool showLastMove = preferences.m_showLastMove;
  if (m_ready) {
    preferences.Load(m_settings);
    preferences.m_solitaire = solitaire;
    preferences.m_showLastMove = showLastMove;
  }
  m_background = DisplayColour(preferences.m_background);
  m_document.SetAnimationEnabled(AnimationSetting() && BoardAnimates());
}

// The board takes its size before LayOut reads it. The dialog is given the board's own index
// afterwards, because fitting to the window may have picked other artwork.
void CLibView::ApplyBoardStyle() {
  m_board->SetSize(m_document.BoardStyle().Size());
  LayOut();
  if (auto* dialog = qobject_cast<CAnimationDlg*>(m_animationDialog.data())) dialog->SetSize(m_board->SizeIndex());
}

// --- Status panes ---

void CLibView::SetPane(int pane, const QString& text) {
  // Keeps the index inside m_paneText.
  if (pane < 0 || pane > kStatusPaneMode) return;
  m_paneText[static_cast<size_t>(pane)] = text;
  QWidget* frame = window();
  // The text is kept in any case; it is posted only when the view sits inside a frame, since
  // window() returns the view itself when it is top level.
  if (frame && frame != this) CUpdateStatusBarPaneMessage::Post(frame, pane, {}, text);
}

void CLibView::ShowModePane() {
  SetPane(kStatusPaneMode, m_document.Solitaire() ? TableText(kStrSolitaireMode) : QStringLiteral(" "));
}

// Views in one frame write to the same panes, so the view that gains the focus puts its own mode
// there again.
void CLibView::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  ShowModePane();
}

void CLibView::ShowInformation(const QString& text) { CMessageBox::Information(this, text); }

// --- CDocumentListener ---

void CLibView::DrawPosition() {
  SendNamedMessage(m_board, kMsgDrawPosition);
  update(SideToMoveRect());
}

void CLibView::AnimateNextMove() {
  if (BoardAnimates()) {
    m_replay->AnimateNextMove();
    return;
  }
  // Without an animating board the move is shown at once.
  if (m_document.NextMove()) RefreshAfterMoving();
}

// Posted to the view itself: event() passes it to OnPostEngine, which refreshes the analysis, the
// tree and the graph.
void CLibView::PostEngine() { PostNamedMessage(this, kMsgPostEngine); }

void CLibView::SolitaireNextMove() {
  // Does nothing at the end of the line, where no next move is expected.
  if (m_document.Game().ExpectedNextMove()) m_replay->NextMoveStep();
}

// Asked for by a right solitaire guess: the game's next move is played once,
// after the replay delay, and then the user guesses again.
void CLibView::StartAutoPlay() { m_replay->ReplyAtNextTick(); }

void CLibView::UpdateStatusBarPane(int pane, const std::string& text) { SetPane(pane, DisplayText(text)); }

void CLibView::TitleChanged(const std::string& title) {
  const QString shown = DisplayText(title);
  // Must come before SyncFrameTitle, which sends out windowTitle().
  setWindowTitle(shown);
  SyncFrameTitle();
}

// The frame shows the title with a mark while the game is modified.
void CLibView::SyncFrameTitle() { emit titleChanged(windowTitle()); }

// --- Closing ---

void CLibView::closeEvent(QCloseEvent* e) {
  // The destructor repeats these two steps for a view deleted without being closed, so the
  // controller's Close must bear a second call.
  m_closing = true;
  m_replay->Close();
  QWidget::closeEvent(e);
}

// --- Messages ---

bool CLibView::event(QEvent* e) {
  // Built once and shared by all views, as it holds member pointers only. An event no entry takes
  // goes on to QWidget, which also delivers the paint, resize, key and focus events.
  static const CMessageTable<CLibView> table{
      {kMsgMakeMove, &CLibView::OnMakeMove},
      {kMsgUpdateMoveNdx, &CLibView::OnUpdateMoveNdx},
      {kMsgUpdateMoveAnnotation, &CLibView::OnUpdateMoveAnnotation},
      {kMsgUpdateMoveComment, &CLibView::OnUpdateMoveComment},
      {kMsgUpdateStamp, &CLibView::OnUpdateStamp},
      {kMsgUpdateDiagram, &CLibView::OnUpdateDiagram},
      {kMsgUpdateGameStartComment, &CLibView::OnUpdateGameStartComment},
      {kMsgUpdateVarParenComment, &CLibView::OnUpdateVarParenComment},
      {kMsgUpdateHeader, &CLibView::OnUpdateHeader},
      {kMsgToggleDiagram, &CLibView::OnToggleDiagram},
      {kMsgAdornPosition, &CLibView::OnAdornPosition},
      {kMsgSolitaireNextMove, &CLibView::OnSolitaireNextMove},
      {kMsgScrollGameStart, &CLibView::OnScrollGameStart},
      {kMsgAnimationRequested, &CLibView::OnAnimationRequested},
      {kMsgMoveAnimationActive, &CLibView::OnMoveAnimationActive},
      {kMsgMoveAnimationDone, &CLibView::OnMoveAnimationDone},
      {kMsgUpdateNotation, &CLibView::OnUpdateNotation},
      {kMsgUpdateFont, &CLibView::OnUpdateFont},
      {kMsgUpdateColors, &CLibView::OnUpdateColors},
      {kMsgUpdatePreferences, &CLibView::OnUpdatePreferences},
      {kMsgUpdateCaption, &CLibView::OnUpdateCaption},
      {kMsgNextBoardSize, &CLibView::OnNextBoardSize},
      {kMsgReplayDlgDone, &CLibView::OnReplayDlgDone},
      {kMsgReplayRestart, &CLibView::OnReplayRestart},
      {kMsgPostEngine, &CLibView::OnPostEngine},
      {kMsgShowInfo, &CLibView::OnShowInfo},
      {kMsgEnginePause, &CLibView::OnEnginePause},
      {kMsgSwitchEngine, &CLibView::OnSwitchEngine},
  };
  if (table.Dispatch(this, e)) return true;
  return QWidget::event(e);
}

// A move the rules refuse never reaches the game, whoever sent it.
bool CLibView::IsLegalMove(int from, int to) const {
  // Squares run from 0 to 63; anything else, or a game without a current position, is refused
  // before the move generator is asked. The promotion piece is not part of this test.
  const CPosition* position = m_document.Game().CurrentPosition();
  if (!position || from < 0 || from > 63 || to < 0 || to > 63) return false;
  return LegalMoves(*position).Contains(from, to);
}

qintptr CLibView::OnMakeMove(const CNamedMessageEvent& m) {
  const int from = CMakeMoveMessage::First(m);
  const CMoveTarget target = CMakeMoveMessage::Second(m);
  const int to = target.square;
  const EPiece promotion = target.promotion;
  if (!IsLegalMove(from, to)) {
    // Puts the current position back on the board in place of whatever the attempt left there.
    SendNamedMessage(m_board, kMsgDrawPosition);
    return 0;
  }
  m_document.EnterMove(from, to, false, promotion);
  // Entering a move can mark the game as modified, which the frame's title shows.
  SyncFrameTitle();
  // The sheet must hold the new move before it is told to scroll to it.
  SendNamedMessage(m_score, kMsgUpdateNotation);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  update(SideToMoveRect());
  return 0;
}

qintptr CLibView::OnUpdateMoveNdx(const CNamedMessageEvent& m) {
  m_document.Game().GoToNumber(CUpdateMoveNdxMessage::First(m));
  // The number is read back from the game rather than taken from the message, so the sheet scrolls
  // to where the game really stands.
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  SendNamedMessage(m_board, kMsgDrawPosition);
  update(SideToMoveRect());
  // Called directly; the handler makes no use of its message, so passing this one on is harmless.
  OnPostEngine(m);
  return 0;
}

// This and the next three handlers open the same dialog for the given node; only the focus number,
// 0 to 3, differs.
qintptr CLibView::OnUpdateMoveAnnotation(const CNamedMessageEvent& m) {
  OpenMoveAnnotation(CUpdateMoveAnnotationMessage::First(m), 0);
  return 0;
}

qintptr CLibView::OnUpdateMoveComment(const CNamedMessageEvent& m) {
  OpenMoveAnnotation(CUpdateMoveCommentMessage::First(m), 1);
  return 0;
}

qintptr CLibView::OnUpdateStamp(const CNamedMessageEvent& m) {
  OpenMoveAnnotation(CUpdateStampMessage::First(m), 2);
  return 0;
}

qintptr CLibView::OnUpdateDiagram(const CNamedMessageEvent& m) {
  OpenMoveAnnotation(CUpdateDiagramMessage::First(m), 3);
  return 0;
}

qintptr CLibView::OnUpdateGameStartComment(const CNamedMessageEvent& /*m*/) {
  // The comment before the game is addressed as node 0 with mode 0.
  OpenCommentary(0, 0);
  return 0;
}

qintptr CLibView::OnUpdateVarParenComment(const CNamedMessageEvent& m) {
  OpenCommentary(CUpdateVarParenCommentMessage::First(m), CUpdateVarParenCommentMessage::Second(m));
  return 0;
}

qintptr CLibView::OnUpdateHeader(const CNamedMessageEvent& /*m*/) {
  OpenGameTags();
  return 0;
}

qintptr CLibView::OnToggleDiagram(const CNamedMessageEvent& /*m*/) {
  ToggleDiagram();
  return 0;
}

qintptr CLibView::OnAdornPosition(const CNamedMessageEvent& /*m*/) {
  OpenAdornEditor();
  return 0;
}

qintptr CLibView::OnSolitaireNextMove(const CNamedMessageEvent& /*m*/) {
  SolitaireNextMove();
  return 0;
}

qintptr CLibView::OnScrollGameStart(const CNamedMessageEvent& /*m*/) {
  m_replay->GoToStart();
  return 0;
}

qintptr CLibView::OnAnimationRequested(const CNamedMessageEvent& m) {
  m_replay->SetAnimationAllowed(CAnimationRequestedMessage::First(m));
  return 0;
}

qintptr CLibView::OnMoveAnimationActive(const CNamedMessageEvent& /*m*/) {
  m_replay->AnimationStarted();
  return 0;
}

// The controller hears of the end even while closing, so its state stays right; the redraws and
// the engine update are then skipped.
qintptr CLibView::OnMoveAnimationDone(const CNamedMessageEvent& m) {
  m_replay->AnimationDone();
  if (m_closing) return 0;
  SendNamedMessage(m_board, kMsgDrawPosition);
  CScrollToNdxMessage::Send(m_score, m_document.Game().CurrentNumber());
  update(SideToMoveRect());
  OnPostEngine(m);
  return 0;
}

qintptr CLibView::OnUpdateNotation(const CNamedMessageEvent& /*m*/) {
  PostNamedMessage(m_score, kMsgUpdateNotation);
  UpdateTreeNotation();
  return 0;
}

qintptr CLibView::OnUpdateFont(const CNamedMessageEvent& /*m*/) {
  // The label font sets the board's left edge and the height kept below it, so the layout is
  // redone before anything is redrawn.
  LayOut();
  SendNamedMessage(m_score, kMsgUpdateFont);
  if (m_analysis) m_analysis->ApplyPreferences();
  update();
  return 0;
}

qintptr CLibView::OnUpdateColors(const CNamedMessageEvent& /*m*/) {
  // Also renews m_background, which the next paintEvent fills with.
  ReloadPreferences();
  if (m_analysis) m_analysis->ApplyPreferences();
  SendNamedMessage(m_board, kMsgDrawPosition);
  PostNamedMessage(m_score, kMsgUpdateNotation);
  update();
  return 0;
}

// Unlike the colour and caption handlers, this one drops the window's own choices: labels,
// board-only view and board size all return to the stored preferences. OnUpdateFont is called
// directly to renew the fonts as well.
qintptr CLibView::OnUpdatePreferences(const CNamedMessageEvent& m) {
  ReloadPreferences();
  const CPreferences& preferences = m_document.Preferences();
  m_labelsShown = preferences.m_showLabels;
  m_boardOnly = preferences.m_showBoardOnly;
  m_document.BoardStyle().SetSize(preferences.m_defaultBoard);
  ApplyBoardStyle();
  OnUpdateFont(m);
  PostNamedMessage(m_score, kMsgUpdateNotation);
  SendNamedMessage(m_board, kMsgDrawPosition);
  return 0;
}

qintptr CLibView::OnUpdateCaption(const CNamedMessageEvent& /*m*/) {
  // The preferences are reloaded first so that the title is made from the new ones.
  ReloadPreferences();
  m_document.UpdateTitle();
  return 0;
}

qintptr CLibView::OnNextBoardSize(const CNamedMessageEvent& /*m*/) {
  m_document.BoardStyle().NextSizeWrapping();
  ApplyBoardStyle();
  return 0;
}

qintptr CLibView::OnReplayDlgDone(const CNamedMessageEvent& /*m*/) {
  // The message may come from the dialog while its own code is still running, so deletion waits
  // for the event loop. The pointer is cleared at once, which keeps later size changes from
  // reaching it.
  if (m_animationDialog) m_animationDialog->deleteLater();
  m_animationDialog = nullptr;
  if (m_replay->Running()) m_replay->Stop(true);
  return 0;
}

qintptr CLibView::OnReplayRestart(const CNamedMessageEvent& /*m*/) {
  m_replay->Restart();
  return 0;
}

// Serves as message handler and as a direct call after moves and animations. The analysis needs a
// position; the tree and the graph are refreshed even without one.
qintptr CLibView::OnPostEngine(const CNamedMessageEvent& /*m*/) {
  const CPosition* position = m_document.Game().CurrentPosition();
  if (m_analysis != nullptr && position != nullptr) {
    m_analysis->PositionChanged(*position, m_document.Game().CurrentNumber());
  }
  UpdateTree();
  UpdateGraph();
  return 0;
}

qintptr CLibView::OnShowInfo(const CNamedMessageEvent& m) {
  OpenErrorDetails(CShowInfoMessage::First(m));
  return 0;
}

}  // namespace tarvolen
