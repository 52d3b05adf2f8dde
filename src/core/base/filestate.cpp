/*
 * Takes a file's size and modification time from one stat call, which follows links.
 */
#include "base/filestate.h"

#include <sys/stat.h>

namespace tarvolen {

bool CFileState::Of(const std::string& path, CFileState& state) {
  // Reset first, so that a failure cannot leave an earlier state behind.
  state = CFileState();
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  state.m_size = status.st_size;
  state.m_modified = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

}  // namespace tarvolen
