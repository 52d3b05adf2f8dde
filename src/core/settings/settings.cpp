/*
 * Turns the raw texts of an INI file into typed settings and back. Typed reads go through Lookup
 * to m_file and fall back to a default when the key is missing; numbers and flags are then parsed
 * from the text. Writers that replace a whole list gather their keys first and pass them to
 * WriteSection in one call, while the others set single named keys. Section and key names are
 * spelled out on both the reading and the writing side, so the two must change together. Range
 * limits are mostly applied on reading, and writers store what they are given.
 */
#include "settings/settings.h"

#include <climits>
#include <cstdlib>

#include "base/asciicase.h"
#include "base/integertext.h"
#include "print/pagegeometry.h"
#include "settings/programfolder.h"
#include "settings/templatedefaults.h"

namespace tarvolen {
namespace {

const char* const kGeneral = "General";
const char* const kEngines = "Engines";
const char* const kAnimation = "Animation";
const char* const kGameListCols = "GameListCols";
const char* const kFileLocations = "FileLocations";
const char* const kFileExtensions = "FileExtensions";
const char* const kPageSetup = "PageSetup";

// These two repeat CRecentFileList::kDefaultCapacity and kMaxCapacity and should stay equal to
// them, since both classes apply the same rule to the stored count.
const int kDefaultRecentFiles = 8;
const int kMaxRecentFiles = 16;
const int kDefaultViewHeight = 200;
const int kDefaultStepSize = 5;

struct FontDefault {
  const char* section;
  const char* faceName;
  int size;
  bool bold;
  bool italic;
};

// Indexed by font role, so the order of the rows is the order of the roles. A new role needs a row
// at its own index: a row left out at the end would be zero-filled, with null pointers for the
// section and face name.
const FontDefault kFontDefaults[kFontRoleCount] = {
    {"MoveFont", "Arial", 100, true, false},
    {"CommentFont", "Times New Roman", 100, false, false},
    {"LabelFont", "MS Sans Serif", 100, false, false},
    {"HeaderFont", "Arial", 100, true, false},
    {"VariationFont", "Arial", 100, false, true},
    {"StampFont", "Arial", 80, false, false},
    {"DiagramFont", "Tarvolen Diagram", 160, false, false},
    {"AnalysisFont", "MS Sans Serif", 100, false, false},
    {"ClockFont", "MS Sans Serif", 140, true, false},
};

// Guards each access to kFontDefaults, which has exactly kFontRoleCount rows.
bool ValidRole(int role) { return role >= 0 && role < kFontRoleCount; }

// Brings a count read from the file into 0 to kMaxListCount before it drives a loop: -3 becomes 0
// and 5000 becomes 4096.
int ClampCount(int count) {
  if (count < 0) return 0;
  return count > CSettings::kMaxListCount ? CSettings::kMaxListCount : count;
}

}  // namespace

// The path is worked out once, here; later changes to the environment variables do not move an
// existing object to another file.
CSettings::CSettings() : m_file(DefaultPath()) {}

CSettings::CSettings(std::string path) : m_file(std::move(path)) {}

std::string CSettings::DefaultPath() {
  const char* explicitPath = std::getenv("TARVOLEN_INI");
  // A variable that is set but empty counts as unset. Otherwise its value is the complete file
  // path, and neither the folder nor kFileName is added.
  if (explicitPath != nullptr && *explicitPath != '\0') return explicitPath;
  std::string folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path is accepted; a relative or empty value falls through to HOME.
  if (config != nullptr && *config == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : "") + "/.config";
  }
  // The separator is added only when missing, so /home/u/.config and /home/u/.config/ both give
  // /home/u/.config/tarvolen/TARVOLEN.INI.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "tarvolen/" + kFileName;
}

// --- Typed keys ------------------------------------------------------------

bool CSettings::Lookup(const std::string& section, const std::string& key, std::string& value) const {
  // False means that no value was read, which is the signal for the typed getters to use their
  // default. They test this result rather than the text, so a missing key and an empty value can
  // be told apart.
  return m_file.Read(section, key, value);
}

