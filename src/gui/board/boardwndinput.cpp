// The board's mouse input: selecting and moving pieces by clicks or by
// dragging, and the context menu of quick move glyphs.
#include "board/boardwnd.h"

#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>

#include "app/libdoc.h"
#include "board/dragcursor.h"
#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "ground/commandids.h"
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

// Menu rows appear in this order, with the glyph rows ahead of the separator that precedes Toggle
// Diagram. The glyph number is stored per row because it does not follow the menu order: the third
// row carries 5 and the fifth 3.
constexpr ContextCommand kContextCommands[] = {
    {cmd::kGlyphGood, "! Good Move", 1},         {cmd::kGlyphPoor, "? Poor Move", 2},
    {cmd::kGlyphSpeculative, "!? Speculative Move", 5}, {cmd::kGlyphQuestionable, "?! Questionable Move", 6},
    {cmd::kGlyphVeryGood, "!! Very Good Move", 3}, {cmd::kGlyphVeryPoor, "?? Very Poor Move", 4},
    {cmd::kToggleDiagram, "Toggle Diagram", 0},  {cmd::kMoveAnnotation, "Annotate Move", 0},
    {cmd::kAdornPosition, "Adorn Position", 0},
};

}  // namespace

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

// Qt's default handler passes a double click on to mousePressEvent. Swallowing it keeps the second
// click from cancelling the selection the first one made.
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

  // The order of the tests below matters: an own piece switches the selection, then a target is
  // played, and only a piece that is neither counts as the wrong side. Testing for any piece
  // before the targets would turn captures into that message.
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
      // Comes after MakeMove, which still needs m_selectedSquare and m_dropped; this call clears
      // both.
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
  // m_selected stays false in this branch, so the targets are for show: LeftPress does not play
  // them and mouseMoveEvent does not start a drag.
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

// Also marks the button as down and dragging as allowed. That alone starts no drag, since
// mouseMoveEvent also needs the left button held and m_selected set.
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

// A dropped piece already stands on its target, so animation is turned off for this one move and
// back on afterwards. A clicked move leaves it on.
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
  // With a skip count of 0, the first move event marks the drag as started, the second raises
  // m_moveEvents from 0 to 1, and the third draws the first frame.
  if (m_moveEvents <= kDragSkipCount) {
    ++m_moveEvents;
    return;
  }
  if (m_firstDragFrame) {
    StartDrag();
    m_firstDragFrame = false;
  }
  // DrawFrame takes the piece's top-left corner in picture pixels, so the point is converted
  // before half a square is taken off: with 34-pixel squares, picture point (100, 100) gives
  // corner (83, 83).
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

// Restores only the cursor. m_dragStarted must survive, because mouseReleaseEvent reads it after
// this call.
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
  // A click without movement keeps the selection, so the next click can choose the target.
  if (inside && m_noDragYet) return;
  if (inside && m_dragStarted) {
    // Set before LeftPress so that MakeMove sees a drop and asks for no animation. The selection
    // is still in place, which leads LeftPress to its target branch.
    m_dropped = true;
    const int square = HitTest(point);
    if (std::find(m_targets.begin(), m_targets.end(), square) != m_targets.end()) {
      LeftPress(square);
      return;
    }
  }
  // Reached by a release outside the board, or after a drag to a square that is no target, the
  // starting one included: the piece goes back.
  Deselect();
  DrawPosition();
}

void CBoardWnd::RightPress(const QPoint& globalPosition) {
  m_lastButton = 2;
  // Comes before Deselect, which clears m_dragStarted and would leave the hand cursor showing.
  if (m_dragStarted) EndDrag();
  if (m_pendingSelection || m_selected) {
    // The right button puts a lifted piece back and opens the menu all the
    // same.
    Deselect();
    DrawPosition();
  }
  QMenu* menu = CreateContextMenu(this);
  QAction* chosen = menu->exec(globalPosition);
  // A dismissed menu yields no action and so 0, which runs nothing. The number is read before the
  // delete because the menu owns its actions.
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

// True means the number is in the table, even when nothing was done for want of a document or a
// move. The checks repeat the menu's enabling for callers that pass a number directly.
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

}  // namespace tarvolen
