#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

// What a tag name typed by the user may be.
class CTagRules {
 public:
  // Names that have a field of their own or that the program writes itself;
  // compared without regard to case.
  static bool IsReserved(std::string_view name);
  // A PGN symbol: letters, digits and "_", beginning with a letter or digit,
  // short enough for one line.
  static bool IsValidName(std::string_view name);
  // 0 when the name may join the list of custom tag names, else the number
  // of the refusal's message.
  static int CheckNewCustomTag(std::string_view name, const std::vector<std::string>& existing);
};

}  // namespace tarvolen