// Tells a stored key from one that merely reads as its default, which the typed getters do not
// reveal.
bool CSettings::HasKey(const std::string& section, const std::string& key) const {
  std::string value;
  return Lookup(section, key, value);
}

std::string CSettings::GetText(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
  std::string value;
  // The default replaces only a failed lookup; an empty text that was found is returned as empty.
  // The default itself is not shortened.
  if (!Lookup(section, key, value)) return defaultValue;
  if (value.size() > kMaxTextLength) value.resize(kMaxTextLength);
  return value;
}

void CSettings::WriteText(const std::string& section, const std::string& key, const std::string& value) {
  // The result of the write is dropped here as in the other writers; a caller that needs to know
  // asks WriteError.
  m_file.Write(section, key, value);
}

// The one reading rule for numbers, shared by GetInt and GetBool: "12 px" gives 12 and "yes" gives
// 0.
int CSettings::ParseInt(const std::string& text) {
  return static_cast<int>(ReadLeadingInteger(text, INT_MIN, INT_MAX, " \t"));
}

std::string CSettings::FormatInt(int value) { return std::to_string(value); }

bool CSettings::GetBool(const std::string& section, const std::string& key, bool defaultValue) const {
  std::string value;
  if (!Lookup(section, key, value)) return defaultValue;
  // Any number other than 0 is true, so "2" and "-1" are true, while "true" holds no number and is
  // false.
  return ParseInt(value) != 0;
}

void CSettings::WriteBool(const std::string& section, const std::string& key, bool value) {
  m_file.Write(section, key, value ? "1" : "0");
}

int CSettings::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
  std::string value;
  if (!Lookup(section, key, value)) return defaultValue;
  // The default is for a missing key only; a value without a number gives 0, not the default.
  // Callers for whom 0 makes no sense use GetIntNonZero or check the result themselves.
  return ParseInt(value);
}

int CSettings::GetIntNonZero(const std::string& section, const std::string& key, int defaultValue) const {
  const int value = GetInt(section, key, defaultValue);
  return value == 0 ? defaultValue : value;
}

void CSettings::WriteInt(const std::string& section, const std::string& key, int value) {
  m_file.Write(section, key, FormatInt(value));
}

int CSettings::GetColor(const std::string& section, const std::string& key, int defaultColor) const {
  return GetIntNonZero(section, key, defaultColor);
}

void CSettings::WriteColor(const std::string& section, const std::string& key, int color) {
  WriteInt(section, key, color);
}

char CSettings::GetChar(const std::string& section, const std::string& key, char defaultValue) const {
  std::string value;
  // The empty check must come before front(), which is undefined on an empty string.
  if (!Lookup(section, key, value) || value.empty()) return defaultValue;
  return value.front();
}

void CSettings::WriteChar(const std::string& section, const std::string& key, char value) {
  m_file.Write(section, key, std::string(1, value));
}

void CSettings::WriteTexts(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keys) {
  m_file.WriteKeys(section, keys);
}

void CSettings::RemoveKey(const std::string& section, const std::string& key) { m_file.Remove(section, key); }

void CSettings::EmptySection(const std::string& section) { m_file.EmptySection(section); }

std::string CSettings::NumberedKey(const std::string& name, int n) { return name + std::to_string(n); }

std::string CSettings::NumberedKey(const std::string& name, int n, const std::string& suffix) {
  return name + std::to_string(n) + suffix;
}

// Builds keys with two indexes, such as "Engine0Opt3" from "Engine", 0, "Opt" and 3.
std::string CSettings::NumberedKey(const std::string& name, int n, const std::string& middle, int m) {
  return name + std::to_string(n) + middle + std::to_string(m);
}

// --- Lists -------------------------------------------------------------------

std::vector<std::string> CSettings::ReadTextList(const std::string& section, const std::string& countKey,
                                                 const std::string& itemKey) const {
  std::vector<std::string> items;
  // A missing count reads as 0 and gives an empty list.
  const int count = ClampCount(GetInt(section, countKey, 0));
  // Items are numbered from 0, so a count of 2 reads Tag0 and Tag1. A missing item becomes an
  // empty text rather than being skipped, which keeps the later items at their positions.
  for (int i = 0; i < count; ++i) items.push_back(GetText(section, NumberedKey(itemKey, i)));
  return items;
}

