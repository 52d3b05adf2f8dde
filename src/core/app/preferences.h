#pragma once

#include <string>
#include <vector>

namespace tarvolen {

class CSettings;

// A snapshot of the display, replay, open and colour preferences. The
// application loads one at start-up and after the Properties sheet closes
// with OK; every document takes its own copy, so a game window keeps its
// settings until it is told to reload them. A fresh record holds the
// defaults.
class CPreferences {
 public:
  // The board size default depends on the screen's width in pixels.
  static constexpr int kDefaultScreenWidth = 1024;

  explicit CPreferences(int screenWidth = kDefaultScreenWidth);

  void Load(const CSettings& settings, int screenWidth = kDefaultScreenWidth);

  // The heading template lines, read from the settings the first time they
  // are asked for after a load.
  const std::vector<std::string>& HeadingLines(const CSettings& settings);

  // What the On Open page stores, in its order.
  void SaveOnOpen(CSettings& settings) const;
  // What the Color / Font page stores (without the fonts); the score border
  // colour only when that row is in use.
  void SaveColors(CSettings& settings, bool scoreBorderInUse) const;

  bool operator==(const CPreferences&) const = default;

  // [Board], [CurMove], [Replay], [Edit], [WinPos]
  bool m_showLabels = true;
  bool m_monochrome = true;
  bool m_underlineCurMove = false;
  bool m_adornments = true;
  bool m_showMoves = true;
  bool m_solitaire = false;
  bool m_solitaireAutoPlay = true;
  bool m_saveWindowPosition = true;

  // [General]
  bool m_openWithNewGame = true;
  bool m_clearOnSetup = false;
  int m_defaultBoard;
  int m_defaultPieceSet = 1;
  int m_recentFileCount = 8;

  // [OnOpen]
  bool m_showLastMove = false;
  bool m_showGameMaximized = true;
  bool m_colorsReversed = false;
  bool m_showBoardOnly = false;
  bool m_applyNow = false;

  // [ScoreSheet] and [Caption]
  bool m_headingSuppressQ = true;
  std::string m_captionTemplate;
  bool m_captionSuppressQ = true;

  // [COLORS]: red + 256 * green + 65536 * blue
  int m_background;
  int m_boardBorder;
  int m_curMove;
  int m_hiLite;
  int m_legalMove;
  int m_liteSquare;
  int m_darkSquare;
  int m_scoreSheet;
  int m_arrowPen;
  int m_arrowBrush;
  int m_analysis;
  int m_clock;
  int m_scoreSheetBorder;
  int m_hand = 1;  // 1 the black hand, 0 the white hand
  bool m_synchFontColors = true;

  // [Notation]
  int m_scoreStyle = 0;

 private:
  std::vector<std::string> m_headingLines;
  bool m_headingLinesLoaded = false;
};

}  // namespace tarvolen
