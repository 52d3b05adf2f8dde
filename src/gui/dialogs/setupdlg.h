#pragma once

#include <QDialog>

#include "chess/notation.h"
#include "chess/position.h"
#include "edit/setupedit.h"
#include "ground/namedmessage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvolen {

class CPieceSet;
class CSetup;

// "Setup Position": a new start position for a game without moves. OK
// gives the position only when it is one a game can start from; otherwise
// the dialog says why and stays open.
class CSetupDlg : public QDialog {
  Q_OBJECT

 public:
  CSetupDlg(const CPosition& start, bool clearOnSetup, const CNotation& notation, QWidget* parent = nullptr);

  // After OK: the start position's board, side, castling, en passant and clocks.
  const CPosition& Result() const { return m_result; }
  const CSetupEdit& Edit() const { return m_edit; }

  CSetup* Board() const { return m_board; }
  CPieceSet* Palette() const { return m_palette; }
  QRadioButton* SideButton(bool black) const { return black ? m_black : m_white; }
  // 0 White 0-0, 1 White 0-0-0, 2 Black 0-0, 3 Black 0-0-0.
  QCheckBox* CastlingBox(int index) const { return m_castling[index]; }
  QLineEdit* EnPassant() const { return m_enPassant; }
  QLineEdit* FullMove() const { return m_fullMove; }
  QLineEdit* HalfMove() const { return m_halfMove; }
  QLineEdit* Command() const { return m_command; }
  QPushButton* SetButton() const { return m_set; }
  QPushButton* ClearButton() const { return m_clear; }
  QPushButton* ResetButton() const { return m_reset; }
  QPushButton* StandardButton() const { return m_standard; }

  void accept() override;

 protected:
  bool event(QEvent* e) override;

 private:
  qintptr OnSetPiece(const CNamedMessageEvent& m);
  qintptr OnClearCastle(const CNamedMessageEvent& m);
  void ReadControls();
  void Refresh();
  void OnSet();

  CSetupEdit m_edit;
  CNotation m_notation;
  CPosition m_result;
  CSetup* m_board;
  CPieceSet* m_palette;
  QRadioButton* m_white;
  QRadioButton* m_black;
  QCheckBox* m_castling[4];
  QLineEdit* m_enPassant;
  QLineEdit* m_fullMove;
  QLineEdit* m_halfMove;
  QLineEdit* m_command;
  QPushButton* m_set;
  QPushButton* m_clear;
  QPushButton* m_reset;
  QPushButton* m_standard;
};

}  // namespace tarvolen
