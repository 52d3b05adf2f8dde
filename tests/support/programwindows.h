#pragma once

// The program's windows as the widget tests that drive whole commands start
// and end them.

#include <QCoreApplication>
#include <QPushButton>
#include <QSize>
#include <QTest>

#include <memory>

#include "ground/messagebox.h"
#include "guitestsupport.h"
#include "library/gamelistctrl.h"
#include "library/selectgamedlg.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

namespace tarvolen::test {

// The settings back to their defaults, then the application and its main
// frame, shown unless told not to. False when the frame never came on the
// screen.
[[nodiscard]] inline bool StartProgram(std::unique_ptr<CLibApp>& app, std::unique_ptr<CMainFrame>& frame,
                                       QSize size = {}, bool show = true) {
  ResetSettings();
  app = std::make_unique<CLibApp>();
  frame = std::make_unique<CMainFrame>();
  app->SetMainFrame(frame.get());
  if (!size.isEmpty()) frame->resize(size);
  if (!show) return true;
  frame->show();
  return QTest::qWaitForWindowExposed(frame.get());
}

// Closes every window, answering No to each question (such as whether to
// save a changed game), and ends the program's objects.
inline void StopProgram(std::unique_ptr<CLibApp>& app, std::unique_ptr<CMainFrame>& frame) {
  CMessageBox::SetAnswerer([](const QString&) { return static_cast<int>(CMessageBox::kNo); });
  frame->CloseAllChildFrames();
  CMessageBox::SetAnswerer(nullptr);
  frame.reset();
  app.reset();
}

// Picks one row of the selection list when it comes, and presses OK.
inline void PickRowWhenListed(int row) {
  WhenModal<CSelectGameDlg>([row](CSelectGameDlg* dialog) {
    dialog->ListCtrl().ClickRow(row, false);
    QCoreApplication::sendPostedEvents(dialog);
    dialog->OkButton()->click();
  });
}

}  // namespace tarvolen::test
