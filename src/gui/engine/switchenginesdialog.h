#pragma once

#include <QDialog>
#include <QString>

#include "engine/enginelist.h"

class QListWidget;

namespace tarvolen {

// Picks another engine for a running analysis: the configured engines with
// the running one selected; OK gives the chosen engine's name.
class CSwitchEnginesDialog : public QDialog {
  Q_OBJECT

 public:
  CSwitchEnginesDialog(const QString& runningName, QWidget* parent = nullptr);

  QString ChosenName() const;
  QListWidget* List() const { return m_list; }

 private:
  void SelectStartingWith(const QString& name);

  CEngineList m_engines;
  QListWidget* m_list = nullptr;
};

}  // namespace tarvolen
