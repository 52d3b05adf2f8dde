#pragma once

#include <QDialog>

#include <atomic>
#include <string>

#include "pgn/gameloadresult.h"

class QWidget;

namespace tarvolen {

class CPgnReader;

// "Reading...": one game read on a worker thread, with Cancel. The dialog
// shows only when the reading lasts more than a moment (a game of hundreds
// of thousands of moves), so that ordinary games open without a flash, and
// the window never freezes while a long one is read.
class CGameReadingDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kShowDelayMs = 250;
  static constexpr int kPollMs = 50;

  // Reads the game at the reader's header offset. The reader and its game
  // belong to the worker until it ends; Cancel gives kCancelled.
  static CGameLoadResult Load(CPgnReader& reader, const std::string& path, QWidget* parent);
  // How long a reading runs before the dialog shows; 0 shows it at once
  // (tests).
  static void SetShowDelay(int milliseconds);

 private:
  CGameReadingDlg(const std::string& path, const std::atomic<bool>& done, QWidget* parent);
};

}  // namespace tarvolen
