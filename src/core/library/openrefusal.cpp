/*
 * Finds out whether a library file can be read by opening and closing it, and turns the resulting
 * error number into text. CannotOpenText builds on CannotOpenReason, which handles missing files
 * itself and leaves the rest to FileRefusalReason.
 */
#include "library/openrefusal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/asciicase.h"
#include "base/regularfile.h"
#include "library/librarystrings.h"
#include "resources/stringtable.h"

namespace tarvolen {

int LibraryFileError(const std::string& path) {
  int error = 0;
  std::FILE* file = OpenRegularFile(path, error);
  // A failed open that left no error number still counts as missing, because returning 0 would
  // mean readable.
  if (file == nullptr) return error != 0 ? error : ENOENT;
  std::fclose(file);
  return 0;
}

std::string FileRefusalReason(int error) {
  switch (error) {
    case EISDIR: return StringText(kStrFileIsFolder);
    case ENOTSUP: return StringText(kStrFileNotRegular);
    case EFBIG: return StringText(kStrFileTooLarge);
    default: return std::strerror(error);
  }
}

std::string CannotOpenReason(int error) {
  if (error == ENOENT || error == ENOTDIR) return kMsgFileNotFound;
  std::string reason = FileRefusalReason(error);
  // The shared reasons can start in lower case to fit inside a sentence; here one stands alone.
  if (!reason.empty()) reason[0] = UpperAscii(reason[0]);
  return reason + ".";
}

std::string CannotOpenText(const std::string& path, int error) {
  return std::string(kMsgCannotOpenFile) + "' " + path + "'\n" + CannotOpenReason(error);
}

}  // namespace tarvolen
