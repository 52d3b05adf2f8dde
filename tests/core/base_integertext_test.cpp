/*
 * Checks two ways of reading a decimal integer from text. The lenient one takes the number at the
 * start, ignores what follows, gives 0 when there is none and clamps to the caller's bounds. The
 * strict one accepts the text only if all of it is a number within bounds, and otherwise leaves
 * the caller's variable alone. Both tables reach the limits of long long, where careless
 * arithmetic would overflow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/integertext.h"

namespace tarvolen {
namespace {

struct IntegerCase {
  std::string text;
  long long low;
  long long high;
  // The characters that may be skipped before the number. With none given, " 5" reads as 0; with
  // space and tab, " \t5" reads as 5, while a leading newline still stops the reading.
  std::string blanks;
  long long expected;
};

class ReadLeadingIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Clamping uses the bounds passed in, not those of a type: "-2147483648" gives -INT_MAX when that
// is the lower bound, and "-5" gives 0 for the range 0 to 10.
TEST_P(ReadLeadingIntegerTest, ReadsAsTheCLibraryAndClamps) {
  const IntegerCase& c = GetParam();
  EXPECT_EQ(ReadLeadingInteger(c.text, c.low, c.high, c.blanks), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadLeadingIntegerTest,
    ::testing::Values(IntegerCase{"42", INT_MIN, INT_MAX, "", 42}, IntegerCase{"42abc", INT_MIN, INT_MAX, "", 42},
                      IntegerCase{"+7", INT_MIN, INT_MAX, "", 7}, IntegerCase{"-7", INT_MIN, INT_MAX, "", -7},
                      IntegerCase{"", INT_MIN, INT_MAX, "", 0}, IntegerCase{"abc", INT_MIN, INT_MAX, "", 0},
                      IntegerCase{"-", INT_MIN, INT_MAX, "", 0}, IntegerCase{"+-5", INT_MIN, INT_MAX, "", 0},
                      IntegerCase{" 5", INT_MIN, INT_MAX, "", 0}, IntegerCase{" \t5", INT_MIN, INT_MAX, " \t", 5},
                      IntegerCase{"\n5", INT_MIN, INT_MAX, " \t", 0},
                      IntegerCase{"2147483648", INT_MIN, INT_MAX, "", INT_MAX},
                      IntegerCase{"-2147483648", INT_MIN, INT_MAX, "", INT_MIN},
                      IntegerCase{"-2147483649", INT_MIN, INT_MAX, "", INT_MIN},
                      IntegerCase{"-2147483648", -INT_MAX, INT_MAX, "", -INT_MAX},
                      IntegerCase{"99999999999999999999999", LLONG_MIN, LLONG_MAX, "", LLONG_MAX},
                      IntegerCase{"-99999999999999999999999", LLONG_MIN, LLONG_MAX, "", LLONG_MIN},
                      IntegerCase{"-9223372036854775808", LLONG_MIN, LLONG_MAX, "", LLONG_MIN},
                      IntegerCase{"1000001", -1000000, 1000000, "", 1000000},
                      IntegerCase{"-1000001", -1000000, 1000000, "", -1000000},
                      IntegerCase{"-5", 0, 10, "", 0}, IntegerCase{"-0", 0, 10, "", 0},
                      IntegerCase{"007", INT_MIN, INT_MAX, "", 7}));

struct WholeCase {
  std::string text;
  long long low;
  long long high;
  bool accepted;
  // Looked at only when the text is accepted; refused rows carry 0 as a filler.
  long long expected;
};

class ReadWholeIntegerTest : public ::testing::TestWithParam<WholeCase> {};

// Bounds are inclusive, so "12" passes for 0 to 12 and "13" does not. A leading minus and leading
// zeros are allowed, but a plus sign, blanks or trailing text are not.
TEST_P(ReadWholeIntegerTest, TakesOnlyANumberWithinBounds) {
  const WholeCase& c = GetParam();
  // A marker that no accepted row expects, so a refused call that wrote to the variable would be
  // noticed.
  long long value = -12345;
  EXPECT_EQ(ReadWholeInteger(c.text, c.low, c.high, value), c.accepted) << '"' << c.text << '"';
  EXPECT_EQ(value, c.accepted ? c.expected : -12345) << '"' << c.text << '"';
}

// The bounds are those of the callers: a perft depth, a game number, a move
// number, a ping count.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadWholeIntegerTest,
    ::testing::Values(WholeCase{"12", 0, 12, true, 12}, WholeCase{"13", 0, 12, false, 0},
                      WholeCase{"0", 0, LLONG_MAX, true, 0}, WholeCase{"-1", 0, LLONG_MAX, false, 0},
                      WholeCase{"-3", -5, 5, true, -3}, WholeCase{"", 0, 12, false, 0},
                      WholeCase{"-", -5, 5, false, 0}, WholeCase{"+3", 0, 12, false, 0},
                      WholeCase{" 3", 0, 12, false, 0}, WholeCase{"3 ", 0, 12, false, 0},
                      WholeCase{"3x", 0, 12, false, 0}, WholeCase{"0x1", 0, 12, false, 0},
                      WholeCase{"007", 1, 9999, true, 7},
                      WholeCase{"9223372036854775807", 0, LLONG_MAX, true, LLONG_MAX},
                      WholeCase{"9223372036854775808", 0, LLONG_MAX, false, 0},
                      WholeCase{"99999999999999999999999", 1, 4, false, 0}));

}  // namespace
}  // namespace tarvolen
