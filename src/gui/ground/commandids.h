/*
 * Defines the number of each command, grouped by menu. The menu table, the icon map and the
 * registry's list of check marks are keyed by these constants, and the registry passes them to the
 * command targets. Two commands must not share a number, since the registry keeps one action per
 * number and the table search stops at the first match. A new command usually needs a row in the
 * table too, or its action has no text.
 */
#pragma once

namespace tarvolen::cmd {

// Command numbers of the menus, tool bars and accelerators. They are the
// program's resource numbers and stay as they are: saved tool bar layouts and
// the tests name commands by them.

// File
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
// The File group is not one block of numbers: this one and the next lie far from 57600 to 57604,
// so a range test cannot stand for the menu.
inline constexpr int kSaveIntoLibrary = 33062;
inline constexpr int kReplaceInLibrary = 33063;
inline constexpr int kFilePageSetup = 57605;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
inline constexpr int kFileMruFirst = 57616;  // the recent files, up to 16
// Inclusive: 57631 - 57616 + 1 gives 16 entries, and the one at index n, from 0, is kFileMruFirst
// + n. The command table has no rows for them, so their actions start without text.
inline constexpr int kFileMruLast = 57631;
inline constexpr int kOpenSelectionList = 32913;
inline constexpr int kOpenNextGameInList = 32963;
inline constexpr int kFindGames = 32826;
inline constexpr int kOpenSavedQuery = 32916;
inline constexpr int kCloseAll = 32968;
inline constexpr int kFindPositions = 32914;
inline constexpr int kIndexPgnFile = 32921;
inline constexpr int kExportReduced = 32940;
inline constexpr int kExportStandard = 33013;
inline constexpr int kAppExit = 57665;

// Edit
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditRedo = 57644;
inline constexpr int kCopyGamePgn = 57634;
inline constexpr int kCopyGameText = 32992;
inline constexpr int kCopyPositionBitmap = 32859;
inline constexpr int kCopyPositionDiagram = 32990;
inline constexpr int kCopyPositionFen = 32935;
// One command for both a PGN game and a FEN position, as its menu text says.
inline constexpr int kPaste = 32938;
inline constexpr int kDeleteMove = 32857;
inline constexpr int kGameTags = 32778;
inline constexpr int kMoveAnnotation = 32820;
inline constexpr int kSetupPosition = 32856;
// Despite the name its menu item has no check mark: it is not in the registry's kCheckable list.
inline constexpr int kToggleDiagram = 32919;
inline constexpr int kAdornPosition = 32989;
inline constexpr int kErrorDetails = 32981;

// Board
inline constexpr int kIncreaseSize = 32794;
inline constexpr int kDecreaseSize = 32795;
inline constexpr int kReverseColors = 32813;
inline constexpr int kBoardSize1 = 32796;  // size index 0
inline constexpr int kBoardSize2 = 32797;  // size index 2
inline constexpr int kBoardSize3 = 32798;  // size index 3
inline constexpr int kBoardSize4 = 32799;  // size index 4
// The numbers do not run on from kBoardSize4, so a size cannot be worked out by subtraction:
// kBoardSize1 + 5 is 32801, which is kFirstMove. Size index 1 has no command.
inline constexpr int kBoardSize5 = 32880;  // size index 5
inline constexpr int kBoardSize6 = 32889;  // size index 6
inline constexpr int kFitToWindow = 33040;  // the size that follows the window
// The menu calls this Set 1 and Hastings Set 2, while the piece set numbers are 1 and 0.
// Subtracting 32942 from the command gives the piece set, not the number in the menu.
inline constexpr int kPieceSetLinares = 32943;   // piece set 1
inline constexpr int kPieceSetHastings = 32942;  // piece set 0
inline constexpr int kPieceSetZurich = 32944;    // piece set 2
inline constexpr int kAdornments = 33014;
inline constexpr int kBoardOnly = 33015;
inline constexpr int kLabels = 32858;
inline constexpr int kLegalMoves = 32879;
inline constexpr int kPawnsOnly = 32977;

// Replay
inline constexpr int kBeginningOfGame = 32891;
inline constexpr int kPriorVariation = 32896;
// Distinct from kBeginningOfGame: the menu gives this one Ctrl+Left and the other Ctrl+Home.
inline constexpr int kFirstMove = 32801;
inline constexpr int kPriorMove = 32802;
inline constexpr int kNextMove = 32803;
inline constexpr int kLastMove = 32804;
inline constexpr int kNextVariation = 32894;
inline constexpr int kEndOfGame = 32893;
inline constexpr int kAutoPlay = 32806;
inline constexpr int kAnimation = 32876;
// Unlike kAnimation beside it, this carries no check mark.
inline constexpr int kAdjustAnimation = 32961;
inline constexpr int kSolitaire = 32882;

// Analysis
inline constexpr int kAnalyzePosition = 32969;
inline constexpr int kSwitchEngine = 33012;
inline constexpr int kPauseAnalysis = 32994;
inline constexpr int kCopyAnalysis = 33005;
// Meant for the analysis window, by its menu text; the board's counterpart is kIncreaseSize.
inline constexpr int kIncreaseAnalysis = 32995;
inline constexpr int kDecreaseAnalysis = 32996;
inline constexpr int kAnnotateGame = 33029;

// The board's context menu
inline constexpr int kGlyphGood = 33006;
inline constexpr int kGlyphPoor = 33007;
// The six glyphs run in menu order, not in that of the PGN annotation codes. Counting from 1, this
// is the third, but !? is code 5, so a lookup is needed, not a subtraction.
inline constexpr int kGlyphSpeculative = 33008;
inline constexpr int kGlyphQuestionable = 33009;
inline constexpr int kGlyphVeryGood = 33010;
inline constexpr int kGlyphVeryPoor = 33011;

// Engine games: no menu entries; kept so their numbers stay taken.
inline constexpr int kPlayEngine = 33017;
// CommandInfo returns null for the numbers of this group.
inline constexpr int kEngineMoveNow = 33018;
inline constexpr int kEngineTakeBack = 33019;
inline constexpr int kEngineWatch = 33020;
inline constexpr int kEngineUnnamed = 33021;
inline constexpr int kEngineOfferDraw = 33022;
inline constexpr int kEngineResign = 33023;
inline constexpr int kFeatureNotImplemented = 33025;
inline constexpr int kToggleTryOut = 33027;

// View, Tools, Window, Help
inline constexpr int kViewMainBar = 59392;
inline constexpr int kViewReplayBar = 32868;
inline constexpr int kViewStatusBar = 59393;
// The five View toggles, from the main bar to the evaluation graph, are also listed in kCheckable;
// a new one must be added there to show its mark.
inline constexpr int kViewOpeningTree = 33061;
inline constexpr int kViewEvalGraph = 33066;
inline constexpr int kGameListPreferences = 32937;
inline constexpr int kCustomTags = 32957;
inline constexpr int kProperties = 32964;
inline constexpr int kEngines = 32975;
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorz = 57651;
inline constexpr int kWindowTileVert = 57652;
inline constexpr int kHelpContents = 32999;
// kAppExit, 57665, lies between kAppAbout and this number, so a range over the two would take in
// Exit.
inline constexpr int kHelpIndex = 57666;
inline constexpr int kHelpSearch = 33001;
inline constexpr int kAppAbout = 57664;

}  // namespace tarvolen::cmd
