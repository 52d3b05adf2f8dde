#pragma once

#include <string>

namespace tarvolen {

// The folder of the running executable, ending in "/", where the reference
// files and help pages are installed. Empty when it cannot be determined,
// so that callers fall back to bare file names.
std::string ProgramFolder();

// Overrides the folder (tests, and programs started from another place).
void SetProgramFolder(const std::string& folder);

}  // namespace tarvolen
