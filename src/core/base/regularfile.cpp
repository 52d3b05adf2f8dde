/*
 * Opens and reads files by path, refusing whatever is not a regular file. OpenRegularFile checks
 * the descriptor it has already opened, so the file checked is the file read even if the path is
 * replaced meanwhile. ReadSmallFile builds on it and holds to its size limit both before and
 * during the read.
 */
#include "base/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvolen {

std::FILE* OpenRegularFile(const std::string& path, int& error) {
  error = 0;
  // Without O_NONBLOCK opening a pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno ? errno : ENOENT;
    return nullptr;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP;
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the stream owns the descriptor, and fclose closes both; only a failed fdopen leaves
  // it to be closed here.
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    error = errno ? errno : EIO;
    ::close(fd);
  }
  return file;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReadSmallFile(const std::string& path, std::uint64_t maxBytes, std::string& contents, int& error) {
  // A failure part-way leaves the bytes read so far in contents, so they count only when the
  // result is true.
  contents.clear();
  std::FILE* file = OpenRegularFile(path, error);
  if (!file) return false;
  struct stat status {};
  if (::fstat(fileno(file), &status) != 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes) {
    error = EFBIG;
    std::fclose(file);
    return false;
  }
  char chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    // A file that grew while read is still held to the cap.
    if (contents.size() + got > maxBytes) {
      error = EFBIG;
      std::fclose(file);
      return false;
    }
    contents.append(chunk, got);
  }
  // fread returns 0 at the end and on an error alike; ferror tells them apart and must be asked
  // before fclose.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) error = EIO;
  return !failed;
}

}  // namespace tarvolen
