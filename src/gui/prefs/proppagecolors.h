#pragma once

#include <QBrush>

#include <array>

#include "app/preferences.h"
#include "prefs/proppage.h"
#include "settings/fontsettings.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace tarvolen {

class CColorPreview;
class CSettings;

// "Color / Font": the display colours, the monochrome board, the drag hand,
// the eight display fonts other than the diagram font, the synchronised
// score-sheet font colours and the underlined current move, with a live
// preview.
class CPropPageColors : public CPropPage {
  Q_OBJECT

 public:
  static constexpr int kColorRows = 12;  // the score border row is not listed
  static constexpr int kFontRows = 8;
  // Rows of the lists used by the rules below.
  static constexpr int kLightSquareRow = 5;
  static constexpr int kDarkSquareRow = 6;
  static constexpr int kCommentFontRow = 1;
  static constexpr int kMoveFontRow = 4;
  static constexpr int kAnalysisFontRow = 6;

  CPropPageColors(CSettings& settings, const CPreferences& preferences, QWidget* parent = nullptr);

  QString Title() const override { return QStringLiteral("Color / Font"); }

  QListWidget* ColorList() const { return m_colorList; }
  QListWidget* FontList() const { return m_fontList; }
  QCheckBox* MonochromeBox() const { return m_monochrome; }
  QCheckBox* SynchronizeBox() const { return m_synchronize; }
  QCheckBox* UnderlineBox() const { return m_underline; }
  QRadioButton* HandButton(int hand) const { return hand == 0 ? m_whiteHand : m_blackHand; }
  QLabel* FontSample() const { return m_fontSample; }
  QLabel* FontStyles() const { return m_fontStyles; }
  CColorPreview* Preview() const { return m_preview; }

  // What the page holds now.
  int Color(int row) const;
  const CFontSettings& Font(int row) const { return m_fonts[static_cast<std::size_t>(row)]; }
  // The display role of a font row.
  static int FontRole(int row);
  // What the swatch of the selected colour shows: the hatch for dark
  // squares and white for light squares on a monochrome board.
  QBrush ColorSwatch() const;

  // The colour chooser's and the font chooser's answers for the selected
  // row (the buttons ask for them).
  void SetChosenColor(int color);
  void SetChosenFont(const CFontSettings& font);
  void SetChosenFontColor(int color);
  void OnDefaults();

 protected:
  void Store() override;

 private:
  void ChooseColor();
  void ChooseFont();
  void ChooseFontColor();
  void ShowColor();
  void ShowFont();
  void Changed();
  int& ColorField(int row);

  CSettings& m_settings;
  CPreferences m_preferences;
  std::array<CFontSettings, kFontRows> m_fonts;
  QListWidget* m_colorList;
  QListWidget* m_fontList;
  QLabel* m_colorSwatch;
  QLabel* m_fontSwatch;
  QLabel* m_fontFace;
  QLabel* m_fontSize;
  QLabel* m_fontStyles;
  QLabel* m_fontSample;
  QCheckBox* m_monochrome;
  QCheckBox* m_synchronize;
  QCheckBox* m_underline;
  QRadioButton* m_whiteHand;
  QRadioButton* m_blackHand;
  CColorPreview* m_preview;
};

}  // namespace tarvolen
