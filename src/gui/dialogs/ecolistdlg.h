#pragma once

#include <QDialog>

class QListWidget;

namespace tarvolen {

class CEcoTable;

// "ECO Codes and Descriptions": picks one line of the ECO table.
class CEcoListDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CEcoListDlg(const CEcoTable& table, QWidget* parent = nullptr);

  // Selects the line of a code, when listed.
  void SelectCode(const QString& code);
  // After OK: the chosen line (code, TAB, description); empty when none.
  QString SelectedLine() const;
  // The text before the first TAB of the chosen line.
  QString SelectedCode() const;
  QListWidget* List() const { return m_list; }

 private:
  QListWidget* m_list;
};

}  // namespace tarvolen
