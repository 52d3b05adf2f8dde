#include "shell/framecommands.h"

#include "dialogs/editcommands.h"
#include "engine/enginesdialog.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "library/gamelistprefsdlg.h"
#include "prefs/propertysheet.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"
#include "shell/printcommands.h"

namespace tarvolen {

namespace {

// The Properties command: runs the sheet and, after OK, reloads the
// application's preferences and tells every window what changed.
void RunPropertySheet(CMainFrame& frame) {
  CLibApp* app = App();
  if (!app) return;
  CPropertySheet sheet(app->Settings(), app->Preferences(), &frame);
  if (sheet.exec() != QDialog::Accepted) return;
  app->ReloadPreferences();
  const CPropertySheet::Changes changes = sheet.Result();
  frame.RelayPreferenceChanges(changes.preferences, changes.caption, changes.notation, changes.colorsOrFonts);
}

}  // namespace

// One line per command:
//   frame.AddFrameCommand(cmd::kX, [&frame] { CXDlg dialog(&frame); dialog.exec(); });
// with an optional third argument that sets the command's enabled and
// checked state. A command that nobody adds is shown disabled.
void InstallFrameCommands(CMainFrame& frame) {
  InstallPrintCommands(frame);
  frame.AddFrameCommand(cmd::kProperties, [&frame] { RunPropertySheet(frame); });
  frame.AddFrameCommand(cmd::kEngines, [&frame] {
    if (CLibApp* app = App()) {
      CEnginesDialog dialog(app->Settings(), &frame);
      // Running engines take "Scores from White's side" at once.
      if (dialog.exec() == QDialog::Accepted) frame.PostToAllWindows(kMsgUpdateColors);
    }
  });
  frame.AddFrameCommand(cmd::kCustomTags, [&frame] {
    if (CLibApp* app = App()) RunCustomTagsCommand(app->Settings(), &frame);
  });
  frame.AddFrameCommand(cmd::kGameListPreferences, [&frame] {
    if (CLibApp* app = App()) {
      CGameListPrefsDlg dialog(app->Columns(), app->Settings(), &frame);
      dialog.exec();
    }
  });
}

}  // namespace tarvolen
