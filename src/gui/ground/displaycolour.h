#pragma once

#include <QColor>

#include <cstdint>

namespace tarvolen {

// Colours are stored as 0x00BBGGRR (red in the low byte), as the settings
// file has always held them; every window turns them into a QColor here.
QColor DisplayColour(std::uint32_t colorRef);

}  // namespace tarvolen
