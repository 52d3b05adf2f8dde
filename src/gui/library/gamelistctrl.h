#pragma once

#include <QTableView>

#include <vector>

namespace tarvolen {

class CGameList;
class CGameListColumns;
class CGameListModel;

// The game list control: a table over the list's display order. A click
// selects one game, Control-click adds or removes one, a click on a column
// title sorts by it (again: the other way) and shows an arrow there. Rows
// are the model's: with a filter they map to positions of the display order. It tells the window to notify
// with "Tarvolen NOTIFY SELECTION" (the selected count, -1 after a sort) and
// "Tarvolen NOTIFY DBLCLICK".
class CGameListCtrl : public QTableView {
  Q_OBJECT

 public:
  CGameListCtrl(CGameList& list, QWidget* notify, QWidget* parent = nullptr);

  CGameListModel& Model() { return *m_model; }
  // Columns from a configuration (ids and widths).
  void SetColumns(const CGameListColumns& columns);
  // The columns as shown now, with widths changed by dragging.
  CGameListColumns CurrentColumns() const;
  // A click on a row of the display order, as the mouse gives it.
  void ClickRow(int row, bool control);
  void SortBySection(int section);
  // Each column as wide as its title and the texts of the first rows, up to
  // a few dozen characters.
  void FitColumnsToContents();
  static constexpr int kMaxFittedCharacters = 36;
  static constexpr int kRowsMeasured = 200;
  int FirstVisibleRow() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyWidths(const CGameListColumns& columns);

  CGameListModel* m_model;
  QWidget* m_notify;
  std::vector<int> m_widthsBeforeReset;
  int m_sortedSection = -1;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace tarvolen
