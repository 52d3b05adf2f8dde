#pragma once

#include <QDialog>
#include <QString>

#include "engine/enginelist.h"
#include "settings/settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tarvolen {

// Edits the engine list: add and delete engines, choose the default one,
// and set each engine's program, parameters, protocol, commands and options.
// OK saves the list to the settings file.
class CEnginesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CEnginesDialog(CSettings& settings, QWidget* parent = nullptr);

  // The steps behind the buttons, also used by tests.
  bool AddEngine(const QString& name);
  void DeleteSelected();
  // Sets the program of the current engine and asks it for its protocol.
  void SetEngineFile(const QString& path);
  void Store();

  const CEngineList& List() const { return m_engines; }
  QListWidget* EngineListBox() const { return m_list; }
  QCheckBox* DefaultBox() const { return m_default; }
  QLabel* DefaultNameLabel() const { return m_defaultName; }
  QLineEdit* FileEdit() const { return m_file; }
  QLineEdit* ParametersEdit() const { return m_parameters; }
  QPlainTextEdit* CommandsEdit() const { return m_commands; }
  QComboBox* ProtocolBox() const { return m_protocol; }
  QCheckBox* ChangeDirBox() const { return m_changeDir; }
  QCheckBox* FormatOutputBox() const { return m_formatOutput; }
  QSpinBox* LinesBox() const { return m_lines; }
  QPushButton* OptionsButton() const { return m_optionsButton; }
  QCheckBox* WhiteScoresBox() const { return m_whiteScores; }

  // Asks the current engine for its options and edits them in the options
  // dialog; false when it declared none (said in a message) or the dialog
  // was cancelled.
  bool EditOptions();

  void accept() override;

 private:
  void OnNew();
  void OnBrowse();
  void OnSelectionChanged(int row);
  void OnDefaultClicked(bool checked);
  void OnDoubleClicked(QListWidgetItem* item);
  void ShowEngine(int row);
  void StoreFields();
  void RefreshDefaultName();
  void UpdateEnabling();
  void MarkChanged() { m_changed = true; }

  CSettings& m_settings;
  CEngineList m_engines;
  bool m_changed = false;
  bool m_showing = false;
  int m_shownRow = -1;

  QListWidget* m_list = nullptr;
  QPushButton* m_new = nullptr;
  QPushButton* m_delete = nullptr;
  QCheckBox* m_default = nullptr;
  QLabel* m_defaultName = nullptr;
  QLabel* m_engineName = nullptr;
  QLineEdit* m_file = nullptr;
  QPushButton* m_browse = nullptr;
  QLineEdit* m_parameters = nullptr;
  QComboBox* m_protocol = nullptr;
  QPlainTextEdit* m_commands = nullptr;
  QCheckBox* m_changeDir = nullptr;
  QCheckBox* m_formatOutput = nullptr;
  QSpinBox* m_lines = nullptr;
  QPushButton* m_optionsButton = nullptr;
  QCheckBox* m_whiteScores = nullptr;
};

}  // namespace tarvolen
