/*
 * Lets the user arrange the game list's columns in two lists: rows move between used and
 * available, change places and get new pixel widths. The rows themselves are the working copy,
 * holding title and width as text and the column id as user data, so no second model has to be
 * kept in step. An edit acts on the selected row and then refreshes the buttons and the total it
 * affects. The caller's columns and the settings stay untouched until accept() reads the rows back
 * from top to bottom; cancelling just drops them.
 */
#include "library/gamelistprefsdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ground/messagebox.h"
#include "library/gamelistcolumns.h"
#include "settings/gamelistcolumnsstore.h"
#include "settings/settings.h"

namespace tarvolen {

namespace {

QTreeWidget* MakeList(QWidget* parent, const QString& name) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setColumnCount(2);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The last section is the width column. Its stretching has to be off, or it would share the
  // spare room that belongs to the titles in column 0.
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  return list;
}

}  // namespace

CGameListPrefsDlg::CGameListPrefsDlg(CGameListColumns& columns, CSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_columns(columns),
      m_settings(settings),
      m_inUse(MakeList(this, QStringLiteral("TagsInUse"))),
      m_available(MakeList(this, QStringLiteral("TagsAvailable"))),
      m_discard(new QPushButton(QStringLiteral("&Discard >"), this)),
      m_use(new QPushButton(QStringLiteral("< &Use"), this)),
      m_moveUp(new QPushButton(QStringLiteral("^ &Move Up"), this)),
      m_set(new QPushButton(QStringLiteral("&Set"), this)),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_width(new QLineEdit(this)),
      m_total(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Game List Preferences"));
  auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  m_discard->setObjectName(QStringLiteral("Discard"));
  m_use->setObjectName(QStringLiteral("Use"));
  m_moveUp->setObjectName(QStringLiteral("MoveUp"));
  m_set->setObjectName(QStringLiteral("Set"));
  m_ok->setObjectName(QStringLiteral("OK"));
  reset->setObjectName(QStringLiteral("Reset"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  // Keeps letters out while typing, but an empty box or a number below kMinimumWidth, such as 5,
  // can still stand here, so SetWidth() checks the value again.
  m_width->setValidator(new QIntValidator(1, 9999, this));
  m_width->setMaximumWidth(70);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Tags in Use"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Tags Available"), this), 0, 2);
  grid->addWidget(m_inUse, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addWidget(m_discard);
  middle->addWidget(m_use);
  middle->addWidget(m_moveUp);
  middle->addSpacing(12);
  middle->addWidget(new QLabel(QStringLiteral("Width"), this));
  middle->addWidget(m_width);
  middle->addWidget(m_set);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(m_available, 1, 2);
  auto* totalRow = new QHBoxLayout;
  totalRow->addWidget(new QLabel(QStringLiteral("Total width:"), this));
  totalRow->addWidget(m_total, 1);
  grid->addLayout(totalRow, 2, 0);
  auto* note = new QLabel(QStringLiteral("Game List width is 520.  Tags appearing after a cumlative width of 520 are "
                                         "viewed by scrolling."),
                          this);
  note->setWordWrap(true);
  grid->addWidget(note, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_ok);
  buttons->addWidget(reset);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 3);

  // The order of the rows is the order of the columns; accept() relies on this when it reads them
  // back.
  for (int i = 0; i < m_columns.Count(); ++i) m_inUse->addTopLevelItem(MakeItem(m_columns.Id(i), m_columns.Width(i)));
  // Every id below kColumnIdCount that is not in use goes to the other list with its default
  // width. With ids 0 and 2 in use, id 1 is the first to land there.
  for (int id = 0; id < kColumnIdCount; ++id) {
    bool used = false;
    for (int i = 0; i < m_columns.Count(); ++i) used = used || m_columns.Id(i) == id;
    if (!used) m_available->addTopLevelItem(MakeItem(id, CGameListColumns::DefaultWidth(id)));
  }
  SortAvailable();
  // Nothing is selected yet and the signals are connected further down, so the starting state of
  // the buttons is set by hand.
  m_use->setEnabled(false);
  m_discard->setEnabled(false);
  m_moveUp->setEnabled(false);
  m_set->setEnabled(false);
  m_width->setEnabled(false);
  // Three is also the number of columns that Keeps() holds in the list.
  m_ok->setEnabled(m_inUse->topLevelItemCount() >= 3);
  m_ok->setDefault(true);
  UpdateTotal();

  connect(m_inUse, &QTreeWidget::itemSelectionChanged, this, &CGameListPrefsDlg::InUseSelectionChanged);
  connect(m_available, &QTreeWidget::itemSelectionChanged, this,
          [this] { m_use->setEnabled(!m_available->selectedItems().isEmpty()); });
  connect(m_use, &QPushButton::clicked, this, &CGameListPrefsDlg::Use);
  // The slot ignores the clicked item the signal carries and works on the selection, so button and
  // double click share one path.
  connect(m_available, &QTreeWidget::itemDoubleClicked, this, &CGameListPrefsDlg::Use);
  connect(m_discard, &QPushButton::clicked, this, &CGameListPrefsDlg::Discard);
  connect(m_inUse, &QTreeWidget::itemDoubleClicked, this, &CGameListPrefsDlg::Discard);
  connect(m_moveUp, &QPushButton::clicked, this, &CGameListPrefsDlg::MoveUp);
  connect(m_set, &QPushButton::clicked, this, &CGameListPrefsDlg::SetWidth);
  connect(reset, &QPushButton::clicked, this, &CGameListPrefsDlg::Reset);
  connect(m_ok, &QPushButton::clicked, this, &CGameListPrefsDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CGameListPrefsDlg::reject);
}

