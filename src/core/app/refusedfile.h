#pragma once

#include <string>

namespace tarvolen {

// What the user is told about a settings or reference file that was there
// but could not be used: a folder, a device, a pipe, a file too large or one
// the system would not read. An absent file says nothing: the defaults are
// what one expects then.
bool IsRefusedFile(int error);
// The reason, for a message, from the system error number.
std::string RefusedFileReason(int error);
std::string SettingsFileRefusedText(const std::string& path, int error);
// The settings file, or its folder, may not be written.
std::string SettingsFileNotWritableText(const std::string& path, int error);
std::string ReferenceFileRefusedText(const std::string& path, int error);

}  // namespace tarvolen
