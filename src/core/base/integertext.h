#pragma once

#include <string_view>

namespace tarvolen {

// The bytes the C library's conversions skip before a number in the C locale.
inline constexpr std::string_view kCSpaces = " \t\n\v\f\r";

// The decimal number at the start of a text, read the way the C library's
// conversions read it: the characters of `blanks` skipped first, then an
// optional sign and the digits up to the first non-digit; 0 when there are
// none. The one integer reader of the core.
// A number outside [low, high], even one too long for any integer type, gives the nearer bound; it never wraps.
long long ReadLeadingInteger(std::string_view text, long long low, long long high, std::string_view blanks = {});

// Whether the whole text is one decimal number (an optional minus sign, then
// digits only, nothing around them) within [low, high]; only then is value
// set. A number outside the bounds, however long, is refused.
bool ReadWholeInteger(std::string_view text, long long low, long long high, long long& value);

}  // namespace tarvolen
