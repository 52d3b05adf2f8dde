/*
 * Edits the list of custom tag names and, on OK, writes it to the settings. The list widget itself
 * is the working store: OnAdd and OnDelete change its rows, and Names reads them back both for
 * checking a new name and for saving. The rows selected at OK are kept apart, for a caller that
 * wants to use some of the names at once.
 */
#include "dialogs/customtagsdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "pgn/tagrules.h"
#include "settings/settings.h"

namespace tarvolen {

CCustomTagsDlg::CCustomTagsDlg(CSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_list(new QListWidget(this)),
      m_edit(new QLineEdit(this)),
      m_add(new QPushButton(QStringLiteral("&Add"), this)),
      m_delete(new QPushButton(QStringLiteral("&Delete"), this)) {
  setWindowTitle(QStringLiteral("Custom Tags"));
  m_list->setObjectName(QStringLiteral("1166"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Sorting is on before the names are loaded, so rows keep text order as names are added, and
  // Names returns them in that order.
  m_list->setSortingEnabled(true);
  m_edit->setObjectName(QStringLiteral("1001"));
  m_add->setObjectName(QStringLiteral("1250"));
  m_delete->setObjectName(QStringLiteral("1249"));
  for (const std::string& name : settings.ReadCustomTags()) m_list->addItem(QString::fromStdString(name));

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = box->button(QDialogButtonBox::Ok);
  m_ok->setText(QStringLiteral("&OK"));
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_list, 0, 0, 3, 1);
  layout->addWidget(new QLabel(QStringLiteral("Enter new tags here:"), this), 0, 1);
  layout->addWidget(m_edit, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_add);
  buttons->addWidget(m_delete);
  layout->addLayout(buttons, 2, 1);
  layout->addWidget(box, 3, 0, 1, 2);

  m_add->setEnabled(false);
  m_delete->setEnabled(false);
  // textEdited reports typing but not clear(), so OnAdd has to disable the button itself after
  // emptying the field.
  connect(m_edit, &QLineEdit::textEdited, this, [this] { m_add->setEnabled(!m_edit->text().isEmpty()); });
  connect(m_edit, &QLineEdit::returnPressed, this, [this] {
    if (m_add->isEnabled()) OnAdd();
  });
  connect(m_add, &QPushButton::clicked, this, &CCustomTagsDlg::OnAdd);
  connect(m_delete, &QPushButton::clicked, this, &CCustomTagsDlg::OnDelete);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &CCustomTagsDlg::UpdateButtons);
  connect(box, &QDialogButtonBox::accepted, this, &CCustomTagsDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CCustomTagsDlg::reject);
}

std::vector<std::string> CCustomTagsDlg::Names() const {
  std::vector<std::string> names;
  for (int row = 0; row < m_list->count(); ++row) names.push_back(m_list->item(row)->text().toStdString());
  return names;
}

void CCustomTagsDlg::OnAdd() {
  const std::string name = m_edit->text().trimmed().toStdString();
  // Zero accepts the name; any other result is the number of the text to show. The list's present
  // names are passed in for the check, and a refused entry stays in the field for correction.
  const int refusal = CTagRules::CheckNewCustomTag(name, Names());
  if (refusal != 0) {
    CMessageBox::Information(this, TableText(refusal));
    m_edit->setFocus();
    return;
  }
  m_list->addItem(QString::fromStdString(name));
  m_edit->clear();
  m_add->setEnabled(false);
  // The new name can be saved at once, without a further edit.
  m_ok->setEnabled(true);
  m_delete->setEnabled(true);
  m_edit->setFocus();
}

void CCustomTagsDlg::OnDelete() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  // OnAdd enables Delete whatever the selection is, so the count is tested again here; with no row
  // or several rows selected nothing is removed.
  if (selected.size() != 1) return;
  // Deleting an item also takes it out of its QListWidget.
  delete selected.front();
  UpdateButtons();
}

void CCustomTagsDlg::UpdateButtons() {
  m_delete->setEnabled(m_list->count() > 0 && m_list->selectedItems().size() == 1);
}

void CCustomTagsDlg::accept() {
  // The settings change here and not in OnAdd or OnDelete, so Cancel drops all additions and
  // deletions.
  m_settings.WriteCustomTags(Names());
  // Selected names are copied out now, so SelectedNames does not depend on the widget's later
  // state.
  m_selected.clear();
  for (int row = 0; row < m_list->count(); ++row) {
    if (m_list->item(row)->isSelected()) m_selected.push_back(m_list->item(row)->text().toStdString());
  }
  QDialog::accept();
}

}  // namespace tarvolen
