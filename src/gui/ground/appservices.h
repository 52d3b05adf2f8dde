#pragma once

#include <QFont>
#include <QString>

#include <array>

#include "app/preferences.h"
#include "chess/notation.h"
#include "library/gamelistcolumns.h"
#include "pgn/ecotable.h"
#include "pgn/nagtable.h"
#include "pgn/ratingsources.h"
#include "settings/animationsettings.h"
#include "settings/fontsettings.h"
#include "settings/settings.h"

namespace tarvolen {

// The objects the windows share: the settings file, the preferences and
// fonts, the reference tables, the notation letters, the list columns and
// the replay settings. The application is one and hands itself to the
// windows it makes; a test that makes a window without the application
// makes one of these. The constructor reads the settings file.
class CAppServices {
 public:
  CAppServices();
  virtual ~CAppServices() = default;
  CAppServices(const CAppServices&) = delete;
  CAppServices& operator=(const CAppServices&) = delete;

  CSettings& Settings() { return m_settings; }
  CPreferences& Preferences() { return m_preferences; }
  // Reloads the preferences, fonts and notation after the Properties
  // sheet's OK.
  void ReloadPreferences();
  const QFont& Font(int role) const { return m_fonts[static_cast<size_t>(role)]; }
  void SetFont(int role, const QFont& font) { m_fonts[static_cast<size_t>(role)] = font; }
  CEcoTable& EcoTable() { return m_ecoTable; }
  CNagTable& NagTable() { return m_nagTable; }
  CRatingSources& RatingSources() { return m_ratingSources; }
  CNotation& Notation() { return m_notation; }
  CGameListColumns& Columns() { return m_columns; }
  // Step size and frame delay of the move animation per board size, shared
  // by every board and edited by the Adjust Animation dialog.
  CAnimationSettings& Animation() { return m_animation; }
  bool AnimationOn() const { return m_animationOn; }
  // Also remembered in the settings file for the next start.
  void SetAnimationOn(bool on);
  int ReplayDelay() const { return m_replayDelay; }
  QString QueryExtension() const { return m_queryExtension; }

 private:
  void CreateFonts();

  CSettings m_settings;
  CPreferences m_preferences;
  std::array<QFont, kFontRoleCount> m_fonts;
  CEcoTable m_ecoTable;
  CNagTable m_nagTable;
  CRatingSources m_ratingSources;
  CNotation m_notation;
  CGameListColumns m_columns;
  CAnimationSettings m_animation;
  bool m_animationOn = true;
  int m_replayDelay = 1;
  QString m_queryExtension = QStringLiteral("pxq");
};

}  // namespace tarvolen
