#include "board/boardwnd.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "board/boardgeometry.h"
#include "board/boardpainter.h"
#include "board/commentmarkpainter.h"
#include "board/dragcursor.h"
#include "board/marksheet.h"
#include "board/piecesheet.h"
#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "ground/commandids.h"
#include "ground/displaycolour.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

namespace tarvolen {

namespace {

constexpr int kWrongSideText = 683;
// Mouse-move events left out after a drag starts, before the piece follows.
constexpr int kDragSkipCount = 0;

// The context menu: command, text, glyph number (0 for the three commands
// that open something in the game window).
struct ContextCommand {
  int id;
  const char* text;
  int glyph;
};

constexpr ContextCommand kContextCommands[] = {
    {cmd::kGlyphGood, "! Good Move", 1},         {cmd::kGlyphPoor, "? Poor Move", 2},
    {cmd::kGlyphSpeculative, "!? Speculative Move", 5}, {cmd::kGlyphQuestionable, "?! Questionable Move", 6},
    {cmd::kGlyphVeryGood, "!! Very Good Move", 3}, {cmd::kGlyphVeryPoor, "?? Very Poor Move", 4},
    {cmd::kToggleDiagram, "Toggle Diagram", 0},  {cmd::kMoveAnnotation, "Annotate Move", 0},
    {cmd::kAdornPosition, "Adorn Position", 0},
};

const CPreferences& DefaultPreferences() {
  static const CPreferences preferences;
  return preferences;
}

// Copies a logical rectangle of one picture into the same place of another.
void CopyArea(QPainter& painter, const QImage& from, const QRect& area) {
  const qreal ratio = from.devicePixelRatio();
  const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio);
  painter.drawImage(QRectF(area), from, source);
}

}  // namespace

CBoardWnd::CBoardWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GAME BOARD"));
  // Every pixel comes from the off-screen picture; nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  m_frameTimer = new QTimer(this);
  m_frameTimer->setTimerType(Qt::PreciseTimer);
  connect(m_frameTimer, &QTimer::timeout, this, &CBoardWnd::AnimationTick);
}

CBoardWnd::~CBoardWnd() {
  // No message to a game window that is going away.
  m_frameTimer->stop();
  m_animating = false;
}

void CBoardWnd::SetDocument(CLibDoc* document) {
  m_doc = document;
  SetSize(m_doc ? m_doc->BoardStyle().Size() : CBoardStyle::kDefaultSize);
}

void CBoardWnd::SetSize(int sizeIndex) {
  if (sizeIndex == CBoardStyle::kFitToWindow) {
    m_fit = true;
    SetFitSquare(m_shownSquare);
    return;
  }
  if (sizeIndex < 0 || sizeIndex >= CBoardStyle::kSizeCount) return;
  m_fit = false;
  UseArtwork(sizeIndex);
  m_shownSquare = m_square;
  updateGeometry();
}

void CBoardWnd::SetFitSquare(int squarePixels) {
  if (!m_fit) return;
  // Below this edge no piece can be told from another.
  constexpr int kSmallestSquare = 12;
  m_shownSquare = std::max(kSmallestSquare, squarePixels);
  const int artwork = CBoardStyle::ArtworkSizeFor(m_shownSquare);
  if (artwork != m_sizeIndex) UseArtwork(artwork);
  updateGeometry();
  update();
}

void CBoardWnd::UseArtwork(int sizeIndex) {
  StopAnimation();
  m_sizeIndex = sizeIndex;
  m_square = CBoardStyle::SquarePixels(sizeIndex);
  m_picture = QImage();
  m_background = QImage();
  m_previousValid = false;
}

QPoint CBoardWnd::ToPicture(QPoint windowPoint) const {
  const int shown = ShownSquarePixels();
  if (shown == m_square || shown <= 0) return windowPoint;
  return {windowPoint.x() * m_square / shown, windowPoint.y() * m_square / shown};
}

