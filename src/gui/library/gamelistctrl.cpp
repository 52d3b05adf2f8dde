#include "library/gamelistctrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistmodel.h"

namespace tarvolen {

CGameListCtrl::CGameListCtrl(CGameList& list, QWidget* notify, QWidget* parent)
    : QTableView(parent), m_model(new CGameListModel(list, this)), m_notify(notify) {
  setObjectName(QStringLiteral("GameListCtrl1"));
  // The list keeps the selection marks; the view only draws them.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideRight);
  setShowGrid(false);
  setCornerButtonEnabled(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  // Every row has the same height, so a million rows lay out at once.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
  // The model comes after the row height, so that a million rows are made
  // at their height once instead of being resized one by one.
  setModel(m_model);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setMinimumSectionSize(1);
  // No arrow until the list is sorted by a column.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  horizontalHeader()->setSortIndicatorShown(true);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CGameListCtrl::SortBySection);
  // A filter resets the model; the columns keep the widths they had and
  // the arrow stays on the sorted column.
  connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    m_widthsBeforeReset.clear();
    for (int i = 0; i < horizontalHeader()->count(); ++i) m_widthsBeforeReset.push_back(horizontalHeader()->sectionSize(i));
  });
  connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
    const int count = qMin(horizontalHeader()->count(), static_cast<int>(m_widthsBeforeReset.size()));
    for (int i = 0; i < count; ++i) horizontalHeader()->resizeSection(i, m_widthsBeforeReset[static_cast<size_t>(i)]);
    horizontalHeader()->setSortIndicator(m_sortedSection, m_sortOrder);
  });
  ApplyWidths(m_model->Columns());
}

void CGameListCtrl::ApplyWidths(const CGameListColumns& columns) {
  for (int i = 0; i < columns.Count(); ++i) horizontalHeader()->resizeSection(i, qMax(1, columns.Width(i)));
}

void CGameListCtrl::SetColumns(const CGameListColumns& columns) {
  // New columns are not sorted yet.
  m_sortedSection = -1;
  m_model->SetColumns(columns);
  ApplyWidths(columns);
}

CGameListColumns CGameListCtrl::CurrentColumns() const {
  CGameListColumns columns;
  columns.Clear();
  const CGameListColumns& shown = m_model->Columns();
  for (int i = 0; i < shown.Count(); ++i) {
    const int logical = horizontalHeader()->logicalIndex(i);
    // The last column is stretched to fill; it keeps its own width.
    const bool stretched = logical == shown.Count() - 1;
    columns.AddPair(shown.Id(logical), stretched ? shown.Width(logical) : horizontalHeader()->sectionSize(logical));
  }
  return columns;
}

void CGameListCtrl::FitColumnsToContents() {
  const QFontMetrics metrics(font());
  const QFontMetrics headerMetrics(horizontalHeader()->font());
  const int cap = kMaxFittedCharacters * metrics.averageCharWidth();
  const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + metrics.averageCharWidth();
  // The header's title, with room for the sort arrow.
  const int arrow = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this) +
                    2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  const int rows = qMin(m_model->rowCount(), kRowsMeasured);
  for (int section = 0; section < m_model->columnCount(); ++section) {
    int width = headerMetrics.horizontalAdvance(m_model->headerData(section, Qt::Horizontal).toString()) + arrow;
    for (int row = 0; row < rows; ++row) {
      width = qMax(width, metrics.horizontalAdvance(m_model->CellText(row, section)) + margin);
    }
    horizontalHeader()->resizeSection(section, qMin(width, cap));
  }
}

int CGameListCtrl::FirstVisibleRow() const {
  const int row = rowAt(0);
  return row < 0 ? 0 : row;
}

void CGameListCtrl::ClickRow(int row, bool control) {
  CGameList& list = m_model->List();
  const int position = m_model->DisplayRow(row);
  if (position < 0) return;
  const int selected = list.Click(position, control);
  m_model->SelectionChanged();
  CNotifySelectionMessage::Post(m_notify, selected);
}

void CGameListCtrl::SortBySection(int section) {
  const int id = section >= 0 && section < m_model->Columns().Count() ? m_model->ColumnId(section) : -1;
  const int direction = id >= 0 && id < kColumnIdCount ? m_model->Direction(id) : 1;
  if (!m_model->SortByColumn(section)) {
    // The header would otherwise move its arrow to a column that was not sorted.
    horizontalHeader()->setSortIndicator(m_sortedSection, m_sortOrder);
    return;
  }
  m_sortedSection = section;
  m_sortOrder = direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
  horizontalHeader()->setSortIndicator(m_sortedSection, m_sortOrder);
  scrollToTop();
  CNotifySelectionMessage::Post(m_notify, -1);
}

void CGameListCtrl::mousePressEvent(QMouseEvent* event) {
  setFocus();
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  setCurrentIndex(index);
  ClickRow(index.row(), (event->modifiers() & Qt::ControlModifier) != 0);
}

void CGameListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  // The second press of a double click has usually acted as a click
  // already; where it has not, the double click does.
  CGameList& list = m_model->List();
  if (!list.Entry(list.DisplayEntry(m_model->DisplayRow(index.row()))).Selected()) {
    setCurrentIndex(index);
    ClickRow(index.row(), (event->modifiers() & Qt::ControlModifier) != 0);
  }
  PostNamedMessage(m_notify, kMsgNotifyDblClick);
}

void CGameListCtrl::mouseMoveEvent(QMouseEvent* event) {
  // Dragging does not select: the list's marks change by clicks only.
  event->accept();
}

void CGameListCtrl::keyPressEvent(QKeyEvent* event) {
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  QScrollBar* horizontal = horizontalScrollBar();
  switch (event->key()) {
    case Qt::Key_Space:
      ClickRow(currentIndex().isValid() ? currentIndex().row() : FirstVisibleRow(), control);
      return;
    case Qt::Key_Home:
      if (control) {
        scrollToTop();
        setCurrentIndex(m_model->index(0, 0));
      } else {
        horizontal->setValue(horizontal->value() - horizontal->pageStep());
      }
      return;
    case Qt::Key_End:
      if (control) {
        scrollToBottom();
        setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
      } else {
        horizontal->setValue(horizontal->value() + horizontal->pageStep());
      }
      return;
    case Qt::Key_Left:
      horizontal->setValue(horizontal->value() - (control ? horizontal->pageStep() : horizontal->singleStep()));
      return;
    case Qt::Key_Right:
      horizontal->setValue(horizontal->value() + (control ? horizontal->pageStep() : horizontal->singleStep()));
      return;
    default:
      break;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace tarvolen
