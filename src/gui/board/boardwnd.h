#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "board/movepath.h"
#include "chess/movegen.h"
#include "settings/animationsettings.h"

class QMenu;
class QTimer;

namespace tarvolen {

class CLibDoc;
class CNamedMessageEvent;
class CPosition;
struct CBoardLook;

// The board of a game window. It shows the document's current position and
// turns clicks and drags into moves, but never changes the game: it sends
// "Tarvolen MAKE MOVE" and the other messages to its parent (the game
// window), which asks the document and tells the board to redraw. Its
// pixels come from an off-screen picture, drawn in one piece when the
// position changes and two squares at a time while a piece moves.
class CBoardWnd : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kChildId = 32965;

  explicit CBoardWnd(QWidget* parent);
  ~CBoardWnd() override;

  // The game shown; the size index comes from its board style.
  void SetDocument(CLibDoc* document);
  CLibDoc* Document() const { return m_doc; }
  // The speeds of the animation; by default the application's, or the
  // default speeds when there is no application (tests).
  void SetAnimationSettings(const CAnimationSettings* settings) { m_animation = settings; }

  // --- Geometry ---
  // Ignored unless the index is 0..6 or Fit to Window. Drops the cached
  // pictures so the next render draws with the new size and the document's
  // piece set; a running animation is cut short first.
  void SetSize(int sizeIndex);
  // Fit to Window only: the edge of a shown square, which the game window
  // works out from its room. The picture is drawn from the artwork that
  // suits the edge and scaled smoothly on the screen.
  void SetFitSquare(int squarePixels);
  bool IsFitToWindow() const { return m_fit; }
  // The size whose artwork draws the picture (0..6, also when fitted).
  int SizeIndex() const { return m_sizeIndex; }
  // The square edge of the picture, in the artwork's pixels.
  int SquarePixels() const { return m_square; }
  // The square edge on the screen: the picture's, or the fitted one.
  int ShownSquarePixels() const { return m_fit ? m_shownSquare : m_square; }
  // 8 x the shown square edge: the game window lays the board out with it.
  int BoardPixels() const { return 8 * ShownSquarePixels(); }
  QSize sizeHint() const override { return {BoardPixels(), BoardPixels()}; }
  // The square under a point of the window (the orientation is read from
  // the document first).
  int HitTest(QPoint point);

  // --- Display switches the game window sets ---
  void SetPawnsOnly(bool on);
  bool PawnsOnly() const { return m_pawnsOnly; }
  // Set while automatic replay runs: presses are ignored.
  void SetInputDisabled(bool disabled) { m_inputDisabled = disabled; }
  bool InputDisabled() const { return m_inputDisabled; }

  // --- Drawing ---
  // Renders the current position off screen and shows it in one step.
  void DrawPosition();
  // The position as a picture with a one-pixel black border, every piece
  // shown ("Pawns Only" does not apply), no highlight or frame: what "Copy
  // Position as Bitmap" puts on the clipboard. Null when there is nothing
  // to draw.
  QImage PositionBitmap() const;
  // Puts PositionBitmap on the clipboard; false when it left the clipboard
  // alone.
  bool CopyPositionToClipboard() const;
  // The off-screen picture the window shows (board area only).
  const QImage& Picture() const { return m_picture; }
  // The 64 piece codes last rendered.
  const std::int8_t* DisplayedBoard() const { return m_displayed; }

  // --- Input state, for the game window ---
  int SelectedSquare() const { return m_selectedSquare; }
  bool IsSelected() const { return m_selected; }
  const std::vector<int>& LegalTargets() const { return m_targets; }
  // The last text given to the status bar's first pane.
  const QString& StatusText() const { return m_statusText; }

  // --- Animation ---
  bool IsAnimating() const { return m_animating; }
  // Cuts a running animation short: no further frame is drawn and "Tarvolen
  // MOVE ANIMATION DONE" is posted to the game window, which redraws.
  void StopAnimation();

  // --- Context menu ---
  // The menu the right button opens, with the commands' enabling set for
  // the current move.
  QMenu* CreateContextMenu(QWidget* parent);
  // Runs one of the menu's commands; false for a number it does not know.
  bool OnContextCommand(int id);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  qintptr OnDrawPosition(const CNamedMessageEvent& m);
  qintptr OnCopyBoard(const CNamedMessageEvent& m);
  qintptr OnAnimateNextMove(const CNamedMessageEvent& m);
  qintptr OnAnimatePriorMove(const CNamedMessageEvent& m);

  const CPosition* CurrentPosition() const;
  void RefreshOrientation();
  CBoardLook Look() const;
  // The whole picture of a board of 64 codes onto an image of the board.
  void Render(QImage& target, const EPiece board[64]);
  bool EnsurePicture(QImage& image) const;
  void ShowPicture(const QRect& area);
  void UseArtwork(int sizeIndex);
  // Between the window's points and the picture's, which differ only when
  // the board is fitted to its window.
  QPoint ToPicture(QPoint windowPoint) const;
  QRect ToWindow(const QRect& pictureArea) const;

  // Input.
  void LeftPress(int square);
  void Select(int square);
  void Deselect();
  void MakeMove(int target);
  void ShowStatus(const QString& text);
  void RightPress(const QPoint& globalPosition);
  void StartDrag();
  void EndDrag();

  // Moving pieces (drag and animation).
  void PrepareBackground(const CPosition& position, int emptySquare);
  void DrawFrame(QPoint corner);
  void StartAnimation(int piece, int fromSquare, int toSquare);
  void AnimationTick();
  void FinishAnimation(bool drawLastFrame);
  const CAnimationSettings& Speed() const;

  CLibDoc* m_doc = nullptr;
  const CAnimationSettings* m_animation = nullptr;
  CAnimationSettings m_defaultAnimation;
  CMoveGen m_moveGen;

  // Drawing state.
  int m_sizeIndex = 2;
  int m_square = 34;
  bool m_fit = false;
  int m_shownSquare = 34;
  bool m_reversed = false;
  bool m_pawnsOnly = false;
  std::int8_t m_displayed[64] = {};
  int m_selectedSquare = -1;
  std::vector<int> m_targets;
  bool m_legalShown = false;
  bool m_frameShown = false;
  bool m_arrowsShown = false;
  bool m_suppressArrows = false;
  QImage m_picture;
  QImage m_background;

  // Input state.
  bool m_selected = false;
  bool m_pendingSelection = false;
  EColour m_clickedColour = EColour::kWhite;
  EColour m_sideToMove = EColour::kWhite;
  int m_pressedSquare = -1;
  int m_lastButton = 0;
  bool m_buttonDown = false;
  bool m_dragAllowed = false;
  bool m_dragStarted = false;
  bool m_noDragYet = true;
  bool m_dropped = false;
  bool m_firstDragFrame = true;
  bool m_dragCursorShown = false;
  int m_moveEvents = 0;
  int m_draggedPiece = 0;
  bool m_inputDisabled = false;
  QString m_statusText;

  // The moving piece, shared by dragging and animation.
  int m_movingPiece = 0;
  QPoint m_previousCorner;
  bool m_previousValid = false;

  // Animation state.
  bool m_animating = false;
  int m_frame = 0;
  int m_lastFrame = 0;
  CMovePath m_path;
  QTimer* m_frameTimer = nullptr;
};

}  // namespace tarvolen