QRect CBoardWnd::ToWindow(const QRect& pictureArea) const {
  const int shown = ShownSquarePixels();
  if (shown == m_square || m_square <= 0) return pictureArea;
  const qreal scale = qreal(shown) / m_square;
  const QRectF scaled(pictureArea.x() * scale, pictureArea.y() * scale, pictureArea.width() * scale,
                      pictureArea.height() * scale);
  // Smooth scaling blends a pixel with its neighbours, so one more on each
  // side is repainted.
  return scaled.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void CBoardWnd::SetPawnsOnly(bool on) { m_pawnsOnly = on; }

const CPosition* CBoardWnd::CurrentPosition() const { return m_doc ? m_doc->Game().CurrentPosition() : nullptr; }

void CBoardWnd::RefreshOrientation() { m_reversed = m_doc && m_doc->IsReversed(); }

int CBoardWnd::HitTest(QPoint point) {
  RefreshOrientation();
  return CBoardGeometry::HitTest(ToPicture(point), m_square, m_reversed);
}

// --- Drawing -----------------------------------------------------------------

CBoardLook CBoardWnd::Look() const {
  const CPreferences& preferences = m_doc ? m_doc->Preferences() : DefaultPreferences();
  const int pieceSet = m_doc ? m_doc->BoardStyle().PieceSet() : CBoardStyle::kPieceSetLinares;
  const qreal ratio = devicePixelRatioF();
  CBoardLook look;
  look.pieces = CPieceSheet::Get(pieceSet, m_sizeIndex, ratio);
  look.marks = CMarkSheet::Get(m_sizeIndex, ratio);
  look.sizeIndex = m_sizeIndex;
  look.reversed = m_reversed;
  look.monochrome = preferences.m_monochrome;
  look.adornments = preferences.m_adornments;
  look.lightSquare = DisplayColour(preferences.m_liteSquare);
  look.darkSquare = DisplayColour(preferences.m_darkSquare);
  if (const CPosition* position = CurrentPosition()) {
    look.crossSquares = position->m_highlightSet1;
    look.discSquares = position->m_highlightSet2;
  }
  return look;
}

bool CBoardWnd::EnsurePicture(QImage& image) const {
  const qreal ratio = devicePixelRatioF();
  const int pixels = qRound(8 * m_square * ratio);
  if (image.isNull() || image.width() != pixels || image.devicePixelRatio() != ratio) {
    image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return false;
    image.setDevicePixelRatio(ratio);
  }
  return true;
}

void CBoardWnd::Render(QImage& target, const EPiece board[64]) {
  RefreshOrientation();
  if (!EnsurePicture(target)) return;
  const CBoardLook look = Look();
  // Without its artwork the board draws nothing this time and tries again
  // at the next render.
  if (!look.pieces || !look.marks) return;
  const CPreferences& preferences = m_doc ? m_doc->Preferences() : DefaultPreferences();
  QPainter painter(&target);
  CBoardPainter board_painter(painter, look);
  board_painter.Board(board, m_pawnsOnly);
  // The window draws plain piece codes.
  for (int square = 0; square < 64; ++square) {
    m_displayed[square] = static_cast<std::int8_t>(PieceCode(board[square]));
  }

  m_legalShown = preferences.m_showMoves && !m_targets.empty();
  if (m_legalShown) {
    const QColor legal = DisplayColour(preferences.m_legalMove);
    for (int square : m_targets) {
      const int code = m_displayed[square];
      board_painter.Highlight(square, legal, !m_pawnsOnly || code == 1 || code == 9 ? code : 0);
    }
  }

  const CPosition* position = CurrentPosition();
  m_frameShown = m_selectedSquare >= 0 && position && m_displayed[m_selectedSquare] > 0 &&
                 ColourOf(PieceFromCode(m_displayed[m_selectedSquare])) == position->m_sideToMove;
  if (m_frameShown) board_painter.Frame(m_selectedSquare);

  m_arrowsShown = look.adornments && !m_suppressArrows && position && !position->m_arrows.empty();
  if (m_arrowsShown) {
    board_painter.Arrows(position->m_arrows, DisplayColour(preferences.m_arrowPen),
                         DisplayColour(preferences.m_arrowBrush));
  }
  // Square marks and arrows that comments of other programs carry as
  // commands; they are treated as arrows while a piece is dragged.
  if (look.adornments && !m_suppressArrows && position &&
      CCommentMarkPainter::Draw(painter, position->m_comment, look.sizeIndex, look.reversed)) {
    m_arrowsShown = true;
  }
  m_suppressArrows = false;
}

void CBoardWnd::DrawPosition() {
  if (m_animating) {
    // The moving piece is drawn over a picture of the position before the
    // move; the end of the animation redraws.
    return;
  }
  static const EPiece kNoPieces[64] = {};
  const CPosition* position = CurrentPosition();
  Render(m_picture, position ? position->m_board : kNoPieces);
  ShowPicture(rect());
}

void CBoardWnd::ShowPicture(const QRect& area) { update(area); }

void CBoardWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if ((m_picture.isNull() || m_picture.devicePixelRatio() != devicePixelRatioF()) && !m_animating) {
    static const EPiece kNoPieces[64] = {};
    const CPosition* position = CurrentPosition();
    Render(m_picture, position ? position->m_board : kNoPieces);
  }
  const QRect board(0, 0, BoardPixels(), BoardPixels());
  if (!m_picture.isNull()) {
    if (ShownSquarePixels() == m_square) {
      painter.drawImage(QPoint(0, 0), m_picture);
    } else {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(board), m_picture);
    }
  }
  // A window larger than the board shows the game window's ground beyond it.
  const QRegion beyond = QRegion(rect()).subtracted(QRegion(board));
  for (const QRect& part : beyond) painter.fillRect(part, palette().window());
}

