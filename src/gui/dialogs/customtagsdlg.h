#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvolen {

class CSettings;

// "Custom Tags": the tag names every new game gets, kept in the settings.
class CCustomTagsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CCustomTagsDlg(CSettings& settings, QWidget* parent = nullptr);

  // After OK: the names selected in the list.
  const std::vector<std::string>& SelectedNames() const { return m_selected; }

  QListWidget* List() const { return m_list; }
  QLineEdit* NewTag() const { return m_edit; }
  QPushButton* AddButton() const { return m_add; }
  QPushButton* DeleteButton() const { return m_delete; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void OnAdd();
  void OnDelete();
  void UpdateButtons();
  std::vector<std::string> Names() const;

  CSettings& m_settings;
  QListWidget* m_list;
  QLineEdit* m_edit;
  QPushButton* m_add;
  QPushButton* m_delete;
  QPushButton* m_ok;
  std::vector<std::string> m_selected;
};

}  // namespace tarvolen
