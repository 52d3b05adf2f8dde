/*
 * Maps a regular file for reading and owns the mapping through m_data and m_size, which change
 * together. Map lets go of any earlier mapping before it opens the path, so a failed call leaves
 * the object empty. A move empties its source, so that one object alone unmaps the pages.
 */
#include "base/readonlymapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tarvolen {

CReadOnlyMapping::~CReadOnlyMapping() { Unmap(); }

CReadOnlyMapping::CReadOnlyMapping(CReadOnlyMapping&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)) {}

CReadOnlyMapping& CReadOnlyMapping::operator=(CReadOnlyMapping&& other) noexcept {
  // Without this test a self-assignment would unmap the pages it means to keep.
  if (this != &other) {
    Unmap();
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
  }
  return *this;
}

int CReadOnlyMapping::Map(const std::string& path) {
  Unmap();
  // Non-blocking, so that a pipe or a device given as the file cannot hang
  // the open; only regular files are mapped.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // The fallback keeps a failure from returning 0, which means success.
  if (descriptor < 0) return errno ? errno : EIO;
  struct stat status {};
  int error = 0;
  if (::fstat(descriptor, &status) != 0) {
    error = errno ? errno : EIO;
  } else if (S_ISDIR(status.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    error = ENOTSUP;
  } else if (status.st_size > 0) {
    // An empty file does not get here, because mmap refuses a length of 0.
    const size_t size = static_cast<size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (mapped == MAP_FAILED) {
      error = errno ? errno : ENOMEM;
    } else {
      // The pages stay mapped after the descriptor is closed below.
      m_data = static_cast<const uint8_t*>(mapped);
      m_size = size;
    }
  }
  ::close(descriptor);
  return error;
}

void CReadOnlyMapping::Unmap() {
  if (m_data) ::munmap(const_cast<uint8_t*>(m_data), m_size);
  m_data = nullptr;
  m_size = 0;
}

}  // namespace tarvolen
