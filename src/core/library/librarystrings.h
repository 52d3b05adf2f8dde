#pragma once

namespace tarvolen {

// Numbers of the library's texts in the string table.
enum ELibraryString {
  kStrReadingGames = 371,
  kStrFileNotFound = 374,
  kStrWritingIndex = 376,
  kStrNoGamesMatching = 410,
  kStrFindGamesResult = 411,
  kStrWriting = 412,
  kStrReadingIndex = 413,
  kStrSearchLimitReached = 674,
  kStrFormatNotRecognized = 688,
  kStrOpenSavedQuery = 690,
  kStrSaveAsQuery = 691,
  kStrCancelButton = 739,
  kStrCloseButton = 740,
  // Column titles of the game list.
  kStrColumnNr = 420,
  kStrColumnEvent = 300,
  kStrColumnSite = 301,
  kStrColumnDate = 302,
  kStrColumnRound = 303,
  kStrColumnWhite = 402,
  kStrColumnBlack = 403,
  kStrColumnResult = 419,
  kStrColumnEco = 311,
  kStrColumnPlyCount = 660,
  kStrColumnFile = 418,
  kStrColumnOpening = 723,
  // Why a file was refused (strings_files.inc).
  kStrFileIsFolder = 7450,
  kStrFileNotRegular = 7451,
  kStrFileTooLarge = 7452,
};

// Messages of opening a library and of the find checks, which have no number.
inline constexpr const char kMsgCannotOpenFile[] = "Cannot open file";
inline constexpr const char kMsgFileNotFound[] = "File not found.";
inline constexpr const char kMsgNoGamesRecognized[] = "No PGN games were recognized.";
inline constexpr const char kMsgTooLargeForIndex[] =
    "The library is too large for an index (a game starts beyond 2 GB); it is read without one.";
inline constexpr const char kMsgPlayer1Required[] = "Player 1 is required if Player 2 is entered.";
inline constexpr const char kMsgEnterStartFolder[] = "Please enter starting folder.";
inline constexpr const char kMsgFolderNotFound[] = "Folder not found.";
inline constexpr const char kMsgNoExtensionInMask[] = "A file extension is not allowed in the file mask.";

}  // namespace tarvolen