QImage CBoardWnd::PositionBitmap() const {
  const CPosition* position = CurrentPosition();
  if (!position || m_square <= 0) return {};
  const CPreferences& preferences = m_doc ? m_doc->Preferences() : DefaultPreferences();
  // Clipboard pictures keep the artwork's own size, also when the board is
  // fitted to its window.
  const int side = 8 * m_square;
  QImage bitmap(side + 2, side + 2, QImage::Format_RGB32);
  if (bitmap.isNull()) return {};
  bitmap.fill(Qt::white);
  CBoardLook look = Look();
  // Clipboard pictures are exact pixels, whatever the screen.
  look.pieces = CPieceSheet::Get(m_doc ? m_doc->BoardStyle().PieceSet() : 1, m_sizeIndex, 1.0);
  look.marks = CMarkSheet::Get(m_sizeIndex, 1.0);
  look.reversed = m_doc && m_doc->IsReversed();
  if (!look.pieces || !look.marks) return {};
  QPainter painter(&bitmap);
  painter.translate(1, 1);
  CBoardPainter board_painter(painter, look);
  board_painter.Board(position->m_board, false);
  if (look.adornments && !position->m_arrows.empty()) {
    board_painter.Arrows(position->m_arrows, DisplayColour(preferences.m_arrowPen),
                         DisplayColour(preferences.m_arrowBrush));
  }
  painter.resetTransform();
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(0, 0, side + 1, side + 1);
  return bitmap;
}

bool CBoardWnd::CopyPositionToClipboard() const {
  const QImage bitmap = PositionBitmap();
  if (bitmap.isNull()) return false;
  QApplication::clipboard()->setImage(bitmap);
  return true;
}

// --- Messages ----------------------------------------------------------------

bool CBoardWnd::event(QEvent* e) {
  static const CMessageTable<CBoardWnd> table{
      {kMsgDrawPosition, &CBoardWnd::OnDrawPosition},
      {kMsgCopyBoard, &CBoardWnd::OnCopyBoard},
      {kMsgAnimateNextMove, &CBoardWnd::OnAnimateNextMove},
      {kMsgAnimatePriorMove, &CBoardWnd::OnAnimatePriorMove},
  };
  if (table.Dispatch(this, e)) return true;
  return QWidget::event(e);
}

qintptr CBoardWnd::OnDrawPosition(const CNamedMessageEvent&) {
  m_selected = false;
  m_selectedSquare = -1;
  m_targets.clear();
  DrawPosition();
  return 0;
}

qintptr CBoardWnd::OnCopyBoard(const CNamedMessageEvent&) { return CopyPositionToClipboard() ? 1 : 0; }

// --- Mouse input -------------------------------------------------------------

