/*
 * Lists the configured engines and keeps the list's current engine in step with the selected row,
 * so ChosenName can be asked after the dialog is accepted. Rows and engine indices run in
 * parallel, which is why the entries must stay in loading order. The selection signal has to be
 * connected before the first row is selected, or the list would miss that choice.
 */
#include "engine/switchenginesdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "settings/engineliststore.h"
#include "settings/settings.h"

namespace tarvolen {

CSwitchEnginesDialog::CSwitchEnginesDialog(const QString& runningName, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Switch Engines"));
  CSettings settings;
  CEngineListStore::Load(settings, m_engines);
  m_list = new QListWidget(this);
  for (const CEngineSettings& engine : m_engines.Engines()) m_list->addItem(DisplayText(engine.m_name));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_engines.MakeCurrentIndex(row); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  if (const CEngineSettings* engine = m_engines.DefaultEngine()) SelectStartingWith(DisplayText(engine->m_name));
  // Comes second so that the running engine wins; if no row starts with its name, the default
  // engine's row stays selected.
  SelectStartingWith(runningName);
}

void CSwitchEnginesDialog::SelectStartingWith(const QString& name) {
  if (name.isEmpty()) return;
  for (int row = 0; row < m_list->count(); ++row) {
    if (m_list->item(row)->text().startsWith(name, Qt::CaseInsensitive)) {
      m_list->setCurrentRow(row);
      return;
    }
  }
}

QString CSwitchEnginesDialog::ChosenName() const {
  const int row = m_engines.CurrentIndex();
  return row >= 0 ? m_list->item(row)->text() : QString();
}

}  // namespace tarvolen
