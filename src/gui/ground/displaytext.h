#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tarvolen {

// Texts stay 8-bit bytes in the core. For display they are read as UTF-8
// when they are valid UTF-8, else as Windows-1252.
QString DisplayText(std::string_view bytes);

// Text from the user or the clipboard as the bytes the core keeps (UTF-8).
std::string EncodeEightBit(const QString& text);

// The string table's text of that id, for display.
QString TableText(int stringId);

// A file path as the core takes it (the file system's own bytes), and back.
std::string PathBytes(const QString& path);
QString PathText(std::string_view bytes);

}  // namespace tarvolen