void CBoardWnd::mousePressEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    if (m_inputDisabled || m_pawnsOnly || m_animating || !m_doc) return;
    LeftPress(HitTest(point));
    m_buttonDown = true;
    m_dragAllowed = true;
    m_dragStarted = false;
    m_dropped = false;
  } else if (e->button() == Qt::RightButton) {
    if (m_inputDisabled || m_animating || !m_doc) return;
    RightPress(e->globalPosition().toPoint());
  }
}

void CBoardWnd::mouseDoubleClickEvent(QMouseEvent*) {}

void CBoardWnd::LeftPress(int square) {
  const CPosition* position = CurrentPosition();
  if (!position) return;
  m_lastButton = 1;
  m_pressedSquare = square;
  ShowStatus(QString());
  m_sideToMove = position->m_sideToMove;
  const int code = PieceCode(position->m_board[square]);
  m_clickedColour = ColourOf(position->m_board[square]);
  m_noDragYet = true;

  if (m_selected) {
    const bool isTarget = std::find(m_targets.begin(), m_targets.end(), square) != m_targets.end();
    if (square == m_selectedSquare) {
      Deselect();
      DrawPosition();
    } else if (code > 0 && m_clickedColour == m_sideToMove) {
      Deselect();
      Select(square);
      DrawPosition();
    } else if (isTarget) {
      // The game window redraws after the move.
      MakeMove(square);
      Deselect();
    } else if (code > 0) {
      Deselect();
      Select(square);  // ends with "Wrong side to move"
      DrawPosition();
    } else {
      ShowStatus(QString::fromStdString(m_moveGen.Message(EMoveResult::kIllegal)));
      Deselect();
      DrawPosition();
    }
    return;
  }
  if (m_displayed[square] > 0) {
    if (m_pendingSelection) Deselect();
    m_pendingSelection = true;
    Select(square);
    DrawPosition();
    return;
  }
  Deselect();
  DrawPosition();
}

void CBoardWnd::Select(int square) {
  const CPosition* position = CurrentPosition();
  if (!position) return;
  m_selectedSquare = square;
  if (m_clickedColour != m_sideToMove) {
    // The targets stay, so the opponent's reach shows until the next redraw.
    m_moveGen.Load(position->m_board);
    m_moveGen.LegalTargets(square, m_clickedColour, position->m_castling);
    m_targets.assign(m_moveGen.Targets(), m_moveGen.Targets() + m_moveGen.LegalCount());
    ShowStatus(TableText(kWrongSideText));
    return;
  }
  m_targets = LegalMoves(*position).TargetsFrom(square);
  if (m_targets.empty()) {
    const bool empty = square < 0 || square >= 64 || !IsPiece(position->m_board[square]);
    const EMoveResult result = empty ? EMoveResult::kSquareEmpty : EMoveResult::kNoMoves;
    ShowStatus(QString::fromStdString(m_moveGen.Message(result)));
    Deselect();
  } else {
    m_selected = true;
  }
}

void CBoardWnd::Deselect() {
  m_selected = false;
  m_pendingSelection = false;
  m_selectedSquare = -1;
  m_targets.clear();
  m_dragStarted = false;
  m_dropped = false;
  m_buttonDown = true;
  m_dragAllowed = true;
  m_firstDragFrame = true;
  m_moveEvents = 0;
}

void CBoardWnd::MakeMove(int target) {
  QWidget* gameWindow = parentWidget();
  CAnimationRequestedMessage::Send(gameWindow, !m_dropped);
  CMakeMoveMessage::Send(gameWindow, m_selectedSquare, {target});
  CAnimationRequestedMessage::Send(gameWindow, true);
}

void CBoardWnd::ShowStatus(const QString& text) {
  m_statusText = text;
  CUpdateStatusBarPaneMessage::Post(window(), 0, {}, text);
}

void CBoardWnd::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !m_buttonDown || !m_dragAllowed || !m_selected) return;
  const QPoint point = e->position().toPoint();
  const QRect board = QRect(0, 0, BoardPixels(), BoardPixels()).intersected(rect());
  if (!board.contains(point)) return;
  if (!m_dragCursorShown) {
    const bool blackHand = !m_doc || m_doc->Preferences().m_hand == 1;
    setCursor(CDragCursor::Make(blackHand, devicePixelRatioF()));
    m_dragCursorShown = true;
  }
  if (!m_dragStarted) {
    m_dragStarted = true;
    m_moveEvents = 0;
    m_firstDragFrame = true;
    m_noDragYet = false;
    return;
  }
  if (m_moveEvents <= kDragSkipCount) {
    ++m_moveEvents;
    return;
  }
  if (m_firstDragFrame) {
    StartDrag();
    m_firstDragFrame = false;
  }
  DrawFrame(ToPicture(point) - QPoint(m_square / 2, m_square / 2));
}

