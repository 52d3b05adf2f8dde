/*
 * Lists the lines of the ECO table in sorted order and returns the one picked. The code is the
 * part of a line before its first TAB, both when SelectCode looks for a row and when SelectedCode
 * reads the choice.
 */
#include "dialogs/ecolistdlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "pgn/ecotable.h"

namespace tarvolen {

CEcoListDlg::CEcoListDlg(const CEcoTable& table, QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("ECO Codes and Descriptions"));
  m_list->setObjectName(QStringLiteral("1166"));
  for (const std::string& line : table.List()) m_list->addItem(DisplayText(line));
  m_list->sortItems();
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(box);
  resize(520, 420);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CEcoListDlg::accept);
  connect(box, &QDialogButtonBox::accepted, this, &CEcoListDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CEcoListDlg::reject);
}

void CEcoListDlg::SelectCode(const QString& code) {
  if (code.isEmpty()) return;
  for (int row = 0; row < m_list->count(); ++row) {
    // The whole code must match, with case: "C4" does not find a line that starts with "C42" and a
    // TAB. An unlisted code leaves the selection as it was.
    if (m_list->item(row)->text().section(QLatin1Char('\t'), 0, 0) == code) {
      m_list->setCurrentRow(row);
      m_list->scrollToItem(m_list->item(row));
      return;
    }
  }
}

QString CEcoListDlg::SelectedLine() const {
  const QListWidgetItem* item = m_list->currentItem();
  // A list can have a current item that is not selected, and that does not count as a choice.
  return item && item->isSelected() ? item->text() : QString();
}

QString CEcoListDlg::SelectedCode() const { return SelectedLine().section(QLatin1Char('\t'), 0, 0); }

}  // namespace tarvolen
