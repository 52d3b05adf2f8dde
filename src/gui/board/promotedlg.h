#pragma once

#include <QDialog>

#include "chess/chessdefs.h"

class QLabel;
class QRadioButton;

namespace tarvolen {

// "Promote Pawn": the piece a pawn becomes on the last rank. Queen is
// offered first; clicking a piece's picture chooses it, double-clicking
// chooses it and closes the dialog. However the dialog is closed, the piece
// last chosen counts.
class CPromoteDlg : public QDialog {
  Q_OBJECT

 public:
  // The pieces of a colour, pictured from that piece set.
  CPromoteDlg(QWidget* parent, EColour colour, int pieceSet = 1);

  // "Q", "N", "R" or "B".
  char Letter() const;
  // The chosen queen, knight, rook or bishop of the promoting colour.
  EPiece Piece() const;
  // Shows the dialog and returns the chosen piece.
  static EPiece Choose(QWidget* parent, EColour colour, int pieceSet = 1);

  QRadioButton* Button(char letter) const;
  QLabel* Picture(char letter) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kChoices = 4;
  EColour m_colour;
  QRadioButton* m_buttons[kChoices] = {};
  QLabel* m_pictures[kChoices] = {};
};

}  // namespace tarvolen
