#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tarvolen {

// Opens a file for reading only when it is a regular file: a folder, a pipe
// or a device where a file is expected would fail, block or never end. The
// open itself never blocks. Returns nullptr and sets error to the system
// error number on failure: EISDIR for a folder, ENOTSUP for a pipe, a socket
// or a device.
std::FILE* OpenRegularFile(const std::string& path, int& error);

// Whether the path names a regular file (following links).
bool IsRegularFile(const std::string& path);

// Reads a whole regular file of at most maxBytes bytes. False with the
// system error number (EFBIG when the file is larger) otherwise.
bool ReadSmallFile(const std::string& path, std::uint64_t maxBytes, std::string& contents, int& error);

}  // namespace tarvolen
