#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvolen {

class CAppServices;
class CFindStats;
class CGameList;
class CGameListColumns;
class CGameListCtrl;
class CNamedMessageEvent;
class CSettings;

// "Select Game - <title>": picks games of a list to open, how their boards
// are turned and whether they open in solitaire; shuffles the order; saves
// a find result as a query. A filter box narrows the rows to those showing
// a text. The dialog's size and its column widths are remembered; until
// widths are stored the columns fit their contents.
class CSelectGameDlg : public QDialog {
  Q_OBJECT

 public:
  // caller 1: the list is a find result, whose statistics are shown.
  CSelectGameDlg(CGameList& list, const QString& title, int caller, const CFindStats& stats, CAppServices& services,
                 QWidget* parent = nullptr);

  CGameListCtrl& ListCtrl() { return *m_ctrl; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* SaveAsButton() const { return m_saveAs; }
  QString SelectedCountText() const;
  QLineEdit* FilterBox() const { return m_filter; }
  QString ShownCountText() const;
  // The remembered size, and the remembered widths or else widths that fit
  // the contents.
  void RestoreLayout(const CSettings& settings);
  // Stores the size and the widths as shown, also into the columns that
  // new lists copy.
  void StoreLayout(CSettings& settings, CGameListColumns& columns) const;
  // Writes the list as a saved query; false (after the message) on failure.
  bool SaveQuery(const QString& path);

 public slots:
  void accept() override;
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;

 private:
  qintptr OnNotifySelection(const CNamedMessageEvent& message);
  qintptr OnNotifyDblClick(const CNamedMessageEvent& message);
  void OnCustomize();
  void OnShuffle();
  void OnSaveAs();
  void OnFilterChanged(const QString& text);

  CGameList& m_list;
  CAppServices& m_services;
  QString m_caption;
  CGameListCtrl* m_ctrl;
  QPushButton* m_ok;
  QPushButton* m_saveAs;
  QButtonGroup* m_openAs;
  QCheckBox* m_solitaire;
  QLabel* m_selected;
  QLineEdit* m_filter;
  QLabel* m_shown;
};

}  // namespace tarvolen
