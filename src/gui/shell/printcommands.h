#pragma once

class QPrinter;

namespace tarvolen {

class CMainFrame;

// Print, Print Preview, Print Setup and Page Margin Setup of the main
// window. The printer keeps the chosen printer and paper for the run.
void InstallPrintCommands(CMainFrame& frame);
QPrinter& SharedPrinter();

}  // namespace tarvolen
