#pragma once

#include <QDialog>

#include "annotate/gameannotator.h"
#include "engine/enginelist.h"

class QComboBox;
class QDoubleSpinBox;

namespace tarvolen {

class CSettings;

// Annotate Game...: the engine, the time per move and the losses that earn
// "?" and "??". The last values are kept in [Analysis].
class CAnnotateDialog : public QDialog {
  Q_OBJECT

 public:
  CAnnotateDialog(const CEngineList& engines, CSettings& settings, QWidget* parent = nullptr);

  const CEngineSettings& Engine() const;
  CAnnotationRules Rules() const;

  QComboBox* EngineBox() const { return m_engine; }
  QDoubleSpinBox* TimeBox() const { return m_time; }
  QDoubleSpinBox* MistakeBox() const { return m_mistake; }
  QDoubleSpinBox* BlunderBox() const { return m_blunder; }

  void accept() override;

 private:
  const CEngineList& m_engines;
  CSettings& m_settings;
  QComboBox* m_engine = nullptr;
  QDoubleSpinBox* m_time = nullptr;
  QDoubleSpinBox* m_mistake = nullptr;
  QDoubleSpinBox* m_blunder = nullptr;
};

}  // namespace tarvolen