void CBoardWnd::StartDrag() {
  const CPosition* position = CurrentPosition();
  if (!position) return;
  m_draggedPiece = PieceCode(position->m_board[m_pressedSquare]);
  if (m_arrowsShown) {
    // Arrows would hide the squares the piece passes over.
    m_suppressArrows = true;
    DrawPosition();
  }
  PrepareBackground(*position, m_pressedSquare);
  m_movingPiece = m_draggedPiece;
}

void CBoardWnd::EndDrag() {
  if (m_dragCursorShown) unsetCursor();
  m_dragCursorShown = false;
}

void CBoardWnd::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !m_buttonDown) return;
  m_buttonDown = false;
  m_dragAllowed = false;
  EndDrag();
  const QPoint point = e->position().toPoint();
  const bool inside = QRect(0, 0, BoardPixels(), BoardPixels()).intersected(rect()).contains(point);
  m_previousValid = false;
  if (inside && m_noDragYet) return;
  if (inside && m_dragStarted) {
    m_dropped = true;
    const int square = HitTest(point);
    if (std::find(m_targets.begin(), m_targets.end(), square) != m_targets.end()) {
      LeftPress(square);
      return;
    }
  }
  Deselect();
  DrawPosition();
}

void CBoardWnd::RightPress(const QPoint& globalPosition) {
  m_lastButton = 2;
  if (m_dragStarted) EndDrag();
  if (m_pendingSelection || m_selected) {
    // The right button puts a lifted piece back and opens the menu all the
    // same.
    Deselect();
    DrawPosition();
  }
  QMenu* menu = CreateContextMenu(this);
  QAction* chosen = menu->exec(globalPosition);
  const int id = chosen ? chosen->data().toInt() : 0;
  delete menu;
  if (id) OnContextCommand(id);
}

// --- Context menu ------------------------------------------------------------

QMenu* CBoardWnd::CreateContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("BrdView Context"));
  const bool atStart = !m_doc || m_doc->Game().CurrentNumber() < 1;
  for (const ContextCommand& command : kContextCommands) {
    if (command.id == cmd::kToggleDiagram) menu->addSeparator();
    QAction* action = menu->addAction(QString::fromLatin1(command.text));
    action->setData(command.id);
    action->setEnabled(command.id == cmd::kAdornPosition || !atStart);
  }
  return menu;
}

bool CBoardWnd::OnContextCommand(int id) {
  const auto found = std::find_if(std::begin(kContextCommands), std::end(kContextCommands),
                                  [id](const ContextCommand& command) { return command.id == id; });
  if (found == std::end(kContextCommands)) return false;
  if (!m_doc) return true;
  const qintptr current = m_doc->Game().CurrentNumber();
  if (id != cmd::kAdornPosition && current < 1) return true;
  QWidget* gameWindow = parentWidget();
  if (found->glyph > 0) {
    if (m_doc->SetGlyph(found->glyph)) SendNamedMessage(gameWindow, kMsgUpdateNotation);
  } else if (id == cmd::kToggleDiagram) {
    CToggleDiagramMessage::Send(gameWindow, current);
  } else if (id == cmd::kMoveAnnotation) {
    CUpdateMoveAnnotationMessage::Send(gameWindow, current);
  } else {
    CAdornPositionMessage::Send(gameWindow, current);
  }
  return true;
}

// --- Moving pieces -----------------------------------------------------------

void CBoardWnd::PrepareBackground(const CPosition& position, int emptySquare) {
  m_suppressArrows = true;
  Render(m_background, position.m_board);
  if (m_background.isNull()) return;
  {
    QPainter painter(&m_background);
    const CBoardLook look = Look();
    CBoardPainter(painter, look).Square(emptySquare);
  }
  m_picture = m_background.copy();
  m_previousValid = false;
  ShowPicture(rect());
}

