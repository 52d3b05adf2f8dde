#pragma once

#include <string>

namespace tarvolen {

// Why a file cannot be opened as a game or a library, told the same way by
// the window and every command: 0 when it is a regular file that may be
// read; else the system error number (ENOENT, EACCES ...), EISDIR for a
// folder, ENOTSUP for a device, a pipe or a socket.
int LibraryFileError(const std::string& path);

// The reason in a sentence: "File not found." for a missing file, our own
// words for a folder or a device, the system's words for the rest.
std::string CannotOpenReason(int error);

// "Cannot open file' PATH'" and the reason on a line of its own.
std::string CannotOpenText(const std::string& path, int error);

// The reason as part of a sentence ("it is a folder"), for the messages
// about settings and reference files.
std::string FileRefusalReason(int error);

}  // namespace tarvolen
