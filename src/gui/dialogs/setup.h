#pragma once

#include <QPoint>
#include <QWidget>

#include <cstdint>

#include "chess/chessdefs.h"
#include "ground/namedmessage.h"

namespace tarvolen {

class CAdornEdit;
class CSetupEdit;

// The "SETUP BOARD": an 8 x 8 board of 32-pixel squares with rank digits
// on the left and file letters below. It edits a set-up position (pieces
// placed with a model piece, dragged, erased), edits adornments (crosses,
// discs, arrows drawn with the mouse), or only shows a board.
class CSetup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSquare = 32;
  static constexpr int kSizeIndex = 1;
  static constexpr int kLeft = 20;
  static constexpr int kTop = 4;

  explicit CSetup(QWidget* parent = nullptr);

  // What the board edits; each replaces the others.
  void EditSetup(CSetupEdit* edit);
  void EditAdornments(CAdornEdit* edit);
  void ShowBoard(const EPiece board[64]);

  int Tool() const { return m_tool; }
  // The square under a point of the widget; -1 off the board.
  static int SquareAt(QPoint point);
  // The centre of a square, in widget pixels.
  static QPoint CentreOf(int square);
  QSize sizeHint() const override;

 signals:
  // The edit changed; the dialog refreshes what it shows.
  void Changed();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  qintptr OnSetPiece(const CNamedMessageEvent& m);
  qintptr OnSetAdorn(const CNamedMessageEvent& m);
  const EPiece* Board() const;
  void UpdateCursor();
  void PressAt(QPoint point);

  CSetupEdit* m_setup = nullptr;
  CAdornEdit* m_adorn = nullptr;
  EPiece m_shown[64] = {};
  int m_tool = 17;
  bool m_banding = false;
  QPoint m_bandStart;
  QPoint m_bandEnd;
  QPoint m_dragPoint;
};

}  // namespace tarvolen
