/*
 * Turns the error number of a settings or reference file that could not be used into the sentence
 * shown to the user. IsRefusedFile separates errors worth a message from a file that is simply
 * absent. The text builders take a template from the string table and fill its two "%s" marks, the
 * path first and the reason second.
 */
#include "app/refusedfile.h"

#include <cerrno>
#include <cstring>

#include "library/openrefusal.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

constexpr int kStrSettingsFileRefused = 7453;
constexpr int kStrReferenceFileRefused = 7454;
constexpr int kStrSettingsFileNotWritable = 7455;

// The text with its two "%s" replaced in order.
std::string Fill(const std::string& text, const std::string& first, const std::string& second) {
  std::string out;
  const std::string* values[] = {&first, &second};
  std::size_t used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Inserted values are not scanned again, so a "%s" inside a path stays as it is; so does a
    // third "%s" in the template.
    if (used < 2 && text.compare(i, 2, "%s") == 0) {
      out += *values[used++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

// ENOTDIR counts as absent too: when a parent in the path is no folder, the file cannot exist.
bool IsRefusedFile(int error) { return error != 0 && error != ENOENT && error != ENOTDIR; }

std::string RefusedFileReason(int error) { return FileRefusalReason(error); }

std::string SettingsFileRefusedText(const std::string& path, int error) {
  return Fill(StringText(kStrSettingsFileRefused), path, RefusedFileReason(error));
}

std::string SettingsFileNotWritableText(const std::string& path, int error) {
  return Fill(StringText(kStrSettingsFileNotWritable), path, std::strerror(error));
}

std::string ReferenceFileRefusedText(const std::string& path, int error) {
  return Fill(StringText(kStrReferenceFileRefused), path, RefusedFileReason(error));
}

}  // namespace tarvolen
