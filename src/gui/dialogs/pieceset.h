#pragma once

#include <QWidget>

namespace tarvolen {

// The "SETUP PIECES" palette of the set-up dialog: the model pieces, White
// on the top row and Black below (king, queen, rook, bishop, knight, pawn),
// and an empty cell for no model. A click tells the dialog with "Tarvolen
// SETUP SET PIECE".
class CPieceSet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCell = 32;
  static constexpr int kNone = 17;

  explicit CPieceSet(QWidget* target, QWidget* parent = nullptr);

  int Selected() const { return m_selected; }
  // The piece code of a cell; kNone for the empty cells.
  static int PieceOfCell(int column, int row);
  // The cell's centre, for clicks.
  static QPoint CentreOfCell(int column, int row);
  void Select(int piece);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QWidget* m_target;
  int m_selected = kNone;
};

}  // namespace tarvolen
