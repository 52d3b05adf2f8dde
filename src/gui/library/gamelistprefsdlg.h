#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvolen {

class CGameListColumns;
class CSettings;

// "Game List Preferences": which columns the game list shows, in which
// order and how wide. OK stores the configuration in the settings.
class CGameListPrefsDlg : public QDialog {
  Q_OBJECT

 public:
  CGameListPrefsDlg(CGameListColumns& columns, CSettings& settings, QWidget* parent = nullptr);

  QTreeWidget* TagsInUse() const { return m_inUse; }
  QTreeWidget* TagsAvailable() const { return m_available; }
  QString TotalText() const;
  QPushButton* Button(const QString& objectName) const;
  QLineEdit* WidthEdit() const { return m_width; }

 public slots:
  void accept() override;

 private:
  void Use();
  void Discard();
  void MoveUp();
  void SetWidth();
  void Reset();
  void InUseSelectionChanged();
  void UpdateTotal();
  void UpdateOk();
  // Narrower columns would vanish from the list: a width must hold a few
  // characters.
  static constexpr int kMinimumWidth = 20;

  static QTreeWidgetItem* MakeItem(int id, int width);
  static int IdOf(const QTreeWidgetItem* item);
  static int WidthOf(const QTreeWidgetItem* item);
  static bool Keeps(int id);
  void SortAvailable();

  CGameListColumns& m_columns;
  CSettings& m_settings;
  QTreeWidget* m_inUse;
  QTreeWidget* m_available;
  QPushButton* m_discard;
  QPushButton* m_use;
  QPushButton* m_moveUp;
  QPushButton* m_set;
  QPushButton* m_ok;
  QLineEdit* m_width;
  QLabel* m_total;
};

}  // namespace tarvolen
