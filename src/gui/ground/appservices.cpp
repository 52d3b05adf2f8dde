/*
 * Fills the objects shared by the windows from the settings file, once at construction and in part
 * again on ReloadPreferences. The preferences also depend on the screen's width.
 */
#include "ground/appservices.h"

#include <QGuiApplication>
#include <QScreen>

#include "ground/displayfont.h"
#include "settings/gamelistcolumnsstore.h"
#include "settings/notationstore.h"

namespace tarvolen {

namespace {

int ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the preferences' default width stands in.
  return screen ? screen->geometry().width() : CPreferences::kDefaultScreenWidth;
}

}  // namespace

CAppServices::CAppServices() {
  m_preferences.Load(m_settings, ScreenWidth());
  CreateFonts();
  CGameListColumnsStore::Load(m_settings, m_columns);
  CNotationStore::Load(m_settings, m_notation);
  m_animation.Load(m_settings);
  m_animationOn = m_settings.GetBool("Replay", "Animation", true);
  m_replayDelay = m_settings.GetInt("Replay", "Delay", 1);
  m_queryExtension = QString::fromStdString(m_settings.QueryExtension());
}

// The list columns, animation, replay delay and query extension keep their values from the start.
void CAppServices::ReloadPreferences() {
  m_preferences.Load(m_settings, ScreenWidth());
  CreateFonts();
  CNotationStore::Load(m_settings, m_notation);
}

void CAppServices::SetAnimationOn(bool on) {
  m_animationOn = on;
  m_settings.WriteBool("Replay", "Animation", on);
}

void CAppServices::CreateFonts() {
  // Reads the stored fonts, so one given through SetFont is replaced on a reload.
  for (int role = 0; role < kFontRoleCount; ++role) m_fonts[static_cast<size_t>(role)] = DisplayFont(m_settings.ReadFont(role));
}

}  // namespace tarvolen
