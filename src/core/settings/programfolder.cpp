/*
 * Resolves the folder of the running program and, from it, the data folder, with an override
 * taking precedence over detection.
 */
#include "settings/programfolder.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace tarvolen {
namespace {

std::mutex g_mutex;
std::string g_override;
bool g_overridden = false;

std::string DetectProgramFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !exe.has_parent_path()) return {};
  std::string folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string DataFolder() {
  // ProgramFolder takes g_mutex and releases it on return; the mutex is not recursive, so holding
  // it here would deadlock.
  const std::string program = ProgramFolder();
  if (program.empty()) return program;
  std::error_code error;
  // For example, /usr/bin/ leads to /usr/share/tarvolen.
  const std::filesystem::path installed = (std::filesystem::path(program) / "../share/tarvolen").lexically_normal();
  if (std::filesystem::is_directory(installed, error)) return installed.string() + '/';
  return program;
}

std::string ProgramFolder() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_overridden) return g_override;
  // Detection runs once, on the first call without an override, and even an empty result is kept.
  static const std::string detected = DetectProgramFolder();
  return detected;
}

void SetProgramFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = folder;
  if (!g_override.empty() && g_override.back() != '/') g_override += '/';
  g_overridden = true;
}

}  // namespace tarvolen
