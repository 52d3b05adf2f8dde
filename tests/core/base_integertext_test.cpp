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
  std::string blanks;
  long long expected;
};

class ReadLeadingIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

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

}  // namespace
}  // namespace tarvolen
