/*
 * Exercises CSettings against real INI files in temporary folders, from single typed values up to
 * lists, engines, fonts and default paths. Tests seed a file either as raw text or through the
 * write methods, then check what the typed readers return, and in places the stored text or the
 * presence of keys. Much of it pins down how missing, empty, unreadable and out-of-range values
 * differ. Tests that change the program folder or environment variables put the old values back at
 * their end, because that state belongs to the whole process.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "settings/programfolder.h"
#include "settings/settings.h"
#include "settings/templatedefaults.h"
#include "testfiles.h"

using tarvolen::CSettings;

namespace {

// A settings file holding one key, [Test] Key, with the given value, or no
// such key at all when the value is absent.
class SettingsFile {
 public:
  // An empty string and an absent value are different cases: "" writes the line "Key=", while
  // nullopt leaves [Test] without the key.
  explicit SettingsFile(const std::optional<std::string>& value = std::nullopt) {
    // The same key name sits in [Other] first, so a lookup that ignored the section would return
    // "unrelated", and a write to the wrong section would show up in Text().
    std::string text = "[Other]\nKey=unrelated\n[Test]\n";
    if (value) text += "Key=" + *value + "\n";
    tarvolen::test::WriteFile(Path(), text);
  }
  std::string Path() const { return m_folder.Path("TARVOLEN.INI"); }
  CSettings& Settings() { return m_settings; }
  std::string Text() const { return tarvolen::test::ReadFile(Path()); }

 private:
  tarvolen::test::CTempFolder m_folder;
  // Must stay declared after m_folder, whose path its initializer uses. It is also built before
  // the constructor body writes the file, so the tests rely on CSettings seeing content that
  // arrives after its construction.
  CSettings m_settings{m_folder.Path("TARVOLEN.INI")};
};

const std::optional<std::string> kMissing = std::nullopt;

TEST(SettingsTyped, IntegerReadsLeadingNumberAndTwoDefaultRules) {
  struct Row {
    const char* name;
    std::optional<std::string> stored;
    int expected;         // integer read with default 7
    int expectedNonZero;  // zero-means-default read with default 7
  };
  // The plain default applies only when the key is missing: "abc" has no leading number and reads
  // as 0, not 7. GetIntNonZero goes on to replace that 0 by 7, so a stored "0" can't be told from
  // a missing key there. Numbers outside the int range clamp to INT_MAX or INT_MIN instead of
  // wrapping.
  const std::vector<Row> rows = {
      {"missing key", kMissing, 7, 7},
      {"plain number", "42", 42, 42},
      {"zero", "0", 0, 7},
      {"empty value", "", 0, 7},
      {"word", "abc", 0, 7},
      {"number then text", "12abc", 12, 12},
      {"negative", "-3", -3, -3},
      {"plus sign", "+4", 4, 4},
      {"surrounding blanks", "  15  ", 15, 15},
      {"too large", "99999999999", INT_MAX, INT_MAX},
      {"too small", "-99999999999", INT_MIN, INT_MIN},
      {"sign alone", "-", 0, 7},
  };
  for (const Row& row : rows) {
    SettingsFile file(row.stored);
    EXPECT_EQ(file.Settings().GetInt("Test", "Key", 7), row.expected) << row.name;
    EXPECT_EQ(file.Settings().GetIntNonZero("Test", "Key", 7), row.expectedNonZero) << row.name;
  }
}

TEST(SettingsTyped, BooleanIsNonZeroNumber) {
  struct Row {
    const char* name;
    std::optional<std::string> stored;
    bool defaultValue;
    bool expected;
  };
  // The value is judged as a number, so "yes" reads as 0 and gives false even though the default
  // is true. Defaults are set opposite to the expected result wherever the key is present, which
  // shows that the default was not used.
  const std::vector<Row> rows = {
      {"missing gives default true", kMissing, true, true},
      {"missing gives default false", kMissing, false, false},
      {"present but empty is false", "", true, false},
      {"word without digits is false", "yes", true, false},
      {"two is true", "2", false, true},
      {"one is true", "1", false, true},
      {"zero is false", "0", true, false},
      {"minus one is true", "-1", false, true},
  };
  for (const Row& row : rows) {
    SettingsFile file(row.stored);
    EXPECT_EQ(file.Settings().GetBool("Test", "Key", row.defaultValue), row.expected) << row.name;
  }
}

TEST(SettingsTyped, ColourZeroMeansDefault) {
  // Red is the lowest byte, then green, then blue: 192 + 192 * 256 + 192 * 65536 = 12632256. This
  // is also why 255 alone is pure red in the rows below.
  const int grey = tarvolen::RgbColor(192, 192, 192);
  EXPECT_EQ(grey, 12632256);
  struct Row {
    const char* name;
    std::optional<std::string> stored;
    int expected;
  };
  // Text such as "grey" reads as 0 and so falls to the default as well. A stored black can't be
  // read back unless the default is black itself.
  const std::vector<Row> rows = {
      {"pure black reads as the default", "0", grey},
      {"missing", kMissing, grey},
      {"not a number", "grey", grey},
      {"pure red", "255", 255},
      {"white", "16777215", 16777215},
  };
  for (const Row& row : rows) {
    SettingsFile file(row.stored);
    EXPECT_EQ(file.Settings().GetColor("Test", "Key", grey), row.expected) << row.name;
  }
}

TEST(SettingsTyped, TextAndCharacter) {
  struct Row {
    const char* name;
    std::optional<std::string> stored;
    std::string expectedText;  // default "dflt"
    char expectedChar;         // default 'K'
  };
  // An empty value counts as present for GetText but has no first character for GetChar, so only
  // the latter falls back. The long row changes from 'a' to 'b' exactly at the 511-character
  // limit, so a cut one character late would show.
  const std::vector<Row> rows = {
      {"missing", kMissing, "dflt", 'K'},
      {"empty value is empty text, character keeps default", "", "", 'K'},
      {"word", "Dame", "Dame", 'D'},
      {"600 characters give the first 511", std::string(511, 'a') + std::string(89, 'b'), std::string(511, 'a'),
       'a'},
      {"8-bit bytes kept", "\xf6l \xe9", "\xf6l \xe9", '\xf6'},
  };
  for (const Row& row : rows) {
    SettingsFile file(row.stored);
    EXPECT_EQ(file.Settings().GetText("Test", "Key", "dflt"), row.expectedText) << row.name;
    EXPECT_EQ(file.Settings().GetChar("Test", "Key", 'K'), row.expectedChar) << row.name;
  }
}

TEST(SettingsTyped, WritesStoreTheDocumentedText) {
  struct Row {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each gets its
    // settings object as an argument.
    void (*write)(CSettings&);
    const char* line;
  };
  // The colour row follows from the byte order: 102 + 204 * 256 + 0 = 52326. The last row ends in
  // a lone quote, which must reach the file without escaping or added quotes.
  const std::vector<Row> rows = {
      {"true as 1", [](CSettings& s) { s.WriteBool("Test", "Key", true); }, "Key=1\n"},
      {"false as 0", [](CSettings& s) { s.WriteBool("Test", "Key", false); }, "Key=0\n"},
      {"integer as decimal", [](CSettings& s) { s.WriteInt("Test", "Key", -25); }, "Key=-25\n"},
      {"colour as decimal", [](CSettings& s) { s.WriteColor("Test", "Key", tarvolen::RgbColor(102, 204, 0)); },
       "Key=52326\n"},
      {"character as one-character text", [](CSettings& s) { s.WriteChar("Test", "Key", 'D'); }, "Key=D\n"},
      {"text as given", [](CSettings& s) { s.WriteText("Test", "Key", "1.00\""); }, "Key=1.00\"\n"},
  };
  for (const Row& row : rows) {
    // Starting from an existing value makes the write a replacement. Comparing the whole file then
    // catches a second Key line as well as damage to [Other].
    SettingsFile file(std::string("old"));
    row.write(file.Settings());
    EXPECT_EQ(file.Text(), std::string("[Other]\nKey=unrelated\n[Test]\n") + row.line) << row.name;
  }
}

TEST(SettingsTyped, TextSurvivesWriteAndRead) {
  // Outer blanks, quotes, "=", ";" and brackets are characters that INI parsing may strip or treat
  // as syntax, so they are the ones most easily lost between writing and reading.
  const std::vector<std::string> values = {
      "",       "  leading blanks", "trailing blanks  ", "\"quoted\"", "'single'", "a = b ; c [d]",
      "\"",     "tab\tinside",      "\xe4\xf6\xfc",     "=",          "x\"",
  };
  // One file serves all the values, so each write also has to replace the previous one completely,
  // whatever quotes or blanks it held.
  SettingsFile file;
  for (const std::string& value : values) {
    file.Settings().WriteText("Test", "Key", value);
    EXPECT_EQ(file.Settings().GetText("Test", "Key", "dflt"), value) << "[" << value << "]";
  }
}

TEST(SettingsTyped, RecentFileCountOutsideRangeGivesEight) {
  // Counts from 0 to 16 are accepted, and 17 or -1 gives 8. "many" gives 0 rather than 8, because
  // it reads as the number 0, which lies inside the range.
  const std::vector<std::pair<std::optional<std::string>, int>> rows = {
      {kMissing, 8}, {"0", 0}, {"16", 16}, {"17", 8}, {"-1", 8}, {"5", 5}, {"many", 0},
  };
  for (const auto& [stored, expected] : rows) {
    SettingsFile file;
    if (stored) file.Settings().WriteText("General", "MRU FILES", *stored);
    EXPECT_EQ(file.Settings().RecentFileCount(), expected) << stored.value_or("(missing)");
  }
}

TEST(SettingsTyped, DefaultBoardFollowsScreenWidthUntilStored) {
  // The pairs sit on both sides of each step: widths below 800 give 2, 800 to 1000 give 4, and
  // 1001 upwards gives 5.
  const std::vector<std::pair<int, int>> rows = {{640, 2}, {799, 2}, {800, 4}, {1000, 4}, {1001, 5}, {1920, 5}};
  SettingsFile file;
  for (const auto& [width, expected] : rows) {
    EXPECT_EQ(CSettings::DefaultBoardForScreen(width), expected) << width;
    EXPECT_EQ(file.Settings().DefaultBoard(width), expected) << width;
  }
  // Once a value is stored, the width no longer matters: 1920 would give 5, yet the stored 1 wins.
  file.Settings().WriteInt("General", "DefaultBoard", 1);
  EXPECT_EQ(file.Settings().DefaultBoard(1920), 1);
}

TEST(SettingsTyped, NumberedKeys) {
  // The parts are joined as prefix, number, suffix and second number, without separators or
  // padding; parts left out add nothing.
  EXPECT_EQ(CSettings::NumberedKey("Tag", 0), "Tag0");
  EXPECT_EQ(CSettings::NumberedKey("Engine", 12, "CmdCount"), "Engine12CmdCount");
  EXPECT_EQ(CSettings::NumberedKey("Engine", 1, "Cmd", 3), "Engine1Cmd3");
}

TEST(SettingsLists, CustomTagsShrinkLeavesExactlyTheNewList) {
  SettingsFile file;
  CSettings& settings = file.Settings();
  // Five tags go in first so that the shorter list has Tag3 and Tag4 to clear away. ReadCustomTags
  // stops at the count and would hide such leftovers, which is why HasKey looks for them directly.
  settings.WriteCustomTags({"A", "B", "C", "D", "E"});
  settings.WriteCustomTags({"Opening", "Variation", "Source"});
  EXPECT_EQ(settings.ReadCustomTags(), (std::vector<std::string>{"Opening", "Variation", "Source"}));
  EXPECT_EQ(settings.GetInt("CustomTags", "TagCount", -1), 3);
  EXPECT_FALSE(settings.HasKey("CustomTags", "Tag3"));
  EXPECT_FALSE(settings.HasKey("CustomTags", "Tag4"));
  EXPECT_EQ(settings.GetText("Other", "Key"), "unrelated");
}

TEST(SettingsLists, CountsBeyondTheStoredItemsAndDamagedCounts) {
  SettingsFile file;
  CSettings& settings = file.Settings();
  // The count decides the length, not the keys found: with 3 and only Tag1 present, positions 0
  // and 2 come back as empty strings and "Middle" keeps its index.
  settings.WriteText("CustomTags", "TagCount", "3");
  settings.WriteText("CustomTags", "Tag1", "Middle");
  EXPECT_EQ(settings.ReadCustomTags(), (std::vector<std::string>{"", "Middle", ""}));
  settings.WriteText("CustomTags", "TagCount", "-4");
  EXPECT_TRUE(settings.ReadCustomTags().empty());
  // The cap at kMaxListCount keeps a damaged count from producing a list of two billion entries.
  settings.WriteText("CustomTags", "TagCount", "2000000000");
  EXPECT_EQ(settings.ReadCustomTags().size(), static_cast<std::size_t>(CSettings::kMaxListCount));
}

TEST(SettingsLists, HeadingLinesDefaultUntilStoredAndStoringResetsTheSection) {
  SettingsFile file;
  CSettings& settings = file.Settings();
  EXPECT_EQ(settings.ReadHeadingLines(), tarvolen::DefaultHeadingLines());
  // This key is no heading line, but it shares the section. WriteHeadingLines clears the section,
  // so the later read finds no key and returns its default, true, instead of the stored false.
  settings.WriteBool("ScoreSheet", "SuppressQ", false);
  settings.WriteHeadingLines({"{<White>} - {<Black>}", "", "{<Event>}"});
  EXPECT_EQ(settings.ReadHeadingLines(), (std::vector<std::string>{"{<White>} - {<Black>}", "", "{<Event>}"}));
  EXPECT_TRUE(settings.GetBool("ScoreSheet", "SuppressQ", true));
  // A line count of 0 is treated like no stored list and brings the default lines back, even with
  // earlier lines written. Empty lines within a list do survive, as the check above shows.
  settings.WriteInt("ScoreSheet", "LineCount", 0);
  EXPECT_EQ(settings.ReadHeadingLines(), tarvolen::DefaultHeadingLines());
}

TEST(SettingsLists, GameListColumnsStopAtFirstNegativeId) {
  struct Row {
    const char* name;
    std::string section;
    std::vector<std::pair<int, int>> expected;
  };
  std::string thirteen;
  // Thirteen valid columns, one more than the reader returns, each with id 1 and width 9.
  for (int i = 0; i < 13; ++i) thirteen += "ColId" + std::to_string(i) + "=1\nColWidth" + std::to_string(i) + "=9\n";
  // An absent id ends the list just as a negative one does, so ColId2 after a gap is never
  // reached. An absent width doesn't end it: column 6 is kept with width -1.
  const std::vector<Row> rows = {
      {"empty section", "", {}},
      {"missing width reads as -1", "ColId0=5\nColWidth0=100\nColId1=6\n", {{5, 100}, {6, -1}}},
      {"negative id ends the list", "ColId0=1\nColWidth0=60\nColId1=-1\nColId2=2\nColWidth2=60\n", {{1, 60}}},
      {"gap ends the list", "ColId0=1\nColWidth0=60\nColId2=2\n", {{1, 60}}},
      {"twelve at most", thirteen, std::vector<std::pair<int, int>>(12, {1, 9})},
  };
  for (const Row& row : rows) {
    tarvolen::test::CTempFolder folder;
    tarvolen::test::WriteFile(folder.Path("a.ini"), "[GameListCols]\n" + row.section);
    EXPECT_EQ(CSettings(folder.Path("a.ini")).ReadGameListColumns(), row.expected) << row.name;
  }
  SettingsFile file;
  file.Settings().WriteGameListColumns({{0, 30}, {5, 80}, {6, 80}, {7, 50}});
  // Writing three columns over four must remove ColId3; otherwise the reader, which has no count
  // to stop it, would run on into the old fourth column.
  file.Settings().WriteGameListColumns({{5, 80}, {6, 80}, {7, 50}});
  EXPECT_EQ(file.Settings().ReadGameListColumns(), (std::vector<std::pair<int, int>>{{5, 80}, {6, 80}, {7, 50}}));
  EXPECT_FALSE(file.Settings().HasKey("GameListCols", "ColId3"));
}

TEST(SettingsLists, EnginesRoundTripAndSavingDropsOtherKeys) {
  SettingsFile file;
  CSettings& settings = file.Settings();
  // The height is stored before the engines on purpose: WriteEngines drops it, and the read
  // further down gives the default 200 again. Code that saves both has to write the heights after
  // the engine list.
  settings.WriteViewHeight(3, 321);
  EXPECT_EQ(settings.ReadViewHeight(3), 321);
  EXPECT_EQ(settings.ReadViewHeight(4), 200);

  tarvolen::CEngineSettings first;
  first.m_name = "Crafty";
  first.m_path = "/usr/games/crafty";
  first.m_initString = "bookpath=/tmp";
  first.m_commands = {"hard", "level 0 5 0"};
  tarvolen::CEngineSettings second;
  second.m_name = "Fruit 2";
  second.m_path = "/opt/fruit";
  // Both flags are the opposite of what a missing key gives, so they can only come back this way
  // if they were really stored.
  second.m_formatOutput = false;
  second.m_changeDir = true;
  settings.WriteEngines({first, second}, "Fruit 2");

  std::string active;
  EXPECT_EQ(settings.ReadEngines(&active), (std::vector<tarvolen::CEngineSettings>{first, second}));
  EXPECT_EQ(active, "Fruit 2");
  EXPECT_EQ(settings.GetText("Engines", "Engine0Cmd1"), "level 0 5 0");
  // The count is written even for an engine without commands; the default -1 would reveal a
  // missing key.
  EXPECT_EQ(settings.GetInt("Engines", "Engine1CmdCount", -1), 0);
  EXPECT_EQ(settings.ReadViewHeight(3), 200);

  // The remaining engine moves to index 0, which earlier held an engine with two commands. Old
  // Engine0Cmd keys must go too, or they would linger beside an engine that has none.
  settings.WriteEngines({second}, "");
  EXPECT_EQ(settings.ReadEngines().size(), 1u);
  EXPECT_FALSE(settings.HasKey("Engines", "Engine1"));
  EXPECT_FALSE(settings.HasKey("Engines", "Engine0Cmd0"));
}

TEST(SettingsLists, EngineDefaultsWhenKeysAreMissing) {
  tarvolen::test::CTempFolder folder;
  tarvolen::test::WriteFile(folder.Path("a.ini"), "[Engines]\nCount=1\nEngine0=Lone\n");
  const std::vector<tarvolen::CEngineSettings> engines = CSettings(folder.Path("a.ini")).ReadEngines();
  // This has to be an ASSERT, because the lines below index engines[0] and an empty vector would
  // make that invalid.
  ASSERT_EQ(engines.size(), 1u);
  EXPECT_EQ(engines[0].m_name, "Lone");
  EXPECT_TRUE(engines[0].m_formatOutput);
  EXPECT_FALSE(engines[0].m_changeDir);
  EXPECT_TRUE(engines[0].m_commands.empty());
}

TEST(SettingsLists, AnimationValuesBelowOneTakeTheirDefaults) {
  tarvolen::test::CTempFolder folder;
  // Steps below 1 become 5, including "x", which reads as 0, while 9 is kept. Delays fall back to
  // 0, so -5 gives 0 and 12 stays. Boards without a key, such as 4 to 6, get the same defaults.
  tarvolen::test::WriteFile(folder.Path("a.ini"),
                          "[Animation]\nStepSizeBoard0=0\nStepSizeBoard1=-2\nStepSizeBoard2=9\nStepSizeBoard3=x\n"
                          "FrameDelay0=-5\nFrameDelay1=12\nFrameDelay2=0\n");
  CSettings settings(folder.Path("a.ini"));
  CSettings::BoardSizeTable step{};
  CSettings::BoardSizeTable delay{};
  settings.ReadAnimation(step, delay);
  EXPECT_EQ(step, (CSettings::BoardSizeTable{5, 5, 9, 5, 5, 5, 5}));
  EXPECT_EQ(delay, (CSettings::BoardSizeTable{0, 12, 0, 0, 0, 0, 0}));

  // A key that WriteAnimation doesn't know shows that it replaces the section instead of only
  // updating its own entries.
  settings.WriteText("Animation", "Stray", "1");
  settings.WriteAnimation({1, 2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 60, 70});
  settings.ReadAnimation(step, delay);
  EXPECT_EQ(step, (CSettings::BoardSizeTable{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(delay, (CSettings::BoardSizeTable{10, 20, 30, 40, 50, 60, 70}));
  EXPECT_FALSE(settings.HasKey("Animation", "Stray"));
}

TEST(SettingsFonts, DefaultsPerRoleAndRoundTrip) {
  struct Row {
    int role;
    const char* section;
    const char* face;
    int size;
    bool bold;
    bool italic;
  };
  const std::vector<Row> rows = {
      {tarvolen::kMoveFont, "MoveFont", "Arial", 100, true, false},
      {tarvolen::kCommentFont, "CommentFont", "Times New Roman", 100, false, false},
      {tarvolen::kLabelFont, "LabelFont", "MS Sans Serif", 100, false, false},
      {tarvolen::kHeaderFont, "HeaderFont", "Arial", 100, true, false},
      {tarvolen::kVariationFont, "VariationFont", "Arial", 100, false, true},
      {tarvolen::kStampFont, "StampFont", "Arial", 80, false, false},
      {tarvolen::kDiagramFont, "DiagramFont", "Tarvolen Diagram", 160, false, false},
      {tarvolen::kAnalysisFont, "AnalysisFont", "MS Sans Serif", 100, false, false},
      {tarvolen::kClockFont, "ClockFont", "MS Sans Serif", 140, true, false},
  };
  SettingsFile file;
  CSettings& settings = file.Settings();
  for (const Row& row : rows) {
    // The file has no font sections at this point, so what comes back is the role's built-in
    // default.
    const tarvolen::CFontSettings font = settings.ReadFont(row.role);
    EXPECT_EQ(CSettings::FontSection(row.role), row.section);
    EXPECT_EQ(font.m_faceName, row.face) << row.section;
    EXPECT_EQ(font.m_size, row.size) << row.section;
    EXPECT_EQ(font.m_bold, row.bold) << row.section;
    EXPECT_EQ(font.m_italic, row.italic) << row.section;
    EXPECT_FALSE(font.m_underline) << row.section;
    EXPECT_EQ(font.m_color, 0) << row.section;
  }
  tarvolen::CFontSettings custom{"DejaVu Sans", 125, false, true, true, tarvolen::RgbColor(200, 0, 0)};
  settings.WriteFont(tarvolen::kCommentFont, custom);
  EXPECT_EQ(settings.ReadFont(tarvolen::kCommentFont), custom);
  // Section and key are given in lower case here though the section is named "CommentFont", so
  // name lookup ignores case.
  EXPECT_EQ(settings.GetText("commentfont", "facename"), "DejaVu Sans");
  EXPECT_EQ(settings.ReadFont(tarvolen::kMoveFont), CSettings::DefaultFont(tarvolen::kMoveFont));
  // kFontRoleCount is not a role, and asking for its section gives an empty name.
  EXPECT_EQ(CSettings::FontSection(tarvolen::kFontRoleCount), "");
}

TEST(SettingsFiles, ReferencePathsAndExtensionsDefaultBesideTheProgram) {
  // The folder is process-wide state, so it is kept here and put back below. The checks in between
  // are EXPECTs, which let the test go on after a failure and reach that line.
  const std::string realFolder = tarvolen::ProgramFolder();
  tarvolen::SetProgramFolder("/opt/tarvolen");
  SettingsFile file;
  CSettings& settings = file.Settings();
  EXPECT_EQ(settings.EcoPath(), "/opt/tarvolen/ECO.TXT");
  EXPECT_EQ(settings.NagPath(), "/opt/tarvolen/NAG.TXT");
  EXPECT_EQ(settings.RatingSourcesPath(), "/opt/tarvolen/RSOURCE.TXT");
  EXPECT_EQ(settings.HeaderExtension(), "pxh");
  EXPECT_EQ(settings.QueryExtension(), "pxq");
  // The same settings object follows the change, so the default path is worked out on each call.
  // An empty folder gives the bare file name, without a leading slash.
  tarvolen::SetProgramFolder("");
  EXPECT_EQ(settings.NagPath(), "NAG.TXT");
  tarvolen::SetProgramFolder(realFolder);

  settings.WriteText("FileLocations", "NAG", "/home/me/glyphs.txt");
  settings.WriteText("FileExtensions", "Header", "idx");
  EXPECT_EQ(settings.NagPath(), "/home/me/glyphs.txt");
  EXPECT_EQ(settings.HeaderExtension(), "idx");
}

TEST(SettingsFiles, PageMarginsDefaultPerKey) {
  SettingsFile file;
  CSettings& settings = file.Settings();
  // Margins are text including their unit, and no conversion takes place: "2.54 cm" comes back as
  // written. The default depends on the key, with "Gutter" getting half an inch.
  for (const char* key : {"Top", "Bottom", "Left", "Right"}) EXPECT_EQ(settings.PageMargin(key), "1.00\"") << key;
  EXPECT_EQ(settings.PageMargin("Gutter"), "0.50\"");
  settings.WritePageMargin("Left", "2.54 cm");
  EXPECT_EQ(settings.PageMargin("left"), "2.54 cm");
}

TEST(SettingsFiles, FindGamesChoices) {
  tarvolen::test::CTempFolder folder;
  // Only two of the choices are stored; the others must match a default-constructed CFindSettings,
  // with mask "*" and subfolders included.
  tarvolen::test::WriteFile(folder.Path("a.ini"), "[FindGames]\nMatchCase=1\nStringOption=2\n");
  CSettings settings(folder.Path("a.ini"));
  tarvolen::CFindSettings expected;
  expected.m_matchCase = true;
  expected.m_stringOption = 2;
  EXPECT_EQ(settings.ReadFindSettings(), expected);
  EXPECT_EQ(settings.ReadFindSettings().m_fileMask, "*");
  EXPECT_TRUE(settings.ReadFindSettings().m_checkSubFolders);

  tarvolen::CFindSettings chosen{"/home/me/pgn", "*.pgn", false, false, 1};
  settings.WriteFindSettings(chosen);
  EXPECT_EQ(settings.ReadFindSettings(), chosen);
}

TEST(SettingsFiles, DefaultPathFromEnvironment) {
  struct Row {
    const char* name;
    const char* ini;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // The rows run in order of precedence: TARVOLEN_INI, then an absolute XDG_CONFIG_HOME, then
  // .config under HOME. A nullptr means the variable is unset and "" that it is set but empty; an
  // empty TARVOLEN_INI is passed over like an unset one.
  const std::vector<Row> rows = {
      {"explicit file", "/x/my.ini", "/cfg", "/home/u", "/x/my.ini"},
      {"configuration folder", nullptr, "/cfg", "/home/u", "/cfg/tarvolen/TARVOLEN.INI"},
      {"configuration folder with slash", "", "/cfg/", "/home/u", "/cfg/tarvolen/TARVOLEN.INI"},
      {"relative configuration folder is ignored", nullptr, "cfg", "/home/u",
       "/home/u/.config/tarvolen/TARVOLEN.INI"},
      {"home", nullptr, nullptr, "/home/u", "/home/u/.config/tarvolen/TARVOLEN.INI"},
  };
  // The order must match the values array in the loop below, since both are walked with the same
  // index.
  const char* names[] = {"TARVOLEN_INI", "XDG_CONFIG_HOME", "HOME"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv or unsetenv.
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  }
  for (const Row& row : rows) {
    const char* values[] = {row.ini, row.xdg, row.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr) ::setenv(names[i], values[i], 1);
      else ::unsetenv(names[i]);
    }
    EXPECT_EQ(CSettings::DefaultPath(), row.expected) << row.name;
  }
  for (int i = 0; i < 3; ++i) {
    // A variable that was unset before is removed again rather than set to empty, since the two
    // are different states for later tests in this process.
    if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    else ::unsetenv(names[i]);
  }
}

}  // namespace
