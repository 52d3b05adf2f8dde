#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "score/textmeasurer.h"
#include "settings/fontsettings.h"

class QPaintDevice;

namespace tarvolen {

class CSettings;

// Measures score sheet text with the real fonts of the display roles, on
// the screen or on a given paint device (a printer). It also hands out the
// fonts and colours it measured with, so that whoever paints the layout
// draws with exactly what was measured.
class CQtTextMeasurer : public CTextMeasurer {
 public:
  using FontTable = std::array<CFontSettings, kFontRoleCount>;

  // The fonts stored in the settings.
  explicit CQtTextMeasurer(const CSettings& settings, QPaintDevice* device = nullptr);
  // Fonts given directly (a preferences page previewing unsaved choices).
  explicit CQtTextMeasurer(const FontTable& fonts, QPaintDevice* device = nullptr);

  static FontTable ReadFonts(const CSettings& settings);

  const QFont& Font(ScoreFont font) const;
  const QFontMetrics& Metrics(ScoreFont font) const;
  QColor Colour(ScoreFont font) const;
  // The label font of the board's coordinates, with its colour.
  const QFont& LabelFont() const { return m_labelFont; }
  QColor LabelColour() const { return m_labelColour; }

  bool HasFont(ScoreFont font) const override;
  int LineHeight(ScoreFont font) const override;
  int Ascent(ScoreFont font) const override;
  int AverageCharWidth(ScoreFont font) const override;
  int TextWidth(ScoreFont font, std::string_view text) const override;
  uint32_t TextColour(ScoreFont font) const override;

 private:
  struct Role {
    QFont font;
    std::optional<QFontMetrics> metrics;
    QColor colour;
    uint32_t storedColour = 0;
    bool present = false;
    // Move texts and words repeat all over a game: each is measured once.
    mutable std::unordered_map<std::string, int> widths;
  };

  void Build(const FontTable& fonts, QPaintDevice* device);
  const Role& RoleOf(ScoreFont font) const;

  std::array<Role, kFontRoleCount> m_roles;
  QFont m_labelFont;
  QColor m_labelColour;
};

}  // namespace tarvolen