void CSettings::WriteTextList(const std::string& section, const std::string& countKey,
                              const std::string& itemKey, const std::vector<std::string>& items) {
  std::vector<std::pair<std::string, std::string>> keys;
  keys.emplace_back(countKey, FormatInt(static_cast<int>(items.size())));
  for (std::size_t i = 0; i < items.size(); ++i) {
    keys.emplace_back(NumberedKey(itemKey, static_cast<int>(i)), items[i]);
  }
  // Replacing the whole section removes items beyond the new count: after three tags are cut to
  // one, Tag1 and Tag2 are gone from the file.
  m_file.WriteSection(section, keys);
}

std::vector<std::string> CSettings::ReadCustomTags() const {
  return ReadTextList("CustomTags", "TagCount", "Tag");
}

void CSettings::WriteCustomTags(const std::vector<std::string>& tags) {
  WriteTextList("CustomTags", "TagCount", "Tag", tags);
}

std::vector<std::string> CSettings::ReadHeadingLines() const {
  // Only a count of exactly 0, or a missing one, selects the built-in lines.
  if (GetInt("ScoreSheet", "LineCount", 0) == 0) return DefaultHeadingLines();
  return ReadTextList("ScoreSheet", "LineCount", "Line");
}

void CSettings::WriteHeadingLines(const std::vector<std::string>& lines) {
  // An empty list is stored as LineCount 0, so the next ReadHeadingLines returns the built-in
  // lines, not an empty list.
  WriteTextList("ScoreSheet", "LineCount", "Line", lines);
}

std::vector<std::pair<int, int>> CSettings::ReadIntPairs(const std::string& section, const std::string& keyA,
                                                         const std::string& keyB, int maxCount) const {
  std::vector<std::pair<int, int>> pairs;
  // The caller's limit is clamped too, so a negative maxCount reads nothing.
  for (int i = 0; i < ClampCount(maxCount); ++i) {
    const int a = GetInt(section, NumberedKey(keyA, i), -1);
    // No count is stored for pairs, so the first absent or negative keyA ends the list: with
    // ColId0, ColId1 and ColId3 present, only two pairs are read.
    if (a < 0) break;
    // The second number does not end the list; when its key is absent the pair carries -1 there.
    pairs.emplace_back(a, GetInt(section, NumberedKey(keyB, i), -1));
  }
  return pairs;
}

void CSettings::WriteIntPairs(const std::string& section, const std::string& keyA, const std::string& keyB,
                              const std::vector<std::pair<int, int>>& pairs) {
  std::vector<std::pair<std::string, std::string>> keys;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    keys.emplace_back(NumberedKey(keyA, static_cast<int>(i)), FormatInt(pairs[i].first));
    keys.emplace_back(NumberedKey(keyB, static_cast<int>(i)), FormatInt(pairs[i].second));
  }
  // Emptying the section is essential because the reader has no count to stop it. If five columns
  // were replaced by three and the old keys stayed, ColId3 and ColId4 would be read as two more
  // columns.
  m_file.WriteSection(section, keys);
}

std::vector<std::pair<int, int>> CSettings::ReadGameListColumns() const {
  return ReadIntPairs(kGameListCols, "ColId", "ColWidth", kMaxGameListColumns);
}

void CSettings::WriteGameListColumns(const std::vector<std::pair<int, int>>& columns) {
  WriteIntPairs(kGameListCols, "ColId", "ColWidth", columns);
}

