#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// One visible name of a folder as the library searches see it.
struct CFolderEntry {
  enum EKind { kOther, kLibrary, kFolder };
  std::string name;
  std::string path;  // the folder given, then the name
  EKind kind = kOther;
};

// The names of a folder in byte order, hidden ones (and "." and "..") left
// out. A ".pgn" file, or a link to one, is a library; a folder is walked
// into, a link to a folder is not. `folder` ends with the separator.
std::vector<CFolderEntry> FolderEntries(const std::string& folder);

}  // namespace tarvolen
