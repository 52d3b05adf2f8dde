/*
 * Checks that comparison, search and case conversion treat A to Z and a to z as the same letters
 * and leave other bytes alone. Two tables drive parameterised tests: one for ordering and
 * equality, one for finding a word and testing for it at either end. Bytes above 0x7F appear
 * throughout, so folding that followed a locale would show up as a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/asciicase.h"

namespace tarvolen {
namespace {

struct CompareCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  std::string a;
  std::string b;
  int order;  // the sign CompareNoCase(a, b) must have
};

class AsciiCaseCompareTest : public ::testing::TestWithParam<CompareCase> {};

// Reduces a result to -1, 0 or 1, since only the sign of a comparison is checked, not its size.
int Sign(int value) { return (value > 0) - (value < 0); }

// Each row is tried both ways round: swapping the texts must flip the sign, and equality must
// agree with an order of 0 in both directions.
TEST_P(AsciiCaseCompareTest, FoldsOnlyAsciiLetters) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(Sign(CompareNoCase(c.a, c.b)), c.order);
  EXPECT_EQ(Sign(CompareNoCase(c.b, c.a)), -c.order);
  EXPECT_EQ(EqualNoCase(c.a, c.b), c.order == 0);
  EXPECT_EQ(EqualNoCase(c.b, c.a), c.order == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AsciiCaseCompareTest,
    ::testing::Values(CompareCase{"both_empty", "", "", 0}, CompareCase{"empty_first", "", "a", -1},
                      CompareCase{"letters_fold", "White", "wHITE", 0},
                      CompareCase{"prefix_first", "Event", "EVENTDATE", -1},
                      // Bytes 0x20 apart that are not letters stay apart.
                      CompareCase{"brackets_not_braces", "[", "{", -1}, CompareCase{"at_not_backquote", "@", "`", -1},
                      CompareCase{"digit_not_control", "1", "\x11", 1},
                      // Latin-1 letters are bytes like any other, whatever the locale.
                      CompareCase{"latin1_not_folded", "\xC9", "\xE9", -1},
                      CompareCase{"latin1_kept_equal", "Jos\xE9", "JOS\xE9", 0},
                      CompareCase{"high_bytes_after_ascii", "\xFF", "z", 1},
                      // The lower-case forms decide: '_' lies between 'Z' and 'a'.
                      CompareCase{"underscore_before_letters", "_", "A", -1},
                      CompareCase{"capital_z_after_a", "Z", "a", 1},
                      CompareCase{"embedded_zero", std::string("a\0b", 3), std::string("A\0B", 3), 0}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

struct SearchCase {
  std::string text;
  std::string word;
  // Offset of the first match, or npos when there is none. In "aaab" the word "AAB" fails at
  // offset 0 on its third letter and matches at 1.
  std::size_t found;
  bool starts;
  bool ends;
};

class AsciiCaseSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AsciiCaseSearchTest, FindsPrefixesAndSuffixes) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(FindNoCase(c.text, c.word), c.found) << c.text << " / " << c.word;
  EXPECT_EQ(StartsWithNoCase(c.text, c.word), c.starts) << c.text << " / " << c.word;
  EXPECT_EQ(EndsWithNoCase(c.text, c.word), c.ends) << c.text << " / " << c.word;
}

// Declared ahead of the table that uses it, to keep the rows short.
constexpr std::size_t npos = std::string::npos;

// An empty word is found at 0 and counts as both prefix and suffix, even of an empty text. A word
// longer than the text is simply not found.
INSTANTIATE_TEST_SUITE_P(
    Table, AsciiCaseSearchTest,
    ::testing::Values(SearchCase{"", "", 0, true, true}, SearchCase{"abc", "", 0, true, true},
                      SearchCase{"", "a", npos, false, false}, SearchCase{"ab", "abc", npos, false, false},
                      SearchCase{"GAMES.PGN", ".pgn", 5, false, true}, SearchCase{"[Event \"x\"]", "EVENT", 1, false, false},
                      SearchCase{"eveNT", "event", 0, true, true}, SearchCase{"aaab", "AAB", 1, false, true},
                      SearchCase{"\xC9T\xC9", "\xE9t\xE9", npos, false, false}));

// The sample mixes letters with bytes that a careless change of bit 0x20 would damage, such as '['
// and '{'.
TEST(AsciiCaseTextTest, ChangesOnlyAsciiLetters) {
  const std::string mixed = "aZ_09[{\xC9\xE9\x7F";
  EXPECT_EQ(UpperAsciiText(mixed), "AZ_09[{\xC9\xE9\x7F");
  EXPECT_EQ(LowerAsciiText(mixed), "az_09[{\xC9\xE9\x7F");
}

}  // namespace
}  // namespace tarvolen
