#pragma once

#include <QString>

#include <array>
#include <string>
#include <vector>

#include "chess/notation.h"
#include "prefs/proppage.h"
#include "settings/fontsettings.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvolen {

class CSettings;

// "Notation / Diagram": the piece letters of move text, and the diagram
// font with the character that draws each square, piece and frame piece.
class CPropPageDiagrams : public CPropPage {
  Q_OBJECT

 public:
  // King, Queen, Rook, Bishop, Knight, Pawn.
  static constexpr int kLetterCount = 6;

  CPropPageDiagrams(CSettings& settings, QWidget* parent = nullptr);

  QString Title() const override { return QStringLiteral("Notation / Diagram"); }
  bool Validate() override;

  QLineEdit* LetterEdit(int index) const { return m_letters[static_cast<std::size_t>(index)]; }
  QListWidget* Mapping() const { return m_mapping; }
  QLineEdit* KeyEdit() const { return m_keyEdit; }
  QPushButton* SetButton() const { return m_set; }
  const std::vector<std::string>& Values() const { return m_values; }
  const CFontSettings& DiagramFont() const { return m_font; }

  void OnLetterDefaults();
  void OnMappingDefaults();
  // The font chooser's answer (the "..." button asks for it).
  void SetDiagramFont(const CFontSettings& font);
  void OnSet();

 protected:
  void Store() override;

 private:
  void ChooseFont();
  void ShowFont();
  void ShowValue(int index);
  void OnSelection();

  CSettings& m_settings;
  CNotation m_notation;
  CFontSettings m_font;
  std::vector<std::string> m_values;
  std::array<QLineEdit*, kLetterCount> m_letters{};
  QLabel* m_fontName;
  QListWidget* m_mapping;
  QLineEdit* m_keyEdit;
  QPushButton* m_set;
};

}  // namespace tarvolen
