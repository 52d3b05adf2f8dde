/*
 * Checks that the preferences record and the settings file agree in both directions. One table of
 * numeric fields drives the tests for defaults and for loading, while the tests for saving change
 * a record, save one page of it and load the file into a fresh record. Heading lines are tested
 * apart because they are not read by Load but on first use afterwards. The last test pins the
 * built-in caption and heading templates character by character.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "settings/settings.h"
#include "settings/templatedefaults.h"
#include "testfiles.h"

using tarvolen::CPreferences;
using tarvolen::CSettings;

namespace {

struct Field {
  const char* section;
  const char* key;
  // Turns the member into an int, so that one loop can compare flags, counts and colours alike.
  std::function<int(const CPreferences&)> get;
  int defaultValue;  // of a fresh record
  const char* stored;
  // Not always the number in the stored text: the flag Solitaire stored as "2" loads as 1.
  // SolitaireAutoPlay stored as an empty text loads as 0, although its default for a missing key
  // is 1.
  int loaded;  // after loading the stored text
};

// Every numeric field of the snapshot with its key, its default and a
// stored value that differs from it.
std::vector<Field> Fields() {
  // The DefaultBoard value of 5 holds for the 1920 that the tests pass in; it is the one default
  // here shown to depend on that number. A field added to the record needs a row here to be
  // covered by both loops.
  return {
      {"Board", "ShowLabels", [](const CPreferences& p) { return int(p.m_showLabels); }, 1, "0", 0},
      {"Board", "Monochrome", [](const CPreferences& p) { return int(p.m_monochrome); }, 1, "0", 0},
      {"CurMove", "Underline", [](const CPreferences& p) { return int(p.m_underlineCurMove); }, 0, "1", 1},
      {"Replay", "Adornments", [](const CPreferences& p) { return int(p.m_adornments); }, 1, "0", 0},
      {"Edit", "ShowMoves", [](const CPreferences& p) { return int(p.m_showMoves); }, 1, "0", 0},
      {"Replay", "Solitaire", [](const CPreferences& p) { return int(p.m_solitaire); }, 0, "2", 1},
      {"Replay", "SolitaireAutoPlay", [](const CPreferences& p) { return int(p.m_solitaireAutoPlay); }, 1, "", 0},
      {"WinPos", "Save", [](const CPreferences& p) { return int(p.m_saveWindowPosition); }, 1, "0", 0},
      {"General", "OpenWithNewGame", [](const CPreferences& p) { return int(p.m_openWithNewGame); }, 1, "0", 0},
      {"General", "ClearOnSetup", [](const CPreferences& p) { return int(p.m_clearOnSetup); }, 0, "1", 1},
      {"General", "DefaultBoard", [](const CPreferences& p) { return p.m_defaultBoard; }, 5, "1", 1},
      {"General", "DefaultPieceSet", [](const CPreferences& p) { return p.m_defaultPieceSet; }, 1, "2", 2},
      {"General", "MRU FILES", [](const CPreferences& p) { return p.m_recentFileCount; }, 8, "0", 0},
      {"OnOpen", "ShowLastMove", [](const CPreferences& p) { return int(p.m_showLastMove); }, 0, "1", 1},
      {"OnOpen", "ShowGameMaximized", [](const CPreferences& p) { return int(p.m_showGameMaximized); }, 1, "0", 0},
      {"OnOpen", "ColorsReversed", [](const CPreferences& p) { return int(p.m_colorsReversed); }, 0, "1", 1},
      {"OnOpen", "ShowBoardOnly", [](const CPreferences& p) { return int(p.m_showBoardOnly); }, 0, "1", 1},
      {"OnOpen", "ApplyNow", [](const CPreferences& p) { return int(p.m_applyNow); }, 0, "1", 1},
      {"ScoreSheet", "SuppressQ", [](const CPreferences& p) { return int(p.m_headingSuppressQ); }, 1, "0", 0},
      {"Caption", "SuppressQ", [](const CPreferences& p) { return int(p.m_captionSuppressQ); }, 1, "0", 0},
      {"COLORS", "Background", [](const CPreferences& p) { return p.m_background; }, 12632256, "255", 255},
      {"COLORS", "ScoreSheet", [](const CPreferences& p) { return p.m_scoreSheet; }, 16777215, "1", 1},
      {"COLORS", "ScoreSheetBorder", [](const CPreferences& p) { return p.m_scoreSheetBorder; }, 16777215, "2", 2},
      {"COLORS", "BoardBorder", [](const CPreferences& p) { return p.m_boardBorder; }, 16777215, "3", 3},
      {"COLORS", "CurMove", [](const CPreferences& p) { return p.m_curMove; }, 0, "4", 4},
      {"COLORS", "HiLite", [](const CPreferences& p) { return p.m_hiLite; }, 12632256, "5", 5},
      {"COLORS", "LegalMove", [](const CPreferences& p) { return p.m_legalMove; }, 16777088, "6", 6},
      {"COLORS", "LiteSquare", [](const CPreferences& p) { return p.m_liteSquare; }, 13434879, "7", 7},
      {"COLORS", "DarkSquare", [](const CPreferences& p) { return p.m_darkSquare; }, 52326, "8", 8},
      {"COLORS", "ArrowBrush", [](const CPreferences& p) { return p.m_arrowBrush; }, 16777215, "9", 9},
      {"COLORS", "ArrowPen", [](const CPreferences& p) { return p.m_arrowPen; }, 0, "10", 10},
      {"COLORS", "Analysis", [](const CPreferences& p) { return p.m_analysis; }, 12632256, "11", 11},
      {"COLORS", "Clock", [](const CPreferences& p) { return p.m_clock; }, 16777215, "12", 12},
      {"COLORS", "Hand", [](const CPreferences& p) { return p.m_hand; }, 1, "0", 0},
      {"COLORS", "SynchFontColors", [](const CPreferences& p) { return int(p.m_synchFontColors); }, 1, "0", 0},
      {"Notation", "ScoreStyle", [](const CPreferences& p) { return p.m_scoreStyle; }, 0, "2", 2},
  };
}

TEST(SettingsPreferences, FreshRecordAndEmptyFileGiveTheDefaults) {
  tarvolen::test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  CPreferences loaded;
  // Set against its default first, to show that loading resets a field whose key is missing and
  // does not leave the old value standing.
  loaded.m_showLabels = false;
  loaded.Load(settings, 1920);
  for (const Field& field : Fields()) {
    EXPECT_EQ(field.get(CPreferences(1920)), field.defaultValue) << field.section << " " << field.key;
    EXPECT_EQ(field.get(loaded), field.defaultValue) << field.section << " " << field.key;
  }
  EXPECT_EQ(loaded.m_captionTemplate, tarvolen::DefaultCaptionTemplate());
  // The smaller number selects a smaller default board: 700 gives 2 where 1920 gives 5.
  EXPECT_EQ(CPreferences(700).m_defaultBoard, 2);
}

TEST(SettingsPreferences, LoadReadsEveryKey) {
  for (const Field& field : Fields()) {
    // With a new file for each field, just one key is stored at a time, so a field read from the
    // wrong key would come out as its default and fail.
    tarvolen::test::CTempFolder folder;
    CSettings settings(folder.Path("TARVOLEN.INI"));
    // Written as text, so that the empty value and the out-of-range flag reach the file as they
    // stand.
    settings.WriteText(field.section, field.key, field.stored);
    CPreferences preferences;
    preferences.Load(settings, 1920);
    EXPECT_EQ(field.get(preferences), field.loaded) << field.section << " " << field.key;
  }
}

TEST(SettingsPreferences, BlackColoursReadAsTheirDefaults) {
  tarvolen::test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  CPreferences preferences;
  preferences.m_background = 0;
  preferences.m_darkSquare = 0;
  preferences.SaveColors(settings, true);
  // The fallback of -1 proves that a 0 was really stored; the defaults below come from loading and
  // not from a missing key.
  EXPECT_EQ(settings.GetInt("COLORS", "Background", -1), 0);
  preferences.Load(settings);
  // For these two colours a stored 0 counts as not set. That does not hold for the whole section:
  // Hand is saved as 0 in a later test and loads as 0.
  EXPECT_EQ(preferences.m_background, 12632256);
  EXPECT_EQ(preferences.m_darkSquare, 52326);
}

TEST(SettingsPreferences, OnOpenPageStoresItsKeysInOrder) {
  tarvolen::test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  CPreferences preferences;
  preferences.m_recentFileCount = 4;
  preferences.m_defaultBoard = 6;
  preferences.m_defaultPieceSet = 2;
  preferences.m_solitaire = true;
  // Same as its default, yet the file below contains ShowLastMove=0: the page stores its values
  // whether or not they were changed.
  preferences.m_showLastMove = false;
  preferences.m_applyNow = true;
  preferences.SaveOnOpen(settings);
  // New keys and sections are appended as they are written, so these bytes also fix the order of
  // the writes in SaveOnOpen. Moving a line there changes the file and fails this check.
  EXPECT_EQ(tarvolen::test::ReadFile(settings.Path()),
            "[General]\nMRU FILES=4\nOpenWithNewGame=1\nClearOnSetup=0\nDefaultBoard=6\nDefaultPieceSet=2\n\n"
            "[Board]\nShowLabels=1\n\n"
            "[Replay]\nAdornments=1\nSolitaire=1\nSolitaireAutoPlay=1\n\n"
            "[Edit]\nShowMoves=1\n\n"
            "[WinPos]\nSave=1\n\n"
            "[OnOpen]\nShowLastMove=0\nApplyNow=1\nShowGameMaximized=1\nColorsReversed=0\nShowBoardOnly=0\n");
  CPreferences loaded;
  loaded.Load(settings);
  // Whole records can be compared because the fields changed above are stored by this page and the
  // rest still have their defaults.
  EXPECT_EQ(loaded, preferences);
}

TEST(SettingsPreferences, ColourPageStoresScoreBorderOnlyWhenInUse) {
  for (const bool inUse : {false, true}) {
    tarvolen::test::CTempFolder folder;
    CSettings settings(folder.Path("TARVOLEN.INI"));
    CPreferences preferences;
    // Any number other than the default 16777215 would do; it shows whether the value came back
    // from the file.
    preferences.m_scoreSheetBorder = 77;
    preferences.m_hand = 0;
    preferences.m_monochrome = false;
    preferences.m_underlineCurMove = true;
    preferences.SaveColors(settings, inUse);
    EXPECT_EQ(settings.HasKey("COLORS", "ScoreSheetBorder"), inUse);
    // These keys are stored in both rounds; the score sheet border is the one that depends on the
    // flag.
    for (const char* key : {"Background", "BoardBorder", "CurMove", "HiLite", "LegalMove", "LiteSquare", "DarkSquare",
                            "ScoreSheet", "ArrowPen", "ArrowBrush", "Analysis", "Clock", "Hand", "SynchFontColors"}) {
      EXPECT_TRUE(settings.HasKey("COLORS", key)) << key;
    }
    CPreferences loaded;
    loaded.Load(settings);
    // When the border is not in use its key is missing, so the 77 is lost and loading gives the
    // default.
    EXPECT_EQ(loaded.m_scoreSheetBorder, inUse ? 77 : 16777215);
    EXPECT_EQ(loaded.m_hand, 0);
    // These two flags live in the Board and CurMove sections, outside COLORS, but are saved along
    // with the colours.
    EXPECT_FALSE(loaded.m_monochrome);
    EXPECT_TRUE(loaded.m_underlineCurMove);
  }
}

TEST(SettingsPreferences, HeadingLinesAreReadOnFirstUseAfterALoad) {
  tarvolen::test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  CPreferences preferences;
  preferences.Load(settings);
  settings.WriteHeadingLines({"{<White>}"});
  // The lines were written after Load and are still seen, so Load itself does not read them.
  EXPECT_EQ(preferences.HeadingLines(settings), (std::vector<std::string>{"{<White>}"}));
  settings.WriteHeadingLines({"{<Black>}"});
  // The first use keeps the lines in the record, and a later change in the settings goes
  // unnoticed.
  EXPECT_EQ(preferences.HeadingLines(settings), (std::vector<std::string>{"{<White>}"}));
  // Loading again discards the kept lines, so code that stores new heading lines must reload
  // before this record shows them.
  preferences.Load(settings);
  EXPECT_EQ(preferences.HeadingLines(settings), (std::vector<std::string>{"{<Black>}"}));
}

}  // namespace

namespace {

TEST(SettingsTemplates, BuiltInCaptionAndHeadingLines) {
  // Separators sit inside the groups so that they vanish with their tag: in "{  -  <Event>{
  // <Date>}}" a missing date takes only its own space along. The groups for event, site, round and
  // result are nested in the one that holds <Black>.
  EXPECT_EQ(tarvolen::DefaultCaptionTemplate(),
            "{{<WhiteTitle> }<White>  {(<WhiteRating> <WhiteRatingSystem>)  }-  }{{<BlackTitle> }<Black>  "
            "{(<BlackRating> <BlackRatingSystem>)}{  -  <Event>{ <Date>}}{  -  <Site>}{  -  Rd: <Round>}"
            "{  -  <Result>}}");
  // Round and Board share a line but have a group each, so either can be missing alone. The four
  // spaces between them belong to the first group and go when it does.
  EXPECT_EQ(tarvolen::DefaultHeadingLines(),
            (std::vector<std::string>{"{<Event>}", "{<Site>}", "{<Date>}", "{Round:  <Round>    }{Board:  <Board>}",
                                      "{Stage:  <Stage>    }{Section:  <Section>}",
                                      "{White: {<WhiteTitle> }<White>  {(<WhiteRating> <WhiteRatingSystem>)}}",
                                      "{Black: {<BlackTitle> }<Black>  {(<BlackRating> <BlackRatingSystem>)}}",
                                      "{<ECO> }{<Opening>}", "{Annotated by: <Annotator>}"}));
}

}  // namespace
