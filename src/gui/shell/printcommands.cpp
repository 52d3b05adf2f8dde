/*
 * Adds the commands for printing, print preview, printer setup and page margins to the main frame.
 * They work on one shared printer, so what the user chooses in one dialog holds for the next.
 * Printing and preview both end in PrintGame, which draws the active game through a score printer
 * and reports the outcome.
 */
#include "shell/printcommands.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/libdoc.h"
#include "gamewindow/pagemargindlg.h"
#include "gamewindow/scoreprinter.h"
#include "ground/commandids.h"
#include "ground/messagebox.h"
#include "shell/childframe.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

namespace tarvolen {
namespace {

// Prints the game under the wait cursor; a failure is shown in a box, and
// so are stored margins that had to give way, once per command (a preview
// prints again whenever its page changes).
void PrintGame(QWidget* parent, CLibDoc& document, QPrinter& printer, bool& marginsTold) {
  CLibApp* app = App();
  if (!app) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CScorePrinter scorePrinter(app->Settings(),
                             document.ScoreSource(app->Settings(), app->Notation()));
  QString error;
  const bool printed = scorePrinter.Print(printer, &error);
  // The normal cursor comes back before any message box opens, so the user does not face a box
  // under the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!printed) {
    CMessageBox::Information(parent, error);
  } else if (scorePrinter.MarginsReplaced() && !marginsTold) {
    marginsTold = true;
    CMessageBox::Information(parent, CScorePrinter::MarginsReplacedText());
  }
}

CLibDoc* ActiveDocument(CMainFrame& frame) {
  CChildFrame* child = frame.ActiveChildFrame();
  return child ? &child->Document() : nullptr;
}

}  // namespace

QPrinter& SharedPrinter() {
  // Never deleted: a printer must not outlive the application object in a
  // static's destructor.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

void InstallPrintCommands(CMainFrame& frame) {
  // Captures the frame by reference, which holds because the frame itself stores these handlers.
  auto needsGame = [&frame](CCommandState& state) { state.enabled = frame.ActiveChildFrame() != nullptr; };

  frame.AddFrameCommand(
      cmd::kFilePrint,
      [&frame] {
        CLibDoc* document = ActiveDocument(frame);
        if (!document) return;
        QPrintDialog dialog(&SharedPrinter(), &frame);
        bool marginsTold = false;
        // The dialog writes its choices into the shared printer, which is why that same printer is
        // passed on. Cancelling prints nothing.
        if (dialog.exec() == QDialog::Accepted) PrintGame(&frame, *document, SharedPrinter(), marginsTold);
      },
      needsGame);

  frame.AddFrameCommand(
      cmd::kFilePrintPreview,
      [&frame] {
        CLibDoc* document = ActiveDocument(frame);
        if (!document) return;
        QPrintPreviewDialog preview(&SharedPrinter(), &frame);
        bool marginsTold = false;
        // The preview asks for painting again while it is open. Capturing the flag by reference
        // works because exec does not return until the preview closes.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&frame, document, &marginsTold](QPrinter* printer) {
                           PrintGame(&frame, *document, *printer, marginsTold);
                         });
        preview.exec();
      },
      needsGame);

  // No state handler is given, so this command stays enabled without a game.
  frame.AddFrameCommand(cmd::kFilePrintSetup, [&frame] {
    QPageSetupDialog dialog(&SharedPrinter(), &frame);
    dialog.exec();
  });

  frame.AddFrameCommand(cmd::kFilePageSetup, [&frame] {
    CLibApp* app = App();
    if (!app) return;
    // The printable area in inches, without the printer's margins: Letter paper of 8.5x11 with
    // margins of 0.25 gives 8x10.5.
    const QRectF page = SharedPrinter().pageLayout().paintRect(QPageLayout::Inch);
    CPageMarginDlg dialog(app->Settings(), page.size(), &frame);
    dialog.exec();
  });
}

}  // namespace tarvolen
