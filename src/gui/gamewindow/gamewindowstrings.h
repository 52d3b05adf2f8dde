#pragma once

namespace tarvolen {

// Numbers of the game window's texts in the string table.
enum EGameWindowString {
  kStrSolitaireMode = 347,
  kStrTooManyTimers = 684,
  kStrUndoDone = 724,
  kStrRedoDone = 732,
  kStrClipboardFailed = 742,
  kStrEndOfGame = 768,
  kStrExportReducedTitle = 668,
  kStrExportStandardTitle = 753,
};

}  // namespace tarvolen
