/*
 * Serves a table view from a game list by turning each row first into a position in the list's
 * display order and then into an entry number, from which texts and selection colours are read on
 * demand. Without a filter, row and position are the same; with one, m_rows supplies the position.
 * Sorting reorders the list itself, so positions stored by a filter go stale and have to be worked
 * out again. Changes to columns, filter text or filtered order run as a model reset, while new
 * selection marks need only a repaint.
 */
#include "library/gamelistmodel.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>

#include "ground/displaytext.h"
#include "library/gamelist.h"
#include "library/gamelistentry.h"
#include "library/gamelistfilter.h"

namespace tarvolen {

namespace {

// The field of each column id; -1 for "Nr".
constexpr int kFieldOfColumn[kColumnIdCount] = {-1,          kFieldEvent, kFieldSite,     kFieldDate,
                                               kFieldRound, kFieldWhite, kFieldBlack,    kFieldResult,
                                               kFieldEco,   kFieldPlyCount, kFieldFile,  kFieldOpening};

}  // namespace

// Directions are kept by column id, not by section, so they survive a change of columns; each
// starts at 1.
CGameListModel::CGameListModel(CGameList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(list.Columns()), m_direction(kColumnIdCount, 1) {
  if (!m_list.HasDisplayOrder()) m_list.BuildDisplayOrder();
}

int CGameListModel::rowCount(const QModelIndex& parent) const {
  // A table has no rows below a cell, so a valid parent yields zero.
  if (parent.isValid()) return 0;
  return m_filtered ? static_cast<int>(m_rows.size()) : m_list.DisplayCount();
}

int CGameListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns.Count(); }

int CGameListModel::DisplayRow(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  return m_filtered ? m_rows[static_cast<size_t>(row)] : row;
}

// With a filter holding positions {4, 9}, row 1 is position 9; if the entry there is 120, its "Nr"
// cell shows 121, whatever the sort order.
QString CGameListModel::CellText(int row, int section) const {
  const int position = DisplayRow(row);
  if (position < 0 || section < 0 || section >= m_columns.Count()) return QString();
  const int number = m_list.DisplayEntry(position);
  const int id = m_columns.Id(section);
  if (id < 0 || id >= kColumnIdCount) return QString();
  if (id == kColumnNr) return QString::number(number + 1);
  if (id == kColumnFile) return PathText(m_list.EntryFile(number));
  return DisplayText(m_list.EntryText(number, kFieldOfColumn[id]));
}

QVariant CGameListModel::data(const QModelIndex& index, int role) const {
  const int position = index.isValid() ? DisplayRow(index.row()) : -1;
  if (position < 0) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row(), index.column());
    case Qt::BackgroundRole:
      // The mark belongs to the entry, so the highlight follows a game through sorting and
      // filtering.
      if (m_list.Entry(m_list.DisplayEntry(position)).Selected())
        return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
      return {};
    case Qt::ForegroundRole:
      if (m_list.Entry(m_list.DisplayEntry(position)).Selected())
        return QApplication::palette().brush(QPalette::Active, QPalette::HighlightedText);
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CGameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.Count()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(CGameListColumns::Title(m_columns.Id(section)));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

void CGameListModel::SetColumns(const CGameListColumns& columns) {
  beginResetModel();
  m_columns = columns;
  // The filter looks only in the shown columns, so new columns can change the matching rows; both
  // change within one reset.
  ApplyFilter();
  endResetModel();
}

void CGameListModel::SetFilterText(const QString& text) {
  if (text == m_filterText) return;
  m_filterText = text;
  ReplaceRows();
}

// A reset: telling the view of a million rows removed one by one range
// costs it seconds, a reset a few milliseconds (the control keeps its
// column widths over it).
void CGameListModel::ReplaceRows() {
  beginResetModel();
  ApplyFilter();
  endResetModel();
}

// Call this only inside a model reset, as it can change the row count. m_filtered separates no
// filter (every row) from a filter without matches (no rows).
void CGameListModel::ApplyFilter() {
  std::vector<int> rows;
  m_filtered = Filter(rows);
  m_rows = std::move(rows);
}

bool CGameListModel::Filter(std::vector<int>& rows) const {
  const QString needle = m_filterText.trimmed();
  if (needle.isEmpty()) return false;
  // A file holds a name in UTF-8 or in Windows-1252 (Latin-1 for the
  // accented letters a name has), so both spellings are looked for.
  std::vector<std::string> needles{needle.toStdString()};
  // Above 0xFF there is no Latin-1 form. "é" is searched as the bytes C3 A9 and as E9, "ł" only in
  // UTF-8.
  if (std::all_of(needle.begin(), needle.end(), [](QChar c) { return c.unicode() <= 0xFF; })) {
    const QByteArray latin1 = needle.toLatin1();
    needles.emplace_back(latin1.constData(), static_cast<size_t>(latin1.size()));
  }
  std::vector<int> ids;
  for (int i = 0; i < m_columns.Count(); ++i) ids.push_back(m_columns.Id(i));
  rows = CGameListFilter(std::move(needles)).MatchingRows(m_list, ids);
  return true;
}

bool CGameListModel::SortByColumn(int section) {
  if (section < 0 || section >= m_columns.Count()) return false;
  const int id = m_columns.Id(section);
  if (id < 0 || id >= kColumnIdCount || id == kColumnOpening) return false;
  int& direction = m_direction[static_cast<size_t>(id)];
  if (!m_list.SortDisplayOrder(id, direction)) return false;
  // Flipped only after a successful sort, so a refused one leaves the direction for the next try.
  // Callers wanting the direction used must read it beforehand.
  direction = -direction;
  m_list.SetCurrentNumber(-1);
  m_list.SetDisplayPosition(-1);
  OrderChanged();
  return true;
}

void CGameListModel::OrderChanged() {
  if (m_filtered) {
    ReplaceRows();
    return;
  }
  SelectionChanged();
}

void CGameListModel::SelectionChanged() {
  // An empty table has no last cell to build the range from.
  if (rowCount() == 0 || m_columns.Count() == 0) return;
  emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns.Count() - 1));
}

}  // namespace tarvolen