std::vector<CEngineSettings> CSettings::ReadEngines(std::string* activeEngine) const {
  // The name is handed out as stored; it is not checked against the engines read below, so the
  // caller must cope with a name that matches none of them.
  if (activeEngine != nullptr) *activeEngine = GetText(kEngines, "ActiveEngine");
  std::vector<CEngineSettings> engines;
  const int count = ClampCount(GetInt(kEngines, "Count", 0));
  for (int n = 0; n < count; ++n) {
    CEngineSettings engine;
    engine.m_name = GetText(kEngines, NumberedKey("Engine", n));
    engine.m_path = GetText(kEngines, NumberedKey("Path", n));
    engine.m_initString = GetText(kEngines, NumberedKey("InitString", n));
    engine.m_formatOutput = GetBool(kEngines, NumberedKey("FormatOutput", n), true);
    engine.m_changeDir = GetBool(kEngines, NumberedKey("ChangeDir", n), false);
    // The comparison ignores case, and a missing or different text means Xboard. WriteEngines
    // relies on this by writing the key for Uci only.
    engine.m_protocol = EqualNoCase(GetText(kEngines, NumberedKey("Protocol", n)), "uci") ? EEngineProtocol::Uci
                                                                                         : EEngineProtocol::Xboard;
    const int lines = GetInt(kEngines, NumberedKey("Lines", n), 1);
    // Brings the number of lines into 1 to kMaxLines; a missing key gives 1, which is why
    // WriteEngines leaves the key out for that value.
    engine.m_lines = lines < 1 ? 1 : lines > CEngineSettings::kMaxLines ? CEngineSettings::kMaxLines : lines;
    const int options = ClampCount(GetInt(kEngines, NumberedKey("Engine", n, "OptCount"), 0));
    for (int m = 0; m < options; ++m) {
      const std::string option = GetText(kEngines, NumberedKey("Engine", n, "Opt", m));
      // An option is stored as name=value and split at the first equals sign, so the value may
      // contain more of them: "Path=a=b" gives the name "Path" and the value "a=b". Entries
      // without the sign or with an empty name are dropped, so the list can be shorter than
      // OptCount.
      const std::size_t equals = option.find('=');
      if (equals != std::string::npos && equals > 0) {
        engine.m_options.emplace_back(option.substr(0, equals), option.substr(equals + 1));
      }
    }
    const int commands = ClampCount(GetInt(kEngines, NumberedKey("Engine", n, "CmdCount"), 0));
    for (int m = 0; m < commands; ++m) {
      // Unlike options, commands are kept as they are, empty ones included, so their number always
      // equals the clamped count.
      engine.m_commands.push_back(GetText(kEngines, NumberedKey("Engine", n, "Cmd", m)));
    }
    engines.push_back(std::move(engine));
  }
  return engines;
}

// Gathers the keys of all engines before touching the file, then replaces the section in one call.
// That also removes the ViewHeight keys, so heights that should survive must be written with
// WriteViewHeight after this call, not before it.
void CSettings::WriteEngines(const std::vector<CEngineSettings>& engines, const std::string& activeEngine) {
  std::vector<std::pair<std::string, std::string>> keys;
  keys.emplace_back("Count", FormatInt(static_cast<int>(engines.size())));
  for (std::size_t i = 0; i < engines.size(); ++i) {
    const int n = static_cast<int>(i);
    const CEngineSettings& engine = engines[i];
    keys.emplace_back(NumberedKey("Engine", n), engine.m_name);
    keys.emplace_back(NumberedKey("Path", n), engine.m_path);
    keys.emplace_back(NumberedKey("InitString", n), engine.m_initString);
    keys.emplace_back(NumberedKey("FormatOutput", n), engine.m_formatOutput ? "1" : "0");
    keys.emplace_back(NumberedKey("ChangeDir", n), engine.m_changeDir ? "1" : "0");
    if (engine.m_protocol == EEngineProtocol::Uci) keys.emplace_back(NumberedKey("Protocol", n), "uci");
    if (engine.m_lines != 1) keys.emplace_back(NumberedKey("Lines", n), FormatInt(engine.m_lines));
    // OptCount is left out when there are no options, because a missing count reads back as 0.
    if (!engine.m_options.empty()) {
      keys.emplace_back(NumberedKey("Engine", n, "OptCount"), FormatInt(static_cast<int>(engine.m_options.size())));
      for (std::size_t m = 0; m < engine.m_options.size(); ++m) {
        keys.emplace_back(NumberedKey("Engine", n, "Opt", static_cast<int>(m)),
                          engine.m_options[m].first + "=" + engine.m_options[m].second);
      }
    }
    keys.emplace_back(NumberedKey("Engine", n, "CmdCount"), FormatInt(static_cast<int>(engine.m_commands.size())));
    for (std::size_t m = 0; m < engine.m_commands.size(); ++m) {
      keys.emplace_back(NumberedKey("Engine", n, "Cmd", static_cast<int>(m)), engine.m_commands[m]);
    }
  }
  keys.emplace_back("ActiveEngine", activeEngine);
  m_file.WriteSection(kEngines, keys);
}

