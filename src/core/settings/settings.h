#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/enginesettings.h"
#include "settings/findsettings.h"
#include "settings/fontsettings.h"
#include "settings/inifile.h"

namespace tarvolen {

// Typed access to the program's settings file, "TARVOLEN.INI", key by key.
// Every key has a default; nothing is cached, so a read always sees the last
// write. Write failures are not reported: the program goes on with what it
// has, and the old file stays intact.
class CSettings {
 public:
  static constexpr const char* kFileName = "TARVOLEN.INI";
  static constexpr std::size_t kMaxTextLength = 511;
  static constexpr int kBoardSizeCount = 7;
  // Counts read from the file are trusted only up to here, so a damaged
  // count cannot make a list of millions of empty items.
  static constexpr int kMaxListCount = 4096;

  // The file named by $TARVOLEN_INI, else TARVOLEN.INI in
  // $XDG_CONFIG_HOME/tarvolen, else in ~/.config/tarvolen.
  CSettings();
  explicit CSettings(std::string path);

  static std::string DefaultPath();
  const std::string& Path() const { return m_file.Path(); }
  // See CIniFile::ReadError: a refused settings file reads as all defaults.
  int ReadError() const { return m_file.ReadError(); }
  // See CIniFile::WriteError: why changes would not be kept; 0 when they are.
  int WriteError() const { return m_file.WriteError(); }
  // Settings stored together (at exit) reach the disk in one write when the
  // last hold ends; see CIniFile::HoldWrites.
  void HoldWrites() { m_file.HoldWrites(); }
  void ReleaseWrites() { m_file.ReleaseWrites(); }

  // --- Typed keys -------------------------------------------------------
  bool HasKey(const std::string& section, const std::string& key) const;

  // At most 511 characters of the stored text; the default when missing.
  std::string GetText(const std::string& section, const std::string& key,
                      const std::string& defaultValue = std::string()) const;
  void WriteText(const std::string& section, const std::string& key, const std::string& value);

  // True when the stored number is not 0; an empty or wordy value is false.
  bool GetBool(const std::string& section, const std::string& key, bool defaultValue) const;
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // The decimal number at the start of the value, 0 when there is none.
  int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
  // As GetInt, but a stored 0 (or no number at all) also gives the default.
  int GetIntNonZero(const std::string& section, const std::string& key, int defaultValue) const;
  void WriteInt(const std::string& section, const std::string& key, int value);

  // Colours are red + 256 * green + 65536 * blue; a stored 0 (black) gives
  // the default colour.
  int GetColor(const std::string& section, const std::string& key, int defaultColor) const;
  void WriteColor(const std::string& section, const std::string& key, int color);

  // The first character of the value; the default when the key is missing
  // or its value is empty.
  char GetChar(const std::string& section, const std::string& key, char defaultValue) const;
  void WriteChar(const std::string& section, const std::string& key, char value);

  // Several text keys of one section in one write of the file.
  void WriteTexts(const std::string& section, const std::vector<std::pair<std::string, std::string>>& keys);

  void RemoveKey(const std::string& section, const std::string& key);
  void EmptySection(const std::string& section);

  // "%s%d", "%s%d%s" and "%s%d%s%d" keys.
  static std::string NumberedKey(const std::string& name, int n);
  static std::string NumberedKey(const std::string& name, int n, const std::string& suffix);
  static std::string NumberedKey(const std::string& name, int n, const std::string& middle, int m);

  // Decimal text of a number as the file stores it; its reading rule.
  static std::string FormatInt(int value);
  static int ParseInt(const std::string& text);

  // --- Lists ------------------------------------------------------------
  // countKey holds the number of items, itemKey + n each item. Writing
  // empties the section first, then writes the count and the items.
  std::vector<std::string> ReadTextList(const std::string& section, const std::string& countKey,
                                        const std::string& itemKey) const;
  void WriteTextList(const std::string& section, const std::string& countKey,
                     const std::string& itemKey, const std::vector<std::string>& items);

