#pragma once

#include <QString>

#include <array>

#include "app/boardstyle.h"
#include "app/preferences.h"
#include "prefs/proppage.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

namespace tarvolen {

class CSettings;

// "On Open": how game windows open and behave, the default piece set and
// board size of new game windows, the length of the recent-file list, and
// whether the changed switches reach the open game windows.
class CPropPageOnOpen : public CPropPage {
  Q_OBJECT

 public:
  static constexpr int kItemCount = 12;
  // Items that exclude each other.
  static constexpr int kSolitaireItem = 3;
  static constexpr int kLastMoveItem = 6;

  CPropPageOnOpen(CSettings& settings, const CPreferences& preferences, QWidget* parent = nullptr);

  QString Title() const override { return QStringLiteral("On Open"); }
  bool Validate() override;

  QListWidget* Elements() const { return m_elements; }
  QLineEdit* RecentFiles() const { return m_recentFiles; }
  QRadioButton* PieceSetButton(int pieceSet) const;
  // The button of a size index (0, 2 to 6); null for index 1.
  QRadioButton* SizeButton(int sizeIndex) const;
  QCheckBox* ApplyNowBox() const { return m_applyNow; }
  bool ApplyToCurrentGames() const;
  const CBoardStyle& Style() const { return m_style; }
  const CPreferences& Preferences() const { return m_preferences; }

 protected:
  void Store() override;

 private:
  void OnItemChanged(QListWidgetItem* item);
  void OnPieceSet(int pieceSet);
  void OnSize(int sizeIndex);
  void ShowSize();
  bool ItemChecked(int item) const;
  void SetItemChecked(int item, bool checked);
  bool& Switch(int item);

  CSettings& m_settings;
  CPreferences m_preferences;
  CBoardStyle m_style;
  QListWidget* m_elements;
  QLineEdit* m_recentFiles;
  QButtonGroup* m_pieceSets;
  QButtonGroup* m_sizes;
  QCheckBox* m_applyNow;
  bool m_updating = false;
};

}  // namespace tarvolen