int CSettings::ReadViewHeight(int boardSize) const {
  // The board size only forms the key name, so 2 reads ViewHeight2; it is not checked against
  // kBoardSizeCount.
  return GetInt(kEngines, NumberedKey("ViewHeight", boardSize), kDefaultViewHeight);
}

void CSettings::WriteViewHeight(int boardSize, int height) {
  WriteInt(kEngines, NumberedKey("ViewHeight", boardSize), height);
}

void CSettings::ReadAnimation(BoardSizeTable& stepSize, BoardSizeTable& frameDelay) const {
  for (int n = 0; n < kBoardSizeCount; ++n) {
    const int step = GetInt(kAnimation, NumberedKey("StepSizeBoard", n), kDefaultStepSize);
    const int delay = GetInt(kAnimation, NumberedKey("FrameDelay", n), 0);
    // A step below 1 is replaced by the default, not raised to 1: both 0 and -4 become 5. A delay
    // below 1 becomes 0 on the next line.
    stepSize[n] = step < 1 ? kDefaultStepSize : step;
    frameDelay[n] = delay < 1 ? 0 : delay;
  }
}

// Stores the tables unchanged; the lower limits apply on reading, so a step of 0 written here
// comes back as 5.
void CSettings::WriteAnimation(const BoardSizeTable& stepSize, const BoardSizeTable& frameDelay) {
  std::vector<std::pair<std::string, std::string>> keys;
  for (int n = 0; n < kBoardSizeCount; ++n) {
    keys.emplace_back(NumberedKey("StepSizeBoard", n), FormatInt(stepSize[n]));
    keys.emplace_back(NumberedKey("FrameDelay", n), FormatInt(frameDelay[n]));
  }
  m_file.WriteSection(kAnimation, keys);
}

// --- Fonts -------------------------------------------------------------------

std::string CSettings::FontSection(int role) { return ValidRole(role) ? kFontDefaults[role].section : ""; }

// The table covers face, size, bold and italic; underline and colour keep the values CFontSettings
// starts with. A role out of range returns such a fresh object unchanged.
CFontSettings CSettings::DefaultFont(int role) {
  CFontSettings font;
  if (!ValidRole(role)) return font;
  const FontDefault& fallback = kFontDefaults[role];
  font.m_faceName = fallback.faceName;
  font.m_size = fallback.size;
  font.m_bold = fallback.bold;
  font.m_italic = fallback.italic;
  return font;
}

CFontSettings CSettings::ReadFont(int role) const {
  // Starting from the role's default lets each key fall back on its own, so a section holding only
  // "Size" changes the size and nothing else.
  CFontSettings font = DefaultFont(role);
  if (!ValidRole(role)) return font;
  const std::string section = FontSection(role);
  font.m_faceName = GetText(section, "FaceName", font.m_faceName);
  font.m_size = GetInt(section, "Size", font.m_size);
  font.m_bold = GetBool(section, "Bold", font.m_bold);
  font.m_italic = GetBool(section, "Italic", font.m_italic);
  font.m_underline = GetBool(section, "Underline", font.m_underline);
  font.m_color = GetColor(section, "Color", font.m_color);
  return font;
}

