#pragma once

// Files of the tests: a fresh folder removed with its contents at the end,
// whole files written and read as bytes, the fixture and data files.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvolen::test {

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test, also when a test took its permissions.
class CTempFolder {
 public:
  CTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvolen-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~CTempFolder() {
    if (m_path.empty()) return;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory(error)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
      }
    }
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  // The folder itself, or a name inside it.
  std::string Path() const { return m_path; }
  std::string Path(const std::string& name) const { return m_path + "/" + name; }
  // The folder with its trailing separator.
  std::string Folder() const { return m_path + "/"; }

 private:
  std::string m_path;
};

// Writes the bytes as the whole file, making its folder when missing.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef TARVOLEN_FIXTURES
// A fixture file of the core tests, by its path below tests/core/fixtures.
inline std::string FixturePath(const std::string& name) { return std::string(TARVOLEN_FIXTURES) + "/" + name; }
#endif

#ifdef TARVOLEN_DATA
// A file of the program's data folder (reference texts, sample games).
inline std::string DataPath(const std::string& name) { return std::string(TARVOLEN_DATA) + "/" + name; }
#endif

}  // namespace tarvolen::test
