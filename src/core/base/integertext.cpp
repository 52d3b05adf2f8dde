/*
 * Reads decimal integers within bounds through from_chars, which ignores the locale and reports
 * overflow. ReadLeadingInteger tolerates trailing text and clamps, while ReadWholeInteger refuses
 * what does not fit. Both expect low to be no greater than high.
 */
#include "base/integertext.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace tarvolen {

long long ReadLeadingInteger(std::string_view text, long long low, long long high, std::string_view blanks) {
  size_t i = 0;
  while (i < text.size() && blanks.find(text[i]) != std::string_view::npos) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // from_chars takes no sign of its own here, so "+-5" and "--5" stay 0.
  if (i == text.size() || text[i] < '0' || text[i] > '9') return low > 0 ? low : (high < 0 ? high : 0);
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), magnitude);
  (void)end;
  // On overflow from_chars leaves magnitude at 0; the largest value makes the clamps below choose
  // a bound.
  if (error == std::errc::result_out_of_range) magnitude = std::numeric_limits<unsigned long long>::max();
  if (negative) {
    // The magnitude of low, computed without overflowing at LLONG_MIN.
    const unsigned long long lowMagnitude = low < 0 ? 0ull - static_cast<unsigned long long>(low) : 0;
    // With low at -10, "-12" has magnitude 12, above 10, and gives -10.
    if (low >= 0 || magnitude > lowMagnitude) return low;
    const long long value = static_cast<long long>(0ull - magnitude);
    return value > high ? high : value;
  }
  // This must come before the cast below, which would turn a negative high into a huge bound.
  if (high < 0) return high;
  if (magnitude > static_cast<unsigned long long>(high)) return high;
  const long long value = static_cast<long long>(magnitude);
  return value < low ? low : value;
}

bool ReadWholeInteger(std::string_view text, long long low, long long high, long long& value) {
  long long read = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  // The end check refuses "12x", where reading stops at the x; an empty text fails with an error.
  if (error != std::errc() || end != text.data() + text.size() || read < low || read > high) return false;
  value = read;
  return true;
}

}  // namespace tarvolen
