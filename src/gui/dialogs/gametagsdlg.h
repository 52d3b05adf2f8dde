#pragma once

#include <QDialog>

#include <map>
#include <vector>

#include "dialogs/kepttext.h"
#include "pgn/gameheader.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvolen {

class CEcoTable;
class CRatingSources;
class CSettings;

// "Game Tags": the tags of one game, on a copy of its header.
class CGameTagsDlg : public QDialog {
  Q_OBJECT

 public:
  // Result radio button ids: the index into the result texts.
  enum ResultButton { kUnfinished = 0, kWhiteWon = 1, kBlackWon = 2, kDrawn = 3 };

  // suppressQ: the heading's setting; "?" values show empty and the date
  // shows as the heading shows it.
  CGameTagsDlg(const CGameHeader& header, const CRatingSources& sources, const CEcoTable* ecoTable,
               CSettings* settings, bool suppressQ, QWidget* parent = nullptr);

  // After OK: the edited header.
  const CGameHeader& Header() const { return m_header; }

  QLineEdit* Field(EHeaderField field) const;
  QComboBox* RatingSource(bool black) const { return black ? m_blackSource : m_whiteSource; }
  QButtonGroup* ResultButtons() const { return m_results; }
  QListWidget* CustomList() const { return m_customList; }
  QLineEdit* TagValue() const { return m_tagValue; }
  QPushButton* SetButton() const { return m_set; }
  QPushButton* AddTagButton() const { return m_addTag; }
  QPushButton* RemoveTagButton() const { return m_removeTag; }
  QPushButton* EcoButton() const { return m_ecoButton; }

  void accept() override;

 private:
  QLineEdit* AddField(EHeaderField field, const char* controlNumber, bool suppressQ);
  QComboBox* NewSourceCombo(const CRatingSources& sources, const std::string& system, const char* name);
  void RefreshCustomList(int select);
  void OnCustomSelected();
  void OnSet();
  void OnAddTag();
  void OnRemoveTag();
  void OnEco();

  CGameHeader m_header;
  const CEcoTable* m_ecoTable;
  CSettings* m_settings;
  std::map<EHeaderField, QLineEdit*> m_fields;
  std::map<EHeaderField, CKeptText> m_kept;
  QComboBox* m_whiteSource;
  QComboBox* m_blackSource;
  QButtonGroup* m_results;
  QListWidget* m_customList;
  QLineEdit* m_tagValue;
  QPushButton* m_set;
  QPushButton* m_addTag;
  QPushButton* m_removeTag;
  QPushButton* m_ecoButton;
  std::vector<CTagPair> m_customTags;
  CKeptText m_keptTagValue;
};

}  // namespace tarvolen
