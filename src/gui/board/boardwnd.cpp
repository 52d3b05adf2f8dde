/*
 * Shows a document's current position and animates moves over it. Render draws a whole position
 * into an off-screen image, and paintEvent copies m_picture to the window, scaled if the board is
 * fitted to it. An animation keeps a second image, m_background, without the moving piece; each
 * timer tick restores the last patch from it and draws the piece further along its path. Requests
 * arrive as named messages, and the parent window is told when an animation starts and ends.
 */
#include "board/boardwnd.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include "app/boardstyle.h"
#include "app/libdoc.h"
#include "board/boardgeometry.h"
#include "board/boardpainter.h"
#include "board/commentmarkpainter.h"
#include "board/marksheet.h"
#include "board/piecesheet.h"
#include "chess/chessdefs.h"
#include "ground/displaycolour.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

namespace tarvolen {

namespace {

// Used in place of the document's preferences while no document is set.
const CPreferences& DefaultPreferences() {
  static const CPreferences preferences;
  return preferences;
}

// Copies a logical rectangle of one picture into the same place of another.
void CopyArea(QPainter& painter, const QImage& from, const QRect& area) {
  // drawImage counts the source in device pixels but the target in logical ones. At a ratio of 2
  // the area at 40, 0 with edge 40 is read from 80, 0 with edge 80.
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
  // A coarse timer may be off by several percent, which would make short frame delays uneven.
  m_frameTimer->setTimerType(Qt::PreciseTimer);
  connect(m_frameTimer, &QTimer::timeout, this, &CBoardWnd::AnimationTick);
}

CBoardWnd::~CBoardWnd() {
  // No message to a game window that is going away.
  m_frameTimer->stop();
  m_animating = false;
}

// A null document is allowed and gives the default size.
void CBoardWnd::SetDocument(CLibDoc* document) {
  m_doc = document;
  SetSize(m_doc ? m_doc->BoardStyle().Size() : CBoardStyle::kDefaultSize);
}

// Takes a fixed size index or kFitToWindow. Fit mode starts from the edge last shown until
// SetFitSquare brings another. An index out of range changes nothing.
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

// Does nothing with a fixed size. While the artwork size stays the same, the present picture is
// kept and merely scaled anew, so a running animation goes on; a change of artwork ends the
// animation and drops the picture.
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

// The animation must stop first, because its path and background are measured in the old square
// edge. With both images cleared, the next paint renders at the new size.
void CBoardWnd::UseArtwork(int sizeIndex) {
  StopAnimation();
  m_sizeIndex = sizeIndex;
  m_square = CBoardStyle::SquarePixels(sizeIndex);
  m_picture = QImage();
  m_background = QImage();
  m_previousValid = false;
}

// Mouse points are in window pixels, the picture in artwork pixels. With artwork edge 40 and shown
// edge 50, x 120 becomes 120 * 40 / 50 = 96, which is column 2 in both.
QPoint CBoardWnd::ToPicture(QPoint windowPoint) const {
  const int shown = ShownSquarePixels();
  if (shown == m_square || shown <= 0) return windowPoint;
  return {windowPoint.x() * m_square / shown, windowPoint.y() * m_square / shown};
}

// The way back from ToPicture, rounded outwards for repainting. With artwork edge 40 and shown
// edge 50, the cell at 40, 0 becomes 50, 0 with edge 50, and the extra pixels make it 49, -1 with
// edge 52.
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

// Look and the geometry calls read the stored m_reversed, so this must run before them whenever
// the document may have been turned.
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
  // Either sheet can come back null, so callers check both before drawing.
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

// Keeps the image while its size and pixel ratio still fit and allocates a new one otherwise. An
// edge of 40 at a ratio of 1.5 needs 8 * 40 * 1.5 = 480 pixels a side. Returns false if the image
// cannot be allocated.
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

// Paints from bottom to top: squares with marks and pieces, legal targets, selection frame,
// arrows, comment marks. It also notes what was drawn; m_legalShown and m_frameShown later tell
// the animations whether a selection must be cleared first.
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
    // Records hidden pieces too, so with m_pawnsOnly set the highlight step has to filter by code
    // itself.
    m_displayed[square] = static_cast<std::int8_t>(PieceCode(board[square]));
  }

  m_legalShown = preferences.m_showMoves && !m_targets.empty();
  if (m_legalShown) {
    const QColor legal = DisplayColour(preferences.m_legalMove);
    for (int square : m_targets) {
      const int code = m_displayed[square];
      // The whole condition chooses between code and 0. In pawns-only mode any code but 1 and 9
      // becomes 0, so a highlighted target does not reveal a hidden piece.
      board_painter.Highlight(square, legal, !m_pawnsOnly || code == 1 || code == 9 ? code : 0);
    }
  }

