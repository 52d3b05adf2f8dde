/*
 * Reads all names of a folder first, sorts them so that the result does not depend on directory
 * order, then classifies the visible ones, reporting trouble through error codes.
 */
#include "library/folderentries.h"

#include <algorithm>
#include <filesystem>

#include "base/asciicase.h"

namespace tarvolen {

std::vector<CFolderEntry> FolderEntries(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<CFolderEntry> entries;
  for (std::string& name : names) {
    if (name.empty() || name[0] == '.') continue;
    CFolderEntry entry;
    entry.path = folder + name;
    const fs::file_status own = fs::symlink_status(entry.path, error);
    // Only the file test follows a link; the folder test looks at the link itself, so a broken
    // link stays kOther.
    const fs::file_status target = !error && fs::is_symlink(own) ? fs::status(entry.path, error) : own;
    if (!error && fs::is_regular_file(target) && EndsWithNoCase(name, ".pgn")) {
      entry.kind = CFolderEntry::kLibrary;
    } else if (!error && fs::is_directory(own)) {
      entry.kind = CFolderEntry::kFolder;
    }
    entry.name = std::move(name);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace tarvolen
