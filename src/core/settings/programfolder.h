#pragma once

#include <string>

namespace tarvolen {

// The folder of the running executable, ending in "/", where the reference
// files and help pages are installed. Empty when it cannot be determined,
// so that callers fall back to bare file names.
std::string ProgramFolder();

// The folder of the reference files and help pages, ending in "/": an
// installed program keeps them in ../share/tarvolen beside its bin folder;
// in a build they sit beside the program. Empty when the program's folder is.
std::string DataFolder();

// Overrides the folder (tests, and programs started from another place).
void SetProgramFolder(const std::string& folder);

}  // namespace tarvolen
