#pragma once

#include <QFont>

#include "settings/fontsettings.h"

namespace tarvolen {

// A stored font as a Qt font: size in tenths of a point, weight bold or
// normal, italic and underline. Every window builds its fonts here, so a
// damaged size is treated alike everywhere.
QFont DisplayFont(const CFontSettings& stored);

}  // namespace tarvolen
