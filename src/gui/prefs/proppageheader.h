#pragma once

#include "prefs/proppage.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;

namespace tarvolen {

class CDataSimulationList;
class CSettings;

// "Heading": the lines printed above the score sheet, one template per
// line, checked and previewed against a sample game.
class CPropPageHeader : public CPropPage {
  Q_OBJECT

 public:
  CPropPageHeader(CSettings& settings, QWidget* parent = nullptr);

  QString Title() const override { return QStringLiteral("Heading"); }
  bool Validate() override;

  QPlainTextEdit* WorkArea() const { return m_workArea; }
  QListWidget* PreviewList() const { return m_preview; }
  CDataSimulationList* Simulation() const { return m_simulation; }
  QCheckBox* SuppressBox() const { return m_suppress; }

  void OnPreview();
  void OnDefaults();

 protected:
  void Store() override;

 private:
  std::string WorkText() const;

  CSettings& m_settings;
  QPlainTextEdit* m_workArea;
  QListWidget* m_preview;
  CDataSimulationList* m_simulation;
  QCheckBox* m_suppress;
};

}  // namespace tarvolen
