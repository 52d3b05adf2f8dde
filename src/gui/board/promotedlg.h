#pragma once

#include <QDialog>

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
  // colour 0 White or 8 Black; the pictures come from that piece set.
  CPromoteDlg(QWidget* parent, int colour, int pieceSet = 1);

  // "Q", "N", "R" or "B".
  char Letter() const;
  // The piece code in the promoting colour: colour + 5, 2, 4 or 3.
  int PieceCode() const;
  // Shows the dialog and returns the chosen piece code.
  static int Choose(QWidget* parent, int colour, int pieceSet = 1);

  QRadioButton* Button(char letter) const;
  QLabel* Picture(char letter) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kChoices = 4;
  int m_colour;
  QRadioButton* m_buttons[kChoices] = {};
  QLabel* m_pictures[kChoices] = {};
};

}  // namespace tarvolen
