/*
 * Replaces a stretch of a file by building the whole result in a new file beside it and renaming
 * that over the old one. Write copies the head, puts in the text, copies the rest and flushes;
 * Commit compares the library's state with the expected one and renames. The new file's path links
 * the two: it is set while a file waits to be committed, and Commit refuses when it is empty.
 */
#include "libraryedit/libraryrewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "library/progressbar.h"

namespace tarvolen {
namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop goes on behind those taken. Returns 0 once
// all are written, otherwise the error number.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno ? errno : EIO;
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  return 0;
}

// Copies [from, to) of the source into fd; the bar follows written / total.
int CopyRange(int source, int64_t from, int64_t to, int fd, const std::atomic<bool>& cancel, CProgressBar* bar,
              int64_t& written, int64_t total, int& shown) {
  std::vector<char> buffer(size_t(1) << 20);
  while (from < to) {
    if (cancel.load(std::memory_order_relaxed)) return ECANCELED;
    const size_t want = static_cast<size_t>(std::min<int64_t>(to - from, static_cast<int64_t>(buffer.size())));
    const ssize_t got = ::pread(source, buffer.data(), want, from);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno ? errno : EIO;
    }
    if (got == 0) return EIO;  // the library shrank while it was copied
    if (const int error = WriteAll(fd, buffer.data(), static_cast<size_t>(got))) return error;
    from += got;
    written += got;
    // written and shown run on through both copies of one Write, so the bar does not step back:
    // 512 of 2048 bytes show 25, and the bar is next moved at 26 or more.
    const int percent = total > 0 ? static_cast<int>(written * 100 / total) : 100;
    if (bar && percent > shown) bar->SetPosition(shown = percent);
  }
  return 0;
}

}  // namespace

CLibraryRewrite::CLibraryRewrite(const std::string& libraryPath) : m_targetPath(libraryPath) {
  char resolved[PATH_MAX];
  // Links are resolved first because rename would otherwise replace the link itself. realpath
  // fails for a library that does not exist yet, and the given path then stays.
  if (::realpath(libraryPath.c_str(), resolved)) m_targetPath = resolved;
}

CLibraryRewrite::~CLibraryRewrite() {
  if (!m_committed) RemoveNewFile();
}

void CLibraryRewrite::RemoveNewFile() {
  if (!m_newPath.empty()) ::unlink(m_newPath.c_str());
  m_newPath.clear();
}

int CLibraryRewrite::Write(int64_t begin, int64_t end, std::string_view text, const std::atomic<bool>& cancel,
                           CProgressBar* bar) {
  RemoveNewFile();
  int source = ::open(m_targetPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (source >= 0) {
    if (::fstat(source, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(source);
      return EISDIR;
    }
  } else if (errno != ENOENT || begin != 0 || end != 0) {
    return errno ? errno : EIO;
  }
  // Without a source file only begin and end both 0 get this far: a library written from nothing.
  const int64_t size = source >= 0 ? static_cast<int64_t>(status.st_size) : 0;
  if (begin < 0 || begin > end || end > size) {
    if (source >= 0) ::close(source);
    return EINVAL;
  }

  // In the same folder, because rename cannot move a file to another file system. mkstemp writes
  // the chosen name over the six X.
  m_newPath = m_targetPath + ".XXXXXX";
  const int fd = ::mkstemp(m_newPath.data());
  if (fd < 0) {
    const int error = errno ? errno : EIO;
    m_newPath.clear();
    if (source >= 0) ::close(source);
    return error;
  }
  // The new library keeps the old one's permissions; a new one gets the
  // usual ones.
  mode_t mode = status.st_mode & 07777;
  if (source < 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);

  // A library of 1000 bytes that loses 100 and gains a text of 150 gives 1050.
  const int64_t total = size - (end - begin) + static_cast<int64_t>(text.size());
  int64_t written = 0;
  int shown = 0;
  if (bar) bar->SetPosition(0);
  int error = source >= 0 ? CopyRange(source, 0, begin, fd, cancel, bar, written, total, shown) : 0;
  if (error == 0) error = WriteAll(fd, text.data(), text.size());
  written += static_cast<int64_t>(text.size());
  if (error == 0 && source >= 0) error = CopyRange(source, end, size, fd, cancel, bar, written, total, shown);
  if (error == 0 && cancel.load()) error = ECANCELED;
  // On the disk before it takes the library's name.
  if (error == 0 && ::fsync(fd) != 0) error = errno ? errno : EIO;
  if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
  if (source >= 0) ::close(source);
  if (error != 0) RemoveNewFile();
  return error;
}

int CLibraryRewrite::Commit(const CFileState& expected) {
  if (m_newPath.empty()) return EINVAL;
  CFileState now;
  // Compared right before the rename, so that a change made during the long copy is noticed too.
  const bool exists = CFileState::Of(m_targetPath, now);
  if (exists != expected.Known() || (exists && !(now == expected))) return ESTALE;
  if (::rename(m_newPath.c_str(), m_targetPath.c_str()) != 0) return errno ? errno : EIO;
  m_committed = true;
  m_newPath.clear();
  // The rename itself is on the disk only when its folder is.
  const int folder = ::open(FolderOf(m_targetPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The library is already in place here, so a folder that cannot be opened is no error.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return 0;
}

}  // namespace tarvolen
