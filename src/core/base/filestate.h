#pragma once

#include <cstdint>
#include <string>

namespace tarvolen {

// What tells one state of a file's contents from the next without reading
// them: its size and modification time to the nanosecond. A library is
// rewritten only while it still is in the state its games were read in.
struct CFileState {
  int64_t m_size = -1;
  int64_t m_modified = 0;  // nanoseconds since the epoch

  // False (the state left unknown) when the path names no regular file.
  static bool Of(const std::string& path, CFileState& state);
  bool Known() const { return m_size >= 0; }
  bool operator==(const CFileState&) const = default;
};

}  // namespace tarvolen
