/*
 * Declares the caption page, which gives out its widgets through accessors and keeps its settings
 * by reference.
 */
#pragma once

#include "prefs/proppage.h"

class QCheckBox;
class QLineEdit;

namespace tarvolen {

class CDataSimulationList;
class CSettings;

// "Caption": the window caption template of library games, checked and
// previewed against a sample game.
class CPropPageCaption : public CPropPage {
  Q_OBJECT

 public:
  CPropPageCaption(CSettings& settings, QWidget* parent = nullptr);

  QString Title() const override { return QStringLiteral("Caption"); }
  bool Validate() override;

  QLineEdit* WorkArea() const { return m_workArea; }
  QLineEdit* PreviewLine() const { return m_preview; }
  CDataSimulationList* Simulation() const { return m_simulation; }
  QCheckBox* SuppressBox() const { return m_suppress; }

  // Shows the expanded template, or Validate's message when the template is refused.
  void OnPreview();
  void OnDefaults();

 protected:
  void Store() override;

 private:
  // Used again by Store, so the settings must outlive the page.
  CSettings& m_settings;
  QLineEdit* m_workArea;
  QLineEdit* m_preview;
  CDataSimulationList* m_simulation;
  QCheckBox* m_suppress;
};

}  // namespace tarvolen