void CBoardWnd::DrawFrame(QPoint corner) {
  if (m_background.isNull() || m_picture.isNull()) return;
  const CPieceSheet* sheet = Look().pieces;
  const QRect now(corner, QSize(m_square, m_square));
  QRect changed = now;
  {
    QPainter painter(&m_picture);
    if (m_previousValid) {
      const QRect before(m_previousCorner, QSize(m_square, m_square));
      CopyArea(painter, m_background, before);
      changed = changed.united(before);
    }
    if (sheet && !sheet->PieceImage(m_movingPiece).isNull()) painter.drawImage(corner, sheet->PieceImage(m_movingPiece));
  }
  m_previousCorner = corner;
  m_previousValid = true;
  // Shown at once, so every frame reaches the screen even without a delay.
  if (isVisible()) repaint(ToWindow(changed));
}

// Both animations only draw: the game window that asked steps the game
// through the document right after, so the picture catches up with a
// record that has already moved.
qintptr CBoardWnd::OnAnimateNextMove(const CNamedMessageEvent&) {
  if (!m_doc || m_animating) return 0;
  const CPosition* position = CurrentPosition();
  const CPosition* next = m_doc->Game().ExpectedNextMove();
  if (!next || !position) return 0;
  if (m_legalShown || m_frameShown) {
    Deselect();
    DrawPosition();
  }
  PrepareBackground(*position, next->m_from);
  StartAnimation(PieceCode(next->m_movedPiece), next->m_from, next->m_to);
  return 0;
}

qintptr CBoardWnd::OnAnimatePriorMove(const CNamedMessageEvent&) {
  if (!m_doc || m_animating) return 0;
  const CGameNode* node = m_doc->Game().Current();
  if (!node || !node->IsMove()) return 0;
  if (m_legalShown || m_frameShown) {
    Deselect();
    DrawPosition();
  }
  const CPosition& position = node->m_position;
  PrepareBackground(position, position.m_to);
  StartAnimation(PieceCode(position.m_movedPiece), position.m_to, position.m_from);
  return 0;
}

void CBoardWnd::StartAnimation(int piece, int fromSquare, int toSquare) {
  if (fromSquare < 0 || fromSquare > 63 || toSquare < 0 || toSquare > 63) return;
  RefreshOrientation();
  const QPoint from = CBoardGeometry::CellCorner(CBoardGeometry::SquareToCell(fromSquare, m_reversed), m_square);
  const QPoint to = CBoardGeometry::CellCorner(CBoardGeometry::SquareToCell(toSquare, m_reversed), m_square);
  m_path = CMovePath(from, to);
  m_lastFrame = m_path.Count() - 1;
  m_frame = 0;
  m_movingPiece = piece;
  m_previousValid = false;
  SendNamedMessage(parentWidget(), kMsgMoveAnimationActive);
  m_animating = true;
  m_frameTimer->start(Speed().FrameDelay(m_sizeIndex));
}

void CBoardWnd::AnimationTick() {
  if (!m_animating) {
    m_frameTimer->stop();
    return;
  }
  // Read at every frame, so the Adjust Animation dialog acts at once.
  const CAnimationSettings& speed = Speed();
  m_frame += std::max(1, speed.StepSize(m_sizeIndex));
  if (m_frame < m_lastFrame) {
    DrawFrame(m_path.At(m_frame));
    m_frameTimer->setInterval(speed.FrameDelay(m_sizeIndex));
    return;
  }
  FinishAnimation(true);
}

void CBoardWnd::FinishAnimation(bool drawLastFrame) {
  m_frameTimer->stop();
  if (drawLastFrame) DrawFrame(m_path.At(std::max(0, m_lastFrame - 1)));
  m_animating = false;
  m_previousValid = false;
  PostNamedMessage(parentWidget(), kMsgMoveAnimationDone);
}

const CAnimationSettings& CBoardWnd::Speed() const {
  return m_animation ? *m_animation : m_defaultAnimation;
}

void CBoardWnd::StopAnimation() {
  if (m_animating) FinishAnimation(false);
}

}  // namespace tarvolen
