/*
 * Converts a margin between its text, its number with a unit, and device units. Parse lowers the
 * case once, so the unit test and the number reading work on the same text. Format writes two
 * decimals, and DeviceUnits goes through inches.
 */
#include "print/pagemargin.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/asciicase.h"

namespace tarvolen {
namespace {

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The number at the start of the text, after blanks and an optional sign,
// read without regard to the C locale's decimal point.
double LeadingNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  // from_chars accepts a minus sign but no plus, so a plus is skipped here.
  if (start < text.size() && text[start] == '+') ++start;
  double value = 0;
  const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
  // Text without a number, a value out of range, "inf" and "nan" all become 0, so a parsed margin
  // is finite.
  if (result.ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace

CPageMargin CPageMargin::Parse(std::string_view text) {
  const std::string lower = LowerAsciiText(text);
  const bool centimetres = !EndsWith(lower, "\"") && !EndsWith(lower, "in") && EndsWith(lower, "cm");
  return CPageMargin(LeadingNumber(lower), centimetres);
}

std::string CPageMargin::Format() const {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, m_value, std::chars_format::fixed, 2);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.00");
  // At least three characters wide, as "%3.2f" pads.
  while (text.size() < 3) text.insert(text.begin(), ' ');
  return text + (m_centimetres ? " cm" : "\"");
}

int CPageMargin::DeviceUnits(int pixelsPerInch) const {
  const double units = Inches() * pixelsPerInch;
  // 2.5 cm at 600 pixels per inch is 590.55 and becomes 590. Huge values stop at half the int
  // range, because converting a double that int cannot hold is undefined.
  constexpr double kLimit = std::numeric_limits<int>::max() / 2;
  if (units > kLimit) return static_cast<int>(kLimit);
  if (units < -kLimit) return static_cast<int>(-kLimit);
  return static_cast<int>(units);
}

}  // namespace tarvolen
