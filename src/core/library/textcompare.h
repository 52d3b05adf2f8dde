#pragma once

#include <string_view>

namespace tarvolen {

// Comparisons of 8-bit texts as the game list and the search make them: only
// ASCII letters fold, every other byte compares as it stands.
char UpperAscii(char c);
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
// The leading integer of a text as atoi reads it; 0 when there is none.
long long LeadingInteger(std::string_view text);

}  // namespace tarvolen
