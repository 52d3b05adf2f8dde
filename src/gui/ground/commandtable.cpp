/*
 * Holds the fixed table from command number to menu text and extra accelerator, and finds rows in
 * it. A text can carry an ampersand before the letter Qt underlines in menus, and a tab followed
 * by the accelerator. CCommandRegistry splits the text at the tab when it first makes an action,
 * so a change here reaches the menus, tool bars and shortcuts together. Numbers without a row,
 * such as those of the recent files and the engine games, give null from CommandInfo.
 */
#include "ground/commandtable.h"

#include <algorithm>
#include <array>

#include "ground/commandids.h"

namespace tarvolen {

namespace {

using namespace cmd;

// In the first row the label is "&New" and the key Ctrl+N; the Undo row yields Ctrl+Z and then
// Alt+Backspace from its third field. Keep one row per number, since a second would never be
// found, and one row per key, since Qt runs neither of two enabled actions that share a shortcut
// in the same window. Texts must stay within Latin-1, which is how the registry decodes them. The
// array's size is deduced from the rows, so adding one needs no count. Check marks are not set
// here but in the registry's kCheckable list.
constexpr std::array kCommands = {
    CCommandInfo{kFileNew, "&New\tCtrl+N", nullptr},
    CCommandInfo{kFileOpen, "&Open...\tCtrl+O", nullptr},
    CCommandInfo{kFileClose, "&Close", nullptr},
    CCommandInfo{kFileSave, "&Save\tCtrl+S", nullptr},
    CCommandInfo{kFileSaveAs, "Save &As...", nullptr},
    CCommandInfo{kSaveIntoLibrary, "Save Into Li&brary...", nullptr},
    CCommandInfo{kReplaceInLibrary, "R&eplace In Library", nullptr},
    CCommandInfo{kFilePageSetup, "Page Margin Set&up...", nullptr},
    CCommandInfo{kFilePrintSetup, "P&rint Setup...", nullptr},
    CCommandInfo{kFilePrint, "&Print...\tCtrl+P", nullptr},
    CCommandInfo{kFilePrintPreview, "Print Pre&view", nullptr},
    CCommandInfo{kOpenSelectionList, "Open Selection &List...\tCtrl+L", nullptr},
    CCommandInfo{kOpenNextGameInList, "Open Nex&t Game In List\tCtrl+T", nullptr},
    CCommandInfo{kFindGames, "Find &Games...\tCtrl+F", nullptr},
    CCommandInfo{kOpenSavedQuery, "Open Saved &Query...\tCtrl+Q", nullptr},
    CCommandInfo{kCloseAll, "Close Al&l", nullptr},
    CCommandInfo{kFindPositions, "Find Positions...\tCtrl+Shift+F", nullptr},
    CCommandInfo{kIndexPgnFile, "&Index PGN File...", nullptr},
    CCommandInfo{kExportReduced, "Export In Red&uced Format...", nullptr},
    CCommandInfo{kExportStandard, "Export In Stan&dard PGN Format...", nullptr},
    CCommandInfo{kAppExit, "E&xit", nullptr},

    CCommandInfo{kEditUndo, "&Undo\tCtrl+Z", "Alt+Backspace"},
    CCommandInfo{kEditRedo, "&Redo\tCtrl+Y", nullptr},
    CCommandInfo{kCopyGamePgn, "&Copy Game as PGN\tCtrl+C", "Ctrl+Insert"},
    CCommandInfo{kCopyGameText, "Copy Game as T&ext\tCtrl+E", nullptr},
    CCommandInfo{kCopyPositionBitmap, "Copy Position as &Bitmap\tCtrl+B", nullptr},
    CCommandInfo{kCopyPositionDiagram, "Copy Position as D&iagram\tCtrl+I", nullptr},
    CCommandInfo{kCopyPositionFen, "Copy Position as &FEN\tCtrl+J", nullptr},
    CCommandInfo{kPaste, "&Paste PGN Game/FEN Position\tCtrl+V", nullptr},
    CCommandInfo{kDeleteMove, "&Delete Move", nullptr},
    CCommandInfo{kGameTags, "&Game Tags...\tCtrl+G", nullptr},
    CCommandInfo{kMoveAnnotation, "Move &Annotation...\tCtrl+M", nullptr},
    CCommandInfo{kSetupPosition, "&Setup Position...", nullptr},
    CCommandInfo{kToggleDiagram, "&Toggle Diagram\tCtrl+D", nullptr},
    CCommandInfo{kAdornPosition, "Adorn Positio&n...\tCtrl+R", nullptr},
    CCommandInfo{kErrorDetails, "Error &Details...", nullptr},

    CCommandInfo{kIncreaseSize, "&Increase size\tCtrl+Shift+I", nullptr},
    CCommandInfo{kDecreaseSize, "&Decrease size\tCtrl+Shift+D", nullptr},
    CCommandInfo{kReverseColors, "&Reverse colors\tCtrl+Shift+R", nullptr},
    CCommandInfo{kBoardSize1, "Board &1 - 21 X 21\tCtrl+Shift+1", nullptr},
    CCommandInfo{kBoardSize2, "Board &2 - 34 X 34\tCtrl+Shift+2", nullptr},
    CCommandInfo{kBoardSize3, "Board &3 - 40 X 40\tCtrl+Shift+3", nullptr},
    CCommandInfo{kBoardSize4, "Board &4 - 50 X 50\tCtrl+Shift+4", nullptr},
    CCommandInfo{kBoardSize5, "Board 5 - 64 X 64\tCtrl+Shift+5", nullptr},
    CCommandInfo{kBoardSize6, "Board 6 - 80 X 80\tCtrl+Shift+6", nullptr},
    CCommandInfo{kFitToWindow, "&Fit to Window\tCtrl+Shift+7", nullptr},
    CCommandInfo{kPieceSetLinares, "Set 1 - &Linares\tCtrl+Shift+L", nullptr},
    CCommandInfo{kPieceSetHastings, "Set 2 - &Hastings\tCtrl+Shift+H", nullptr},
    CCommandInfo{kPieceSetZurich, "Set 3 - &Zurich\tCtrl+Shift+Z", nullptr},
    CCommandInfo{kAdornments, "Ad&ornments\tAlt+Shift+O", nullptr},
    CCommandInfo{kBoardOnly, "&Board Only\tAlt+Shift+B", nullptr},
    CCommandInfo{kLabels, "&Labels", nullptr},
    CCommandInfo{kLegalMoves, "Le&gal Moves", nullptr},
    CCommandInfo{kPawnsOnly, "&Pawns Only", nullptr},

    CCommandInfo{kBeginningOfGame, "&Begining of game\tCtrl+Home", nullptr},
    CCommandInfo{kPriorVariation, "Prio&r variation\tCtrl+Up Arrow", nullptr},
    CCommandInfo{kFirstMove, "&First move\tCtrl+Left Arrow", nullptr},
    CCommandInfo{kPriorMove, "&Prior move\tLeft Arrow", nullptr},
    CCommandInfo{kNextMove, "&Next move\tRight Arrow", nullptr},
    CCommandInfo{kLastMove, "&Last move\tCtrl+Right Arrow", nullptr},
    CCommandInfo{kNextVariation, "Ne&xt variation\tCtrl+Down Arrow", nullptr},
    CCommandInfo{kEndOfGame, "&End of game\tCtrl+End", nullptr},
    CCommandInfo{kAutoPlay, "&Auto-Play\tAlt+Shift+A", nullptr},
    CCommandInfo{kAnimation, "Ani&mation", nullptr},
    CCommandInfo{kAdjustAnimation, "Ad&just Animation...", nullptr},
    CCommandInfo{kSolitaire, "&Solitaire\tAlt+Shift+S", nullptr},

    CCommandInfo{kAnalyzePosition, "Analyze Position\tCtrl+A", nullptr},
    CCommandInfo{kSwitchEngine, "Switch Engine\tCtrl+W", nullptr},
    CCommandInfo{kPauseAnalysis, "Pause Analysis Output\tCtrl+U", nullptr},
    CCommandInfo{kCopyAnalysis, "Copy Analysis to Clipboard\tCtrl+K", nullptr},
    CCommandInfo{kIncreaseAnalysis, "&Increase Analysis Window\tAlt+Shift+I", nullptr},
    CCommandInfo{kDecreaseAnalysis, "&Decrease Analysis Window\tAlt+Shift+D", nullptr},
    CCommandInfo{kAnnotateGame, "A&nnotate Game...", nullptr},

    CCommandInfo{kGlyphGood, "! Good Move", nullptr},
    CCommandInfo{kGlyphPoor, "? Poor Move", nullptr},
    CCommandInfo{kGlyphSpeculative, "!? Speculative Move", nullptr},
    CCommandInfo{kGlyphQuestionable, "?! Questionable Move", nullptr},
    CCommandInfo{kGlyphVeryGood, "!! Very Good Move", nullptr},
    CCommandInfo{kGlyphVeryPoor, "?? Very Poor Move", nullptr},

    CCommandInfo{kViewMainBar, "&Main Bar", nullptr},
    CCommandInfo{kViewReplayBar, "&Replay Bar", nullptr},
    CCommandInfo{kViewOpeningTree, "&Opening Tree", nullptr},
    CCommandInfo{kViewEvalGraph, "&Evaluation Graph", nullptr},
    CCommandInfo{kViewStatusBar, "&Status Bar", nullptr},
    CCommandInfo{kGameListPreferences, "&Game List Preferences...", nullptr},
    CCommandInfo{kCustomTags, "Custom &Tags", nullptr},
    CCommandInfo{kProperties, "&Properties", nullptr},
    CCommandInfo{kEngines, "&Engines", nullptr},
    CCommandInfo{kWindowNew, "&New Window", nullptr},
    CCommandInfo{kWindowArrange, "&Arrange Icons", nullptr},
    CCommandInfo{kWindowCascade, "&Cascade", nullptr},
    CCommandInfo{kWindowTileHorz, "&Tile Horizontally", nullptr},
    CCommandInfo{kWindowTileVert, "Tile &Vertically", nullptr},
    CCommandInfo{kHelpContents, "&Contents", nullptr},
    CCommandInfo{kHelpIndex, "&Index", nullptr},
    CCommandInfo{kHelpSearch, "&Search", nullptr},
    CCommandInfo{kAppAbout, "&About Tarvolen...", nullptr},
};

}  // namespace

// Hands out a view of the rows in the order written above, without copying them. The array is a
// constant that lives as long as the program, and its texts are string literals, so the span,
// pointers to rows and the texts themselves may be kept by the caller.
std::span<const CCommandInfo> CommandTable() { return kCommands; }

// Searches from the top and returns a pointer into the table, not a copy. A lookup of kFilePrint,
// 57607, stops at the tenth row. Null means that the number has no row; callers have to test for
// it, as CCommandRegistry::Action does, which then leaves the action without text and shortcuts.
const CCommandInfo* CommandInfo(int id) {
  // The rows follow the menus and are not sorted by number: 57604 is followed by 33062. A binary
  // search would therefore miss rows, while this one works in any order. The registry looks a
  // number up once, when it makes the action.
  const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                  [id](const CCommandInfo& info) { return info.id == id; });
  // The end iterator must not be dereferenced, so it is compared first; otherwise the iterator is
  // turned into a plain pointer to the row.
  return found == kCommands.end() ? nullptr : &*found;
}

}  // namespace tarvolen
