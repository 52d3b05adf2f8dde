#pragma once

#include <QWidget>

#include <array>

#include "app/preferences.h"
#include "settings/fontsettings.h"

namespace tarvolen {

// The Color / Font page's sample: a board after 1. e4 e5 2. Nf3 Nc6 3. Bb5
// in the chosen colours, with the hand, an arrow and a legal-move square,
// and a sample score sheet in the chosen fonts.
class CColorPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kChildId = 32983;

  explicit CColorPreview(QWidget* parent = nullptr);

  // The page's copies; fonts by display role.
  void Show(const CPreferences& preferences, const std::array<CFontSettings, kFontRoleCount>& fonts,
            char bishopLetter, char knightLetter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBoard(QPainter& painter, const QRect& area) const;
  void PaintScore(QPainter& painter, const QRect& area) const;

  CPreferences m_preferences;
  std::array<CFontSettings, kFontRoleCount> m_fonts{};
  char m_bishop = 'B';
  char m_knight = 'N';
};

}  // namespace tarvolen
