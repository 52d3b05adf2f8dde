/*
 * Checks how three reference tables read line-based text and answer look-ups: glyph texts by
 * number, opening descriptions by code, and rating source names. The reading tests run over rows
 * of input and expected result, load each text with LoadFromText and compare the whole list. The
 * others cover the look-up rules, paths that cannot be read, and the installed data files.
 * LoadFromFile returns 0 on success and 1 on failure, and a failed load also drops what the table
 * held before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pgn/ecotable.h"
#include "pgn/nagtable.h"
#include "pgn/ratingsources.h"

using tarvolen::CEcoTable;
using tarvolen::CNagTable;
using tarvolen::CRatingSources;

namespace {

using NagEntries = std::vector<std::pair<int, std::string>>;

// Both ends are included: NumberedLines(10, 20) gives eleven lines, from "10 text 10" to "20 text
// 20", so the entry count can differ from the highest number.
std::string NumberedLines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += std::to_string(n) + " text " + std::to_string(n) + "\n";
  return text;
}

TEST(PgnNagTable, ReadsEntriesByTheLineRules) {
  struct Row {
    const char* name;
    std::string text;
    NagEntries expected;
  };
  const std::vector<Row> rows = {
      {"number, spaces, text", "7 forced move\n", {{7, "forced move"}}},
      {"leading spaces, tabs kept in the text", "   13    unclear\tposition  \n", {{13, "unclear\tposition  "}}},
      {"comments and empty lines", "* header\n\n*14 x\n14 slight\n", {{14, "slight"}}},
      {"CR LF line ends", "10 drawish\r\n11 quiet\r\n", {{10, "drawish"}, {11, "quiet"}}},
      {"zero only as the first entry", "0 null\n0 again\n8 singular\n0 late\n", {{0, "null"}, {8, "singular"}}},
      {"zero after another entry", "9 worst\n0 null\n", {{9, "worst"}}},
      {"negative numbers skipped", "-3 minus\n12 active\n", {{12, "active"}}},
      {"a word reads as number 0", "abc text\n7 x\n", {{0, "text"}, {7, "x"}}},
      {"digits then letters", "15b black\n", {{15, "black"}}},
      {"number without text", "16\n", {{16, ""}}},
      {"duplicates stay in file order", "7 one\n7 two\n", {{7, "one"}, {7, "two"}}},
      {"last line without line end", "7 last", {{7, "last"}}},
      {"line cut at 255 characters", "7 " + std::string(300, 'x') + "\n8 next\n",
       {{7, std::string(253, 'x')}, {8, "next"}}},
  };
  for (const Row& row : rows) {
    CNagTable table;
    table.LoadFromText(row.text);
    EXPECT_EQ(table.Entries(), row.expected) << row.name;
  }
}

// The limit is the number of entries, not the highest number listed. Numbers 1 to 6 have fixed
// texts that need no loaded file and win over a listed one: full holds "text 3" for 3, yet "!!" is
// expected.
TEST(PgnNagTable, LooksUpOnlyBelowTheEntryCount) {
  CNagTable full;
  full.LoadFromText(NumberedLines(0, 139));
  CNagTable tenToTwenty;
  // Eleven entries, so 10 is found while 11 is refused, although a line for 11 was loaded.
  tenToTwenty.LoadFromText(NumberedLines(10, 20));
  CNagTable empty;
  CNagTable gapped;
  // Nine entries, so 7 and 8 both pass the limit; 7 then matches no entry and gives an empty text,
  // while 8 gives "b".
  gapped.LoadFromText("0 a\n8 b\n9 c\n10 d\n11 e\n12 f\n13 g\n14 h\n15 i\n");
  struct Row {
    const char* name;
    // Only a reference is held, so the tables must outlive the rows.
    const CNagTable& table;
    int nag;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"fixed text of 1", empty, 1, "!"},       {"fixed text of 2", empty, 2, "?"},
      {"fixed text of 3", full, 3, "!!"},       {"fixed text of 4", full, 4, "??"},
      {"fixed text of 5", full, 5, "!?"},       {"fixed text of 6", full, 6, "?!"},
      {"zero has no text", full, 0, ""},        {"negative", full, -1, ""},
      {"first looked-up glyph", full, 7, "text 7"},
      {"last glyph of a full file", full, 139, "text 139"},
      {"beyond the file", full, 140, ""},       {"empty table", empty, 7, ""},
      {"10 is below 11 entries", tenToTwenty, 10, "text 10"},
      {"11 is not below 11 entries", tenToTwenty, 11, ""},
      {"below the count but not listed", gapped, 7, ""},
      {"below the count and listed", gapped, 8, "b"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.table.Text(row.nag), row.expected) << row.name;
}

TEST(PgnEcoTable, ReadsCodesAndDescriptions) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> expectedList;
  };
  // Each expected string is code, TAB, description; the TAB stays when the description is empty,
  // as in "D00\t".
  const std::vector<Row> rows = {
      {"code, TAB, description", "B20\tSicilian defence\n", {"B20\tSicilian defence"}},
      {"blanks around; a TAB ends the description", "  C42  \t Petrov's defence   \tignored\n",
       {"C42\tPetrov's defence"}},
      {"later line replaces earlier", "A00\tfirst\nA00\tsecond\n", {"A00\tsecond"}},
      {"CR LF line ends", "A00\tPolish\r\nA01\tLarsen\r\n", {"A00\tPolish", "A01\tLarsen"}},
      {"comments and empty lines", "* ECO\n\nE99\tKing's Indian\n", {"E99\tKing's Indian"}},
      {"code without description", "D00\n", {"D00\t"}},
      {"line starting with a TAB has no code", "\tno code\nD01\tx\n", {"D01\tx"}},
      {"listed in code order", "C00\tc\nA00\ta\nB00\tb\n", {"A00\ta", "B00\tb", "C00\tc"}},
  };
  for (const Row& row : rows) {
    CEcoTable table;
    table.LoadFromText(row.text);
    EXPECT_EQ(table.List(), row.expectedList) << row.name;
  }
}

// An unlisted code is cut back at its slashes from the right until a listed one remains: "B20/a/b"
// stops at "B20/a", while "B20/b/a" goes on to "B20". Otherwise the match is exact, so neither
// "b20" nor "B2" finds B20.
TEST(PgnEcoTable, DescriptionFallsBackAtEachSlash) {
  CEcoTable table;
  table.LoadFromText("B20\tSicilian defence\nB20/a\tSicilian, line a\nC42\tPetrov\n");
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"B20", "Sicilian defence"},
      {"B20/xyz", "Sicilian defence"},
      {"B20/a", "Sicilian, line a"},
      {"B20/a/b", "Sicilian, line a"},
      {"B20/b/a", "Sicilian defence"},
      {"b20", ""},
      {"B2", ""},
      {"/B20", ""},
      {"C42/", "Petrov"},
      {"", ""},
      {"D00/D00", ""},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(table.Description(code), expected) << code;
}

// Names from the file keep their order, spelling and duplicates. The built-in ones follow in the
// fixed order BCCA, Elo, ICCF, USCF, leaving out those the file already gave; "elo" in the file is
// enough to leave out "Elo".
TEST(PgnRatingSources, FileNamesThenMissingBuiltIns) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      {"no names", "", {"BCCA", "Elo", "ICCF", "USCF"}},
      {"lower-case elo counts as Elo", "elo\nDWZ\n", {"elo", "DWZ", "BCCA", "ICCF", "USCF"}},
      {"all built-ins present", "USCF\nICCF\nElo\nBCCA\n", {"USCF", "ICCF", "Elo", "BCCA"}},
      {"name ends at a blank; notes ignored", "  FIDE world body\nECF\tEngland\r\n",
       {"FIDE", "ECF", "BCCA", "Elo", "ICCF", "USCF"}},
      {"comments and blank lines", "* names\n\n   \nCFC\n", {"CFC", "BCCA", "Elo", "ICCF", "USCF"}},
      {"duplicates stay", "FIDE\nFIDE\n", {"FIDE", "FIDE", "BCCA", "Elo", "ICCF", "USCF"}},
  };
  for (const Row& row : rows) {
    CRatingSources sources;
    sources.LoadFromText(row.text);
    EXPECT_EQ(sources.Names(), row.expected) << row.name;
  }
}

TEST(PgnReferenceTables, MissingFilesGiveEmptyTablesOrBuiltInNames) {
  const std::string missing = std::string(TARVOLEN_FIXTURES) + "/no-such-folder/NONE.TXT";
  CNagTable nags;
  // Entries are loaded first, so that an empty table afterwards shows that the failed load cleared
  // them.
  nags.LoadFromText("0 a\n7 b\n8 c\n");
  EXPECT_EQ(nags.LoadFromFile(missing), 1);
  EXPECT_TRUE(nags.Entries().empty());
  EXPECT_EQ(nags.Text(1), "!");

  CEcoTable ecos;
  ecos.LoadFromText("B20\tSicilian\n");
  EXPECT_EQ(ecos.LoadFromFile(missing), 1);
  EXPECT_EQ(ecos.Size(), 0u);

  CRatingSources sources;
  sources.LoadFromText("FIDE\n");
  EXPECT_EQ(sources.LoadFromFile(missing), 1);
  EXPECT_EQ(sources.Names(), (std::vector<std::string>{"BCCA", "Elo", "ICCF", "USCF"}));
  // A table that was never loaded gives the same names as one whose load failed.
  EXPECT_EQ(CRatingSources().Names(), sources.Names());
}

// The files installed with the program.
TEST(PgnReferenceTables, InstalledFilesLoad) {
  const std::string data = TARVOLEN_DATA;
  CNagTable nags;
  ASSERT_EQ(nags.LoadFromFile(data + "/NAG.TXT"), 0);
  // Must hold before the loop below, which indexes the entries up to 139.
  ASSERT_EQ(nags.Entries().size(), 140u);
  for (int nag = 0; nag < 140; ++nag) EXPECT_EQ(nags.Entries()[nag].first, nag);
  // Starts at 1 because 0 has no text even when it is listed.
  for (int nag = 1; nag < 140; ++nag) EXPECT_FALSE(nags.Text(nag).empty()) << nag;
  EXPECT_EQ(nags.Text(7), "forced move (all others lose quickly)");
  EXPECT_EQ(nags.Text(18), "White has a decisive advantage");
  EXPECT_EQ(nags.Text(139), "Black has severe time control pressure");
  EXPECT_EQ(nags.Text(140), "");

  CEcoTable ecos;
  ASSERT_EQ(ecos.LoadFromFile(data + "/ECO.TXT"), 0);
  // Five letters with a hundred numbers each make 500, so together with the loop this shows that
  // no other codes are listed.
  EXPECT_EQ(ecos.Size(), 500u);
  for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
    for (int n = 0; n < 100; ++n) {
      // Codes have two digits: for 7 the zero is put in front, giving "A07".
      const std::string code = std::string(1, letter) + (n < 10 ? "0" : "") + std::to_string(n);
      EXPECT_FALSE(ecos.Description(code).empty()) << code;
    }
  }
  EXPECT_EQ(ecos.Description("B20/Kan"), ecos.Description("B20"));

  CRatingSources sources;
  ASSERT_EQ(sources.LoadFromFile(data + "/RSOURCE.TXT"), 0);
  const std::vector<std::string>& names = sources.Names();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "Elo");
  for (const char* name : {"FIDE", "USCF", "ECF", "BCCA", "ICCF", "Lichess", "Chess.com"}) {
    // Exactly one also shows that a built-in name found in the file is not appended again.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
}

}  // namespace

namespace tarvolen {
namespace {

// A device named as a reference file is refused at once, not read forever.
TEST(PgnReferenceTables, ADeviceIsNoReferenceFile) {
  CNagTable nags;
  // This device delivers bytes without end, so reading to the end of the file would not return.
  EXPECT_EQ(nags.LoadFromFile("/dev/zero"), 1);
  EXPECT_EQ(nags.LoadFromFile("/tmp"), 1);
}

}  // namespace
}  // namespace tarvolen
