#pragma once

#include <string>

namespace tarvolen {

// The text shown when writing a saved query fails with a system error number.
std::string SaveErrorText(int errorNumber);

}  // namespace tarvolen
