#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;

namespace tarvolen {

class CFindStats;
class CGameList;
class CGameListCtrl;
class CNamedMessageEvent;

// "Select Game - <title>": picks games of a list to open, how their boards
// are turned and whether they open in solitaire; shuffles the order; saves
// a find result as a query.
class CSelectGameDlg : public QDialog {
  Q_OBJECT

 public:
  // caller 1: the list is a find result, whose statistics are shown.
  CSelectGameDlg(CGameList& list, const QString& title, int caller, const CFindStats& stats, QWidget* parent = nullptr);

  CGameListCtrl& ListCtrl() { return *m_ctrl; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* SaveAsButton() const { return m_saveAs; }
  QString SelectedCountText() const;
  // Writes the list as a saved query; false (after the message) on failure.
  bool SaveQuery(const QString& path);

 public slots:
  void accept() override;

 protected:
  bool event(QEvent* event) override;

 private:
  qintptr OnNotifySelection(const CNamedMessageEvent& message);
  qintptr OnNotifyDblClick(const CNamedMessageEvent& message);
  void OnCustomize();
  void OnShuffle();
  void OnSaveAs();

  CGameList& m_list;
  QString m_caption;
  CGameListCtrl* m_ctrl;
  QPushButton* m_ok;
  QPushButton* m_saveAs;
  QButtonGroup* m_openAs;
  QCheckBox* m_solitaire;
  QLabel* m_selected;
};

}  // namespace tarvolen
