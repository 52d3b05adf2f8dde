#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "library/gamelistcolumns.h"

namespace tarvolen {

class CGameList;

// The rows of a game list in its display order and its columns, read from
// the list when they are drawn: nothing is copied per row, so a list of
// millions costs the view no more than the rows on the screen. A filter text
// narrows the rows to those that show it in a column; model rows then map
// to positions of the display order.
class CGameListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CGameListModel(CGameList& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  CGameList& List() { return m_list; }
  // The columns shown: ids and widths.
  const CGameListColumns& Columns() const { return m_columns; }
  void SetColumns(const CGameListColumns& columns);
  int ColumnId(int section) const { return m_columns.Id(section); }
  // The text of a cell: the entry's "Nr", its file or one of its tags.
  QString CellText(int row, int section) const;
  // The position in the list's display order of a model row (-1 outside).
  int DisplayRow(int row) const;

  // Shows only the rows with the text in one of their columns, without
  // regard to case; an empty text shows every row.
  void SetFilterText(const QString& text);
  const QString& FilterText() const { return m_filterText; }

  // Sorts by a column in its present direction, then flips the direction.
  // False for a column that cannot be sorted.
  bool SortByColumn(int section);
  int Direction(int columnId) const { return m_direction[static_cast<size_t>(columnId)]; }
  // The display order changed as a whole (sort, shuffle); a filter is
  // applied again to the new order.
  void OrderChanged();
  // The selection marks changed.
  void SelectionChanged();

 private:
  CGameList& m_list;
  CGameListColumns m_columns;
  std::vector<int> m_direction;
  QString m_filterText;
  bool m_filtered = false;
  std::vector<int> m_rows;  // display positions of the rows while filtered
  void ApplyFilter();
  // The filtered rows into rows; false when there is no filter.
  bool Filter(std::vector<int>& rows) const;
  void ReplaceRows();
};

}  // namespace tarvolen
