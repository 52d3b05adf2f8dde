#pragma once

#include <string_view>

namespace tarvolen {

// The decimal number at the start of a text, read the way the C library's
// conversions read it: the characters of `blanks` skipped first, then an
// optional sign and the digits up to the first non-digit; 0 when there are
// none. A number outside [low, high] (however many digits it has) gives the
// nearer bound. The one integer reader of the core.
long long ReadLeadingInteger(std::string_view text, long long low, long long high, std::string_view blanks = {});

}  // namespace tarvolen