  const CPosition* position = CurrentPosition();
  // Only a piece of the side to move gets a frame. The code is tested first, so ColourOf is not
  // asked about an empty square.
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
  // The flag holds for one finished render; whoever wants the arrows left out sets it again each
  // time.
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
  // Renders only if there is no picture yet or the pixel ratio of the screen has changed. During
  // an animation it must not, as a full render would replace the picture the frames are built on.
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
  // The widget is marked opaque, so Qt does not clear these pixels and they would otherwise keep
  // old content.
  for (const QRect& part : beyond) painter.fillRect(part, palette().window());
}

// Draws the position afresh for the clipboard, with all pieces and without selection or legal
// targets, inside a one pixel border. An edge of 40 gives 8 * 40 + 2 = 322 pixels a side. The
// image is null if there is no position or no artwork.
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
  // Makes room for the border at the top and left.
  painter.translate(1, 1);
  CBoardPainter board_painter(painter, look);
  board_painter.Board(position->m_board, false);
  if (look.adornments && !position->m_arrows.empty()) {
    board_painter.Arrows(position->m_arrows, DisplayColour(preferences.m_arrowPen),
                         DisplayColour(preferences.m_arrowBrush));
  }
  painter.resetTransform();
  painter.setPen(QPen(Qt::black, 0));
  // An outline reaches one pixel beyond its given width, so side + 1 ends exactly on the last
  // pixel: 321 in an image 322 wide.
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
  // Whatever the table does not take must go on to QWidget, which calls paintEvent and the other
  // handlers.
  return QWidget::event(e);
}

// Selection and targets belong to the former position, so they go before drawing. During an
// animation they are still cleared, but DrawPosition leaves the picture alone.
qintptr CBoardWnd::OnDrawPosition(const CNamedMessageEvent&) {
  m_selected = false;
  m_selectedSquare = -1;
  m_targets.clear();
  DrawPosition();
  return 0;
}

qintptr CBoardWnd::OnCopyBoard(const CNamedMessageEvent&) { return CopyPositionToClipboard() ? 1 : 0; }

// --- Moving pieces -----------------------------------------------------------

void CBoardWnd::PrepareBackground(const CPosition& position, int emptySquare) {
  // The background must hold no arrows and no moving piece, since DrawFrame restores patches from
  // it during the slide.
  m_suppressArrows = true;
  Render(m_background, position.m_board);
  if (m_background.isNull()) return;
  {
    // The inner block ends the painter before the image is copied.
    QPainter painter(&m_background);
    const CBoardLook look = Look();
    // Square repaints the full cell with its marks, which wipes the piece that Render put there.
    CBoardPainter(painter, look).Square(emptySquare);
  }
  m_picture = m_background.copy();
  m_previousValid = false;
  ShowPicture(rect());
}

// Moves the piece to a new corner, given in picture pixels. The patch at the previous corner is
// restored before the piece is drawn, as the two usually overlap. Only the area covering both is
// repainted: corners 0, 0 and 4, 0 with edge 40 give 44 by 40.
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
  // Highlights or a frame would be rendered into the background and stay visible for the whole
  // slide, so the selection is dropped first.
  if (m_legalShown || m_frameShown) {
    Deselect();
    DrawPosition();
  }
  // The slide runs over the position before the move, so a piece about to be captured stays
  // visible.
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
  // Going back, the slide runs over the position after the move, with the piece lifted from its
  // target square. A captured piece is not part of that picture and stays away during the slide.
  PrepareBackground(position, position.m_to);
  StartAnimation(PieceCode(position.m_movedPiece), position.m_to, position.m_from);
  return 0;
}

// A square out of range starts nothing and sends no message. Otherwise the path is laid out in
// picture pixels for the present orientation.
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
  // The parent gets a matching done message from FinishAnimation, unless this window is destroyed
  // midway.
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
  // The step skips points of the path: with step 3 and last index 10, frames 3, 6 and 9 are drawn
  // and 12 ends the animation. At least 1 is added, since a step of 0 would not reach the end.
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
  // A path of a single point has last index 0, and max keeps the index from becoming -1.
  if (drawLastFrame) DrawFrame(m_path.At(std::max(0, m_lastFrame - 1)));
  m_animating = false;
  m_previousValid = false;
  // Posted, so the parent reacts only after the caller has returned. UseArtwork gets here through
  // StopAnimation before it has changed the size. By then m_animating is false, and DrawPosition
  // draws again.
  PostNamedMessage(parentWidget(), kMsgMoveAnimationDone);
}

// Uses the built-in defaults while no shared speeds are set.
const CAnimationSettings& CBoardWnd::Speed() const {
  return m_animation ? *m_animation : m_defaultAnimation;
}

// Breaks off without drawing a last frame, but the parent still gets its done message. Does
// nothing when no animation is running.
void CBoardWnd::StopAnimation() {
  if (m_animating) FinishAnimation(false);
}

}  // namespace tarvolen
