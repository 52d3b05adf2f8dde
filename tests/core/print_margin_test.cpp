/*
 * Checks how margin texts become numbers, canonical texts and device units, and how five such
 * texts shape a two-column page. The first tests run a table of texts through CPageMargin. The
 * geometry tests then build a CPageGeometry from the paper size, the horizontal and vertical
 * resolution and the margins in the order top, bottom, left, right, gutter. They read back edges
 * and columns, or the problem that Check reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "print/pagegeometry.h"
#include "print/pagemargin.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

struct MarginCase {
  const char* text;
  double value;
  bool centimetres;
  // Two decimals and the unit. Rounding affects only this text: "0.126" formats as 0.13 but still
  // converts from 0.126.
  const char* canonical;
  // The fraction is cut off, not rounded: 0.126 x 600 = 75.6 gives 75.
  int unitsAt600;
};

const MarginCase kMarginCases[] = {
    {"1.00\"", 1.0, false, "1.00\"", 600},
    {"1in", 1.0, false, "1.00\"", 600},
    {"1", 1.0, false, "1.00\"", 600},
    {"1 IN", 1.0, false, "1.00\"", 600},
    {"2.5 cm", 2.5, true, "2.50 cm", 590},  // 2.5 x 0.3937 x 600 = 590.55
    {"2.5CM", 2.5, true, "2.50 cm", 590},
    {" .5\"", 0.5, false, "0.50\"", 300},
    {"0.126", 0.126, false, "0.13\"", 75},
    {"3cm\"", 3.0, false, "3.00\"", 1800},  // the quote wins
    {"abc", 0.0, false, "0.00\"", 0},
    {"cm", 0.0, true, "0.00 cm", 0},
    {"", 0.0, false, "0.00\"", 0},
    {"-1", -1.0, false, "-1.00\"", -600},
    {"1e400", 0.0, false, "0.00\"", 0},  // out of range reads as no number
    {"nan", 0.0, false, "0.00\"", 0},
};

TEST(PageMargin, ParsesFormatsAndConverts) {
  for (const MarginCase& row : kMarginCases) {
    SCOPED_TRACE(row.text);
    const CPageMargin margin = CPageMargin::Parse(row.text);
    EXPECT_DOUBLE_EQ(margin.Value(), row.value);
    EXPECT_EQ(margin.IsCentimetres(), row.centimetres);
    EXPECT_EQ(margin.Format(), row.canonical);
    EXPECT_EQ(CPageMargin::Canonical(row.text), row.canonical);
    EXPECT_EQ(margin.DeviceUnits(600), row.unitsAt600);
    // The canonical text reads back as the same margin.
    EXPECT_EQ(CPageMargin::Canonical(row.canonical), row.canonical);
  }
}

TEST(PageMargin, CentimetresInInches) {
  EXPECT_DOUBLE_EQ(CPageMargin::Parse("2.5 cm").Inches(), 2.5 * 0.39370078740157477);
  EXPECT_EQ(CPageMargin::Parse("1\"").DeviceUnits(72), 72);
  // A huge margin is capped instead of overflowing.
  EXPECT_GT(CPageMargin::Parse("1e300").DeviceUnits(1200), 1000000000);
}

// Letter paper at 600 pixels per inch: 8.5 x 11 inches.
constexpr int kDpi = 600;
constexpr int kLetterWidth = 5100;
constexpr int kLetterHeight = 6600;

TEST(PageGeometry, DefaultMarginsOnLetterPaper) {
  const CPageGeometry page(kLetterWidth, kLetterHeight, kDpi, kDpi, CPageGeometry::DefaultMargins());
  EXPECT_EQ(page.Check(), CPageGeometry::Problem::kNone);
  // (4.25 - 0.25 - 1) = 3 inches wide; the right column at 4.5 inches.
  EXPECT_EQ(page.ColumnWidth(), 3 * kDpi);
  EXPECT_EQ(page.LeftColumnX(), kDpi);
  // Half the paper plus half the gutter: 2550 + 150 = 2700.
  EXPECT_EQ(page.RightColumnX(), 4 * kDpi + kDpi / 2);
  EXPECT_EQ(page.UsableTop(), kDpi);
  EXPECT_EQ(page.UsableBottom(), 10 * kDpi);
}

TEST(PageGeometry, DirectionsUseTheirOwnResolution) {
  const CPageGeometry page(1000, 2000, 100, 200, {"1\"", "2\"", "1cm", "0", "0.5"});
  EXPECT_EQ(page.Top(), 200);
  EXPECT_EQ(page.Bottom(), 400);
  // 1 cm across at 100 pixels per inch is 39.37, cut to 39; the vertical 200 would give 78. The
  // gutter is also a horizontal measure, so 0.5 inch gives 50.
  EXPECT_EQ(page.Left(), 39);
  EXPECT_EQ(page.Right(), 0);
  EXPECT_EQ(page.Gutter(), 50);
}

struct ProblemCase {
  const char* name;
  std::array<std::string, 5> margins;
  CPageGeometry::Problem problem;
};

// A column of exactly zero size is refused too: a left margin of 4 leaves 4.25 - 0.25 - 4 = 0
// inches, and 5.5 + 5.5 uses up all 11 inches of height. The right side is checked on its own:
// with a right margin of 4.25 the usable width ends at 4.25 inches, before the right column starts
// at 4.5, although the left column is still 3 inches wide.
TEST(PageGeometry, MarginsThatLeaveNoColumnsAreRefused) {
  using P = CPageGeometry::Problem;
  const ProblemCase cases[] = {
      {"defaults", {"1.00\"", "1.00\"", "1.00\"", "1.00\"", "0.50\""}, P::kNone},
      {"no margins", {"0", "0", "0", "0", "0"}, P::kNone},
      {"left margin to the middle", {"1", "1", "4", "1", "0.5"}, P::kNoColumnWidth},
      {"left margin wider than the page", {"1", "1", "9", "1", "0.5"}, P::kNoColumnWidth},
      {"gutter as wide as the page", {"1", "1", "1", "1", "8.5"}, P::kNoColumnWidth},
      {"right margin over the right column", {"1", "1", "1", "4.25", "0.5"}, P::kNoColumnWidth},
      {"top and bottom meet", {"5.5", "5.5", "1", "1", "0.5"}, P::kNoColumnHeight},
      {"top below the page", {"12", "0", "1", "1", "0.5"}, P::kNoColumnHeight},
      {"negative margin", {"-1", "1", "1", "1", "0.5"}, P::kNegativeMargin},
      {"centimetres", {"2.5cm", "2.5cm", "2.5cm", "2.5cm", "1.25cm"}, P::kNone},
  };
  for (const ProblemCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CPageGeometry(kLetterWidth, kLetterHeight, kDpi, kDpi, row.margins).Check(), row.problem);
  }
}

}  // namespace
}  // namespace tarvolen
