/*
 * Helpers for tests that need real files and readable results. A test makes a temporary folder,
 * writes a library into it as exact bytes, and reads files back the same way. Game lists are
 * turned into plain strings, so two lists, or a list and its expected content, can be compared
 * with one equality check.
 */
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/gamelist.h"

namespace tarvolen::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class CTempFolder {
 public:
  CTempFolder() {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // within one program apart.
    m_path = std::filesystem::temp_directory_path() /
             ("tarvolen-library-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // A folder of the same name may remain from an earlier process that had this id, so it is
    // emptied first.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~CTempFolder() {
    // With an error code, remove_all reports a failed removal instead of throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  std::string Path(const std::string& name) const { return (m_path / name).string(); }
  std::string Folder() const { return m_path.string() + "/"; }

 private:
  std::filesystem::path m_path;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The field number is used directly as the index, so the order here must match the kField
// constants, and a number outside the table must not be passed.
inline const char* FieldName(int field) {
  static const char* const kNames[] = {"File", "Event", "Site",   "Date",   "Round",   "White",
                                       "Black", "Result", "ECO", "PlyCount", "Opening"};
  return kNames[field];
}

// "offset:Field=value;..." for the non-empty tags of an entry.
inline std::string Describe(const CGameList& list, int number, bool withFile = false) {
  std::string text = std::to_string(list.Entry(number).Offset()) + ":";
  // Starting at kFieldEvent leaves out the file name, which differs from one temporary folder to
  // the next. An entry at offset 0 with just White set gives "0:White=Elm;".
  for (int field = withFile ? kFieldFile : kFieldEvent; field < kFieldCount; ++field) {
    const std::string_view value = field == kFieldFile ? list.EntryFile(number) : list.EntryText(number, field);
    if (value.empty()) continue;
    text += FieldName(field);
    text += "=";
    text += value;
    text += ";";
  }
  return text;
}

inline std::vector<std::string> DescribeAll(const CGameList& list, bool withFile = false) {
  std::vector<std::string> all;
  for (int i = 0; i < list.Count(); ++i) all.push_back(Describe(list, i, withFile));
  return all;
}

}  // namespace tarvolen::testing