  // [CustomTags] TagCount, Tag0...
  std::vector<std::string> ReadCustomTags() const;
  void WriteCustomTags(const std::vector<std::string>& tags);

  // [ScoreSheet] LineCount, Line0...; LineCount 0 gives the built-in lines.
  // Writing empties the whole section, so SuppressQ returns to its default.
  std::vector<std::string> ReadHeadingLines() const;
  void WriteHeadingLines(const std::vector<std::string>& lines);

  // Pairs keyA + n, keyB + n for n from 0 until keyA is negative or absent
  // (absent keys read as -1), at most maxCount pairs.
  std::vector<std::pair<int, int>> ReadIntPairs(const std::string& section, const std::string& keyA,
                                                const std::string& keyB, int maxCount) const;
  void WriteIntPairs(const std::string& section, const std::string& keyA, const std::string& keyB,
                     const std::vector<std::pair<int, int>>& pairs);

  // [GameListCols] ColId0, ColWidth0, ... as (column id, width); empty when
  // nothing is stored (the caller then uses its default columns).
  static constexpr int kMaxGameListColumns = 12;
  std::vector<std::pair<int, int>> ReadGameListColumns() const;
  void WriteGameListColumns(const std::vector<std::pair<int, int>>& columns);

  // [Engines]: the engines, and the name of the active one. Writing empties
  // the section (the ViewHeight keys too) and writes ActiveEngine last.
  std::vector<CEngineSettings> ReadEngines(std::string* activeEngine = nullptr) const;
  void WriteEngines(const std::vector<CEngineSettings>& engines, const std::string& activeEngine);

  // [Engines] ViewHeightN: analysis pane height for board size index N.
  int ReadViewHeight(int boardSize) const;
  void WriteViewHeight(int boardSize, int height);

  // [Animation] StepSizeBoardN (below 1 reads as 5) and FrameDelayN (below
  // 1 reads as 0) for the seven board sizes.
  using BoardSizeTable = std::array<int, kBoardSizeCount>;
  void ReadAnimation(BoardSizeTable& stepSize, BoardSizeTable& frameDelay) const;
  void WriteAnimation(const BoardSizeTable& stepSize, const BoardSizeTable& frameDelay);

  // --- Fonts ------------------------------------------------------------
  // Section of a font role ("MoveFont" ...); empty for a role out of range.
  static std::string FontSection(int role);
  static CFontSettings DefaultFont(int role);
  CFontSettings ReadFont(int role) const;
  void WriteFont(int role, const CFontSettings& font);

  // --- Files ------------------------------------------------------------
  // The data folder (beside the program, or its installed share folder)
  // followed by the file name.
  static std::string DefaultReferencePath(const std::string& fileName);
  std::string EcoPath() const;
  std::string NagPath() const;
  std::string RatingSourcesPath() const;
  std::string HeaderExtension() const;
  std::string QueryExtension() const;

  // --- General ----------------------------------------------------------
  // [General] MRU FILES: a count outside 0 to 16 gives 8.
  int RecentFileCount() const;
  // [General] DefaultBoard, whose default depends on the screen width.
  static int DefaultBoardForScreen(int screenWidth);
  int DefaultBoard(int screenWidth) const;

  // [FindGames]: each key with its default.
  CFindSettings ReadFindSettings() const;
  void WriteFindSettings(const CFindSettings& find);

  // [PageSetup] Top, Bottom, Left, Right and Gutter, each with its default.
  std::string PageMargin(const std::string& key) const;
  void WritePageMargin(const std::string& key, const std::string& value);

 private:
  bool Lookup(const std::string& section, const std::string& key, std::string& value) const;

  CIniFile m_file;
};

// Colour value of red, green and blue, each 0 to 255.
constexpr int RgbColor(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

}  // namespace tarvolen
