#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// The longest line the reference text files (glyph texts, ECO descriptions,
// rating sources) may hold; the rest of a longer line is ignored.
constexpr std::size_t kMaxReferenceLine = 255;

// Reads a whole reference file. False when it cannot be opened or read, or
// is refused (not a regular file, or too large); error then gets the system
// error number.
bool ReadReferenceFile(const std::string& path, std::string& text, int& error);

// The lines of a reference file that carry data: without their line ends
// (LF, CR LF or CR), cut to kMaxReferenceLine characters, leaving out empty
// lines and comment lines (first character "*").
std::vector<std::string> ReferenceLines(const std::string& text);

}  // namespace tarvolen
