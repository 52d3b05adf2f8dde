#pragma once

#include <QListWidget>

#include <string>
#include <vector>

#include "score/templatepreview.h"

namespace tarvolen {

// The "Data Simulation" list of the template pages: every tag a template
// names, each with a box that fills the preview game's tag with a sample
// value (checked) or leaves it empty.
class CDataSimulationList : public QListWidget {
  Q_OBJECT

 public:
  using QListWidget::QListWidget;

  // Lists the template's tags again, all checked.
  void Rebuild(const std::string& templateText);
  std::vector<CTemplatePreview::SimulatedTag> Tags() const;
};

}  // namespace tarvolen
