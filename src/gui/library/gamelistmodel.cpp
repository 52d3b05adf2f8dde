#include "library/gamelistmodel.h"

#include <QApplication>
#include <QPalette>

#include "app/displaytext.h"
#include "library/gamelist.h"
#include "library/gamelistentry.h"

namespace tarvolen {

namespace {

// The field of each column id; -1 for "Nr".
constexpr int kFieldOfColumn[kColumnIdCount] = {-1,          kFieldEvent, kFieldSite,     kFieldDate,
                                               kFieldRound, kFieldWhite, kFieldBlack,    kFieldResult,
                                               kFieldEco,   kFieldPlyCount, kFieldFile,  kFieldOpening};

}  // namespace

CGameListModel::CGameListModel(CGameList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_columns(list.Columns()), m_direction(kColumnIdCount, 1) {
  if (!m_list.HasDisplayOrder()) m_list.BuildDisplayOrder();
}

int CGameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_list.DisplayCount(); }

int CGameListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns.Count(); }

QString CGameListModel::CellText(int row, int section) const {
  if (row < 0 || row >= m_list.DisplayCount() || section < 0 || section >= m_columns.Count()) return QString();
  const int number = m_list.DisplayEntry(row);
  const int id = m_columns.Id(section);
  if (id < 0 || id >= kColumnIdCount) return QString();
  if (id == kColumnNr) return QString::number(number + 1);
  if (id == kColumnFile) return PathText(m_list.EntryFile(number));
  return DisplayText(m_list.EntryText(number, kFieldOfColumn[id]));
}

QVariant CGameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row(), index.column());
    case Qt::BackgroundRole:
      if (m_list.Entry(m_list.DisplayEntry(index.row())).Selected())
        return QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
      return {};
    case Qt::ForegroundRole:
      if (m_list.Entry(m_list.DisplayEntry(index.row())).Selected())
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
  endResetModel();
}

bool CGameListModel::SortByColumn(int section) {
  if (section < 0 || section >= m_columns.Count()) return false;
  const int id = m_columns.Id(section);
  if (id < 0 || id >= kColumnIdCount || id == kColumnOpening) return false;
  int& direction = m_direction[static_cast<size_t>(id)];
  if (!m_list.SortDisplayOrder(id, direction)) return false;
  direction = -direction;
  m_list.SetCurrentNumber(-1);
  m_list.SetDisplayPosition(-1);
  OrderChanged();
  return true;
}

void CGameListModel::OrderChanged() {
  if (m_list.DisplayCount() == 0) return;
  emit dataChanged(index(0, 0), index(m_list.DisplayCount() - 1, m_columns.Count() - 1));
}

void CGameListModel::SelectionChanged() { OrderChanged(); }

}  // namespace tarvolen