// Builds a row for either list. It has no parent yet: the caller owns it until a list takes it.
// The id travels in the user data because the title is just for display.
QTreeWidgetItem* CGameListPrefsDlg::MakeItem(int id, int width) {
  auto* item = new QTreeWidgetItem({QString::fromStdString(CGameListColumns::Title(id)), QString::number(width)});
  item->setData(0, Qt::UserRole, id);
  item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

int CGameListPrefsDlg::IdOf(const QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toInt(); }
// The text of the second column is the one place a row's width is kept, so it must stay a plain
// number; text that does not parse would count as 0.
int CGameListPrefsDlg::WidthOf(const QTreeWidgetItem* item) { return item->text(1).toInt(); }

// White, Black and Result may be moved and resized but not discarded.
bool CGameListPrefsDlg::Keeps(int id) { return id == kColumnWhite || id == kColumnBlack || id == kColumnResult; }

QString CGameListPrefsDlg::TotalText() const { return m_total->text(); }

// Finds a button by the object name given in the constructor; an unknown name gives null.
QPushButton* CGameListPrefsDlg::Button(const QString& objectName) const { return findChild<QPushButton*>(objectName); }

// Sorts by title. The list in use must not be sorted this way, since its order is the user's
// choice.
void CGameListPrefsDlg::SortAvailable() { m_available->sortItems(0, Qt::AscendingOrder); }

void CGameListPrefsDlg::InUseSelectionChanged() {
  const auto selected = m_inUse->selectedItems();
  if (selected.isEmpty()) {
    m_discard->setEnabled(false);
    m_moveUp->setEnabled(false);
    // A valid filler for the disabled box; it is not written to a row, because SetWidth() returns
    // early without a selection.
    m_width->setText(QStringLiteral("1"));
    m_width->setEnabled(false);
    m_set->setEnabled(false);
    return;
  }
  const QTreeWidgetItem* item = selected.front();
  m_discard->setEnabled(!Keeps(IdOf(item)));
  m_moveUp->setEnabled(true);
  m_width->setText(item->text(1));
  m_width->setEnabled(true);
  m_set->setEnabled(true);
}

// Moves the selected row to the end of the list in use, with the width it already carries.
void CGameListPrefsDlg::Use() {
  const auto selected = m_available->selectedItems();
  if (selected.isEmpty()) return;
  const int row = m_available->indexOfTopLevelItem(selected.front());
  QTreeWidgetItem* item = m_available->takeTopLevelItem(row);
  m_inUse->addTopLevelItem(item);
  m_available->clearSelection();
  // The row that slid into the gap is selected, so repeated clicks work down the list. Taking row
  // 4 of 5 rows (0 to 4) leaves 4, and qMin(4, 3) picks the new last one. An emptied list gives
  // index -1, for which topLevelItem() returns null.
  if (QTreeWidgetItem* next = m_available->topLevelItem(qMin(row, m_available->topLevelItemCount() - 1))) {
    next->setSelected(true);
    m_available->setCurrentItem(next);
  }
  m_use->setEnabled(!m_available->selectedItems().isEmpty());
  m_ok->setEnabled(true);
  UpdateTotal();
}

void CGameListPrefsDlg::Discard() {
  const auto selected = m_inUse->selectedItems();
  // Keeps() is tested here as well as in the button state, because a double click arrives even
  // while Discard is disabled.
  if (selected.isEmpty() || Keeps(IdOf(selected.front()))) return;
  // The row number has to be read before the item is taken, as it has no place in the list
  // afterwards.
  const int row = m_inUse->indexOfTopLevelItem(selected.front());
  QTreeWidgetItem* item = m_inUse->takeTopLevelItem(row);
  m_available->addTopLevelItem(item);
  SortAvailable();
  m_inUse->clearSelection();
  if (QTreeWidgetItem* next = m_inUse->topLevelItem(qMin(row, m_inUse->topLevelItemCount() - 1))) {
    next->setSelected(true);
    m_inUse->setCurrentItem(next);
  }
  InUseSelectionChanged();
  UpdateOk();
  UpdateTotal();
}

void CGameListPrefsDlg::MoveUp() {
  const auto selected = m_inUse->selectedItems();
  if (selected.isEmpty()) return;
  const int row = m_inUse->indexOfTopLevelItem(selected.front());
  // The item is out of the list before the target is worked out, so the count is already one less.
  // With 5 rows, row 0 goes in at 4, the new end, and row 3 goes in at 2.
  QTreeWidgetItem* item = m_inUse->takeTopLevelItem(row);
  // The first line goes round to the end.
  const int target = row == 0 ? m_inUse->topLevelItemCount() : row - 1;
  m_inUse->insertTopLevelItem(target, item);
  m_inUse->clearSelection();
  // Taking the item out lost its selection; selecting it again lets the user press Move Up
  // repeatedly on the same column.
  item->setSelected(true);
  m_inUse->setCurrentItem(item);
  InUseSelectionChanged();
}

void CGameListPrefsDlg::SetWidth() {
  const auto selected = m_inUse->selectedItems();
  if (selected.isEmpty()) return;
  bool number = false;
  const int width = m_width->text().trimmed().toInt(&number);
  // With a minimum of 20, an entry of 19 is refused and the box shows the row's old width again,
  // while 20 is accepted. The row is not touched on refusal.
  if (!number || width < kMinimumWidth) {
    CMessageBox::Information(this, QStringLiteral("A column must be at least %1 pixels wide.").arg(kMinimumWidth));
    m_width->setText(QString::number(WidthOf(selected.front())));
    m_width->setFocus();
    return;
  }
  selected.front()->setText(1, QString::number(width));
  UpdateTotal();
}

void CGameListPrefsDlg::Reset() {
  m_inUse->clear();
  m_available->clear();
  // The defaults go into a local object and from there into the rows, so Cancel after Reset still
  // leaves the stored configuration as it was.
  CGameListColumns defaults;
  defaults.SetDefaults();
  for (int i = 0; i < defaults.Count(); ++i) m_inUse->addTopLevelItem(MakeItem(defaults.Id(i), defaults.Width(i)));
  m_ok->setEnabled(true);
  m_use->setEnabled(false);
  m_discard->setEnabled(false);
  m_moveUp->setEnabled(false);
  UpdateTotal();
}

// Switches OK off for an empty list but does not switch it on again; Use() and Reset() do that.
void CGameListPrefsDlg::UpdateOk() {
  if (m_inUse->topLevelItemCount() == 0) m_ok->setEnabled(false);
}

// Adds up the rows in use: widths of 120, 80 and 50 show as 250. Needed after any change of width
// or membership, but not after MoveUp(), which leaves the sum alone.
void CGameListPrefsDlg::UpdateTotal() {
  int total = 0;
  for (int i = 0; i < m_inUse->topLevelItemCount(); ++i) total += WidthOf(m_inUse->topLevelItem(i));
  m_total->setText(QStringLiteral("  %1").arg(total));
}

void CGameListPrefsDlg::accept() {
  CGameListColumns columns;
  columns.Clear();
  // Rows past kMaxColumns are left out of the result.
  for (int i = 0; i < m_inUse->topLevelItemCount() && i < CGameListColumns::kMaxColumns; ++i) {
    const QTreeWidgetItem* item = m_inUse->topLevelItem(i);
    columns.AddPair(IdOf(item), WidthOf(item));
  }
  // The caller's object is replaced before saving, so the settings receive exactly what the caller
  // now holds.
  m_columns = columns;
  CGameListColumnsStore::Save(m_settings, m_columns);
  QDialog::accept();
}

}  // namespace tarvolen
