/*
 * Gives a test its own directory, made by mkdtemp and deleted with the object, and moves whole
 * files in and out as raw bytes. Paths taken from an instance are usable only while it lives.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.
class SettingsTempFolder {
 public:
  SettingsTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvolen-settings-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so it needs a writable buffer; on failure
    // m_path stays empty.
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~SettingsTempFolder() {
    std::error_code error;
    // Owner rights come back first so that a folder a test locked can be emptied; the error_code
    // overloads don't throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
  }
  SettingsTempFolder(const SettingsTempFolder&) = delete;
  SettingsTempFolder& operator=(const SettingsTempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string m_path;
};
