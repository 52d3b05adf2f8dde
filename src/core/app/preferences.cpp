/*
 * Keeps the user's preferences in plain fields and moves them to and from the settings. The
 * constructor fills in defaults, Load replaces them with stored values, and SaveOnOpen and
 * SaveColors each write a separate group, so a change touching both groups needs both calls. The
 * heading, caption and ScoreStyle values belong to neither group. Colors run through one table
 * that the constructor, Load and SaveColors share, and the heading lines are read only when first
 * asked for.
 */
#include "app/preferences.h"

#include "settings/settings.h"
#include "settings/templatedefaults.h"

namespace tarvolen {
namespace {

const char* const kColors = "COLORS";

// One color: its key in the COLORS section, the member that holds it and its default. The member
// pointer lets one loop reach every color, so a new row is set, loaded and saved without further
// code.
struct ColorKey {
  const char* key;
  int CPreferences::*field;
  int defaultColor;
};

// In the order the Color / Font page lists and stores them; the score
// border comes last because it is stored only when in use.
const ColorKey kColorKeys[] = {
    {"Background", &CPreferences::m_background, RgbColor(192, 192, 192)},
    {"BoardBorder", &CPreferences::m_boardBorder, RgbColor(255, 255, 255)},
    {"CurMove", &CPreferences::m_curMove, RgbColor(0, 0, 0)},
    {"HiLite", &CPreferences::m_hiLite, RgbColor(192, 192, 192)},
    {"LegalMove", &CPreferences::m_legalMove, RgbColor(128, 255, 255)},
    {"LiteSquare", &CPreferences::m_liteSquare, RgbColor(255, 255, 204)},
    {"DarkSquare", &CPreferences::m_darkSquare, RgbColor(102, 204, 0)},
    {"ScoreSheet", &CPreferences::m_scoreSheet, RgbColor(255, 255, 255)},
    {"ArrowPen", &CPreferences::m_arrowPen, RgbColor(0, 0, 0)},
    {"ArrowBrush", &CPreferences::m_arrowBrush, RgbColor(255, 255, 255)},
    {"Analysis", &CPreferences::m_analysis, RgbColor(192, 192, 192)},
    {"Clock", &CPreferences::m_clock, RgbColor(255, 255, 255)},
    {"ScoreSheetBorder", &CPreferences::m_scoreSheetBorder, RgbColor(255, 255, 255)},
};

}  // namespace

// The loop runs after the members' own initializers, so the table's defaults win over any given in
// the class.
CPreferences::CPreferences(int screenWidth)
    : m_defaultBoard(CSettings::DefaultBoardForScreen(screenWidth)), m_captionTemplate(DefaultCaptionTemplate()) {
  for (const ColorKey& color : kColorKeys) this->*color.field = color.defaultColor;
}

// Fallbacks come from a freshly built object, not from the current fields, so loading again does
// not carry earlier values over as defaults.
void CPreferences::Load(const CSettings& settings, int screenWidth) {
  const CPreferences defaults(screenWidth);
  m_showLabels = settings.GetBool("Board", "ShowLabels", defaults.m_showLabels);
  m_monochrome = settings.GetBool("Board", "Monochrome", defaults.m_monochrome);
  m_underlineCurMove = settings.GetBool("CurMove", "Underline", defaults.m_underlineCurMove);
  m_adornments = settings.GetBool("Replay", "Adornments", defaults.m_adornments);
  m_showMoves = settings.GetBool("Edit", "ShowMoves", defaults.m_showMoves);
  m_solitaire = settings.GetBool("Replay", "Solitaire", defaults.m_solitaire);
  m_solitaireAutoPlay = settings.GetBool("Replay", "SolitaireAutoPlay", defaults.m_solitaireAutoPlay);
  m_saveWindowPosition = settings.GetBool("WinPos", "Save", defaults.m_saveWindowPosition);

  m_openWithNewGame = settings.GetBool("General", "OpenWithNewGame", defaults.m_openWithNewGame);
  m_clearOnSetup = settings.GetBool("General", "ClearOnSetup", defaults.m_clearOnSetup);
  m_defaultBoard = settings.DefaultBoard(screenWidth);
  m_defaultPieceSet = settings.GetInt("General", "DefaultPieceSet", defaults.m_defaultPieceSet);
  m_recentFileCount = settings.RecentFileCount();

  m_showLastMove = settings.GetBool("OnOpen", "ShowLastMove", defaults.m_showLastMove);
  m_showGameMaximized = settings.GetBool("OnOpen", "ShowGameMaximized", defaults.m_showGameMaximized);
  m_colorsReversed = settings.GetBool("OnOpen", "ColorsReversed", defaults.m_colorsReversed);
  m_showBoardOnly = settings.GetBool("OnOpen", "ShowBoardOnly", defaults.m_showBoardOnly);
  m_applyNow = settings.GetBool("OnOpen", "ApplyNow", defaults.m_applyNow);

  // Clearing the flag makes the next HeadingLines call read the settings again; otherwise lines
  // from before this load would stay in use.
  m_headingLines.clear();
  m_headingLinesLoaded = false;
  m_headingSuppressQ = settings.GetBool("ScoreSheet", "SuppressQ", defaults.m_headingSuppressQ);
  m_captionTemplate = settings.GetText("Caption", "Line", defaults.m_captionTemplate);
  m_captionSuppressQ = settings.GetBool("Caption", "SuppressQ", defaults.m_captionSuppressQ);

  for (const ColorKey& color : kColorKeys) {
    this->*color.field = settings.GetColor(kColors, color.key, color.defaultColor);
  }
  m_hand = settings.GetInt(kColors, "Hand", defaults.m_hand);
  m_synchFontColors = settings.GetBool(kColors, "SynchFontColors", defaults.m_synchFontColors);

  m_scoreStyle = settings.GetInt("Notation", "ScoreStyle", defaults.m_scoreStyle);
}

// A flag marks the lines as read, not a filled list, so an empty result is remembered too. Once
// they are read, the settings argument is ignored until Load clears the flag. The reference is to
// the member itself, so a later Load changes what the caller sees.
const std::vector<std::string>& CPreferences::HeadingLines(const CSettings& settings) {
  if (!m_headingLinesLoaded) {
    m_headingLines = settings.ReadHeadingLines();
    m_headingLinesLoaded = true;
  }
  return m_headingLines;
}

// Sections and keys must match those Load reads, or a saved value would not come back. The file
// count and default board are read through their own settings methods, so their keys do not appear
// in Load.
void CPreferences::SaveOnOpen(CSettings& settings) const {
  settings.WriteInt("General", "MRU FILES", m_recentFileCount);
  settings.WriteBool("General", "OpenWithNewGame", m_openWithNewGame);
  settings.WriteBool("General", "ClearOnSetup", m_clearOnSetup);
  settings.WriteInt("General", "DefaultBoard", m_defaultBoard);
  settings.WriteInt("General", "DefaultPieceSet", m_defaultPieceSet);
  settings.WriteBool("Board", "ShowLabels", m_showLabels);
  settings.WriteBool("Replay", "Adornments", m_adornments);
  settings.WriteBool("Replay", "Solitaire", m_solitaire);
  settings.WriteBool("Replay", "SolitaireAutoPlay", m_solitaireAutoPlay);
  settings.WriteBool("Edit", "ShowMoves", m_showMoves);
  settings.WriteBool("WinPos", "Save", m_saveWindowPosition);
  settings.WriteBool("OnOpen", "ShowLastMove", m_showLastMove);
  settings.WriteBool("OnOpen", "ApplyNow", m_applyNow);
  settings.WriteBool("OnOpen", "ShowGameMaximized", m_showGameMaximized);
  settings.WriteBool("OnOpen", "ColorsReversed", m_colorsReversed);
  settings.WriteBool("OnOpen", "ShowBoardOnly", m_showBoardOnly);
}

void CPreferences::SaveColors(CSettings& settings, bool scoreBorderInUse) const {
  for (const ColorKey& color : kColorKeys) {
    // The row is recognized by its member, not its place in the table. With the border not in use,
    // 12 of the 13 colors are written and any border color already stored stays as it was.
    if (color.field == &CPreferences::m_scoreSheetBorder && !scoreBorderInUse) continue;
    settings.WriteColor(kColors, color.key, this->*color.field);
  }
  // Monochrome and Underline live in other sections but are saved with the colors; SaveOnOpen does
  // not write them.
  settings.WriteInt(kColors, "Hand", m_hand);
  settings.WriteBool("Board", "Monochrome", m_monochrome);
  settings.WriteBool("CurMove", "Underline", m_underlineCurMove);
  settings.WriteBool(kColors, "SynchFontColors", m_synchFontColors);
}

}  // namespace tarvolen
