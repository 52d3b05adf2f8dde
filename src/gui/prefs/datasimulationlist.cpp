/*
 * Turns the tag names of a template into checkable rows and reads the rows back as pairs of name
 * and check state.
 */
#include "prefs/datasimulationlist.h"

namespace tarvolen {

void CDataSimulationList::Rebuild(const std::string& templateText) {
  // Keeps clear(), the inserts and the check states from sending signals about a half-built list.
  const QSignalBlocker blocker(this);
  clear();
  for (const std::string& name : CTemplatePreview::TagNames(templateText)) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), this);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
  }
}

std::vector<CTemplatePreview::SimulatedTag> CDataSimulationList::Tags() const {
  std::vector<CTemplatePreview::SimulatedTag> tags;
  for (int i = 0; i < count(); ++i) {
    tags.push_back({item(i)->text().toStdString(), item(i)->checkState() == Qt::Checked});
  }
  return tags;
}

}  // namespace tarvolen
