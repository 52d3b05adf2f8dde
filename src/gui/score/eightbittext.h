#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tarvolen {

// Game text is 8-bit and kept byte for byte. For display it is read as
// UTF-8 when it is valid UTF-8, else as Windows-1252.
QString DecodeEightBit(std::string_view bytes);

// Text from the user or the clipboard as the bytes the core keeps (UTF-8).
std::string EncodeEightBit(const QString& text);

}  // namespace tarvolen
