#pragma once

namespace tarvolen {

class CMainFrame;

// Adds the commands that open the program's tool dialogs to the frame. Each
// part of the program that brings a frame command adds its line here.
void InstallFrameCommands(CMainFrame& frame);

}  // namespace tarvolen
