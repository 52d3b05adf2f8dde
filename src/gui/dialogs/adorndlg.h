#pragma once

#include <QDialog>

#include "chess/position.h"
#include "edit/adornedit.h"
#include "ground/namedmessage.h"

class QLineEdit;
class QPushButton;

namespace tarvolen {

class CAdornSet;
class CSetup;

// "Adorn Position": crosses, discs and arrows of one position, on a copy.
class CAdornDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAdornDlg(const CPosition& position, QWidget* parent = nullptr);

  // After OK: the position given, with the edited highlights and arrows.
  const CPosition& Result() const { return m_result; }
  const CAdornEdit& Edit() const { return m_edit; }

  CSetup* Board() const { return m_board; }
  CAdornSet* Palette() const { return m_palette; }
  QLineEdit* Command() const { return m_command; }
  QPushButton* SetButton() const { return m_set; }
  QPushButton* ClearButton() const { return m_clear; }
  QPushButton* ResetButton() const { return m_reset; }

  void accept() override;

 protected:
  bool event(QEvent* e) override;

 private:
  qintptr OnSetAdorn(const CNamedMessageEvent& m);
  void OnSet();

  CAdornEdit m_edit;
  CPosition m_result;
  CSetup* m_board;
  CAdornSet* m_palette;
  QLineEdit* m_command;
  QPushButton* m_set;
  QPushButton* m_clear;
  QPushButton* m_reset;
};

}  // namespace tarvolen