void CSettings::WriteFont(int role, const CFontSettings& font) {
  // Without this check a role out of range would write its keys under an empty section name.
  if (!ValidRole(role)) return;
  WriteTexts(FontSection(role), {{"FaceName", font.m_faceName},
                                 {"Size", FormatInt(font.m_size)},
                                 {"Bold", font.m_bold ? "1" : "0"},
                                 {"Italic", font.m_italic ? "1" : "0"},
                                 {"Underline", font.m_underline ? "1" : "0"},
                                 {"Color", FormatInt(font.m_color)}});
}

// --- Files -------------------------------------------------------------------

std::string CSettings::DefaultReferencePath(const std::string& fileName) { return DataFolder() + fileName; }

std::string CSettings::EcoPath() const {
  // The default is an argument, so it is built on every call, even when a path is stored.
  // DataFolder is therefore asked each time, and a folder set with SetProgramFolder counts from
  // the next call on. If no folder is known, the default is the bare "ECO.TXT".
  return GetText(kFileLocations, "ECO", DefaultReferencePath("ECO.TXT"));
}

std::string CSettings::NagPath() const {
  return GetText(kFileLocations, "NAG", DefaultReferencePath("NAG.TXT"));
}

std::string CSettings::RatingSourcesPath() const {
  return GetText(kFileLocations, "RatingSources", DefaultReferencePath("RSOURCE.TXT"));
}

// The extensions are stored and returned without a leading dot.
std::string CSettings::HeaderExtension() const { return GetText(kFileExtensions, "Header", "pxh"); }

std::string CSettings::QueryExtension() const { return GetText(kFileExtensions, "Query", "pxq"); }

// --- General -----------------------------------------------------------------

int CSettings::RecentFileCount() const {
  const int count = GetInt(kGeneral, "MRU FILES", kDefaultRecentFiles);
  // A count out of range falls back to the default instead of the nearest limit: 20 gives 8, not
  // 16. A stored 0 is kept.
  return (count < 0 || count > kMaxRecentFiles) ? kDefaultRecentFiles : count;
}

int CSettings::DefaultBoardForScreen(int screenWidth) {
  // Widths up to 799 give 2, 800 to 1000 give 4, and 1001 or more give 5.
  if (screenWidth < 800) return 2;
  return screenWidth <= 1000 ? 4 : 5;
}

int CSettings::DefaultBoard(int screenWidth) const {
  // A stored board wins whatever the screen width, and a stored 0 counts as a choice because
  // GetInt, not GetIntNonZero, reads it.
  return GetInt(kGeneral, "DefaultBoard", DefaultBoardForScreen(screenWidth));
}

CFindSettings CSettings::ReadFindSettings() const {
  // A fresh object supplies the fallback for each key, so the defaults live in CFindSettings alone
  // and a partly filled section still works.
  const CFindSettings defaults;
  CFindSettings find;
  find.m_folder = GetText("FindGames", "Folder", defaults.m_folder);
  find.m_fileMask = GetText("FindGames", "FileMask", defaults.m_fileMask);
  find.m_checkSubFolders = GetBool("FindGames", "CheckSubFolders", defaults.m_checkSubFolders);
  find.m_matchCase = GetBool("FindGames", "MatchCase", defaults.m_matchCase);
  find.m_stringOption = GetInt("FindGames", "StringOption", defaults.m_stringOption);
  return find;
}

void CSettings::WriteFindSettings(const CFindSettings& find) {
  WriteTexts("FindGames", {{"Folder", find.m_folder},
                           {"FileMask", find.m_fileMask},
                           {"CheckSubFolders", find.m_checkSubFolders ? "1" : "0"},
                           {"MatchCase", find.m_matchCase ? "1" : "0"},
                           {"StringOption", FormatInt(find.m_stringOption)}});
}

std::string CSettings::PageMargin(const std::string& key) const {
  // The margin stays text and is not parsed here. CPageGeometry supplies the default for each key,
  // and CPageMarginStore::Load relies on this call for its five entries.
  return GetText(kPageSetup, key, CPageGeometry::DefaultMargin(key));
}

void CSettings::WritePageMargin(const std::string& key, const std::string& value) {
  WriteText(kPageSetup, key, value);
}

}  // namespace tarvolen
