#pragma once

#include <string>
#include <string_view>

namespace tarvolen {

// One page margin as the user writes it: a number with an optional unit,
// inches ("1.00\"", "1in", "1") or centimetres ("2.5 cm").
class CPageMargin {
 public:
  static constexpr double kInchesPerCentimetre = 0.39370078740157477;

  CPageMargin() = default;
  CPageMargin(double value, bool centimetres) : m_value(value), m_centimetres(centimetres) {}

  // The unit is centimetres when the text ends with "cm" (any case), else
  // inches. The number is read from the start of the text; a text without
  // one, or with an endless one, gives 0.
  static CPageMargin Parse(std::string_view text);
  // "%#3.02f\"" for inches, "%#3.02f cm" for centimetres.
  std::string Format() const;
  // The text as the margin dialog shows it after editing.
  static std::string Canonical(std::string_view text) { return Parse(text).Format(); }

  double Value() const { return m_value; }
  bool IsCentimetres() const { return m_centimetres; }
  double Inches() const { return m_centimetres ? m_value * kInchesPerCentimetre : m_value; }
  // Device units at the given pixels per inch, cut toward zero.
  int DeviceUnits(int pixelsPerInch) const;

 private:
  double m_value = 0;
  bool m_centimetres = false;
};

}  // namespace tarvolen
