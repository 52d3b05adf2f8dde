#pragma once

#include <QDialog>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "engine/ucioption.h"

namespace tarvolen {

// The options a UCI engine declares, one control each with the engine's
// default and limits, filled with the values stored for it. Values() gives
// those that differ from the defaults: what is stored and sent.
class CEngineOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  CEngineOptionsDialog(const QString& engineName, std::vector<CUciOption> declared, const Values& stored,
                       QWidget* parent = nullptr);

  Values ChangedValues() const;
  // The control of an option (QSpinBox, QCheckBox, QComboBox, QLineEdit or,
  // for a button, a disabled QPushButton); null for an unknown name.
  QWidget* ControlOf(const QString& name) const;
  // Sets every control back to the engine's default.
  void RestoreDefaults();

 private:
  std::string ValueOf(std::size_t index) const;
  void SetValue(std::size_t index, const std::string& value);

  std::vector<CUciOption> m_declared;
  std::vector<QWidget*> m_controls;
};

}  // namespace tarvolen
