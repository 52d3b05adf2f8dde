#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

// Splits text into words the way a POSIX shell does, without running one:
// blanks separate words, '...' keeps everything literally, "..." keeps
// blanks and lets a backslash escape \ " $ ` and a line feed, and outside
// quotes a backslash takes the next character literally. Nothing is expanded.
// Returns false (and no words) for an unterminated quote or a final lone
// backslash.
bool SplitCommandLine(std::string_view text, std::vector<std::string>& words);

// The folder of an engine's executable, up to and including its last "/";
// empty when there is no "/" or the only one is the first character.
std::string EngineDirectory(const std::string& file);

}  // namespace tarvolen
