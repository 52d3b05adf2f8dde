/*
 * Checks how caption and heading templates become text. A tag in angle brackets is replaced from
 * the game header, a group in braces disappears when a tag directly inside it has nothing to show,
 * and a backslash makes the next character literal. The expansion tests start from one sample
 * header, alter a tag or two and compare the result with exact text. Later tests cover the
 * template checker, which reports a code, a position and a count of line ends, and the preview
 * helpers that collect tag names, fill a sample header and split edited heading text into stored
 * lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pgn/ecotable.h"
#include "pgn/gameheader.h"
#include "score/templateexpander.h"
#include "score/templatepreview.h"
#include "settings/templatedefaults.h"

using namespace tarvolen;

namespace {

// Titles, ratings, ECO and Annotator are left unset on purpose of the expected texts: groups
// naming them collapse. The header is returned by value, so a test can change its own copy without
// touching the others.
CGameHeader GalaxyOpenGame() {
  CGameHeader header;
  header.SetTag("Event", "Galaxy Open");
  header.SetTag("Site", "Linares, Spain");
  header.SetTag("Date", "1998.01.12");
  header.SetTag("Round", "1");
  header.SetTag("White", "Varnek");
  header.SetTag("Black", "Harrowen");
  header.SetTag("Result", "*");
  return header;
}

struct ExpandCase {
  const char* name;
  const char* templateText;
  bool suppress;
  const char* expected;
};

}  // namespace

// The four spaces after Harrowen are not a slip: the template has two after <Black>, the rating
// group between vanishes, and the event group starts with two more before its dash.
TEST(ScoreTemplate, DefaultCaptionOfAPlainGame) {
  EXPECT_EQ(CTemplateExpander::Expand(GalaxyOpenGame(), DefaultCaptionTemplate(), true),
            "Varnek  -  Harrowen    -  Galaxy Open 1998.01.12  -  Linares, Spain  -  Rd: 1  -  *");
}

TEST(ScoreTemplate, UnknownWhiteDropsItsWholeGroupOnlyWhenSuppressed) {
  CGameHeader header = GalaxyOpenGame();
  header.SetTag("White", "?");
  const std::string suppressed = CTemplateExpander::Expand(header, DefaultCaptionTemplate(), true);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  // The dash that follows <White> lies in the same group and goes with it.
  EXPECT_EQ(suppressed.rfind("Harrowen", 0), 0u) << suppressed;
  const std::string kept = CTemplateExpander::Expand(header, DefaultCaptionTemplate(), false);
  // Unsuppressed, the question mark counts as text and keeps its group, while the empty title and
  // rating groups inside it still vanish.
  EXPECT_EQ(kept.rfind("?  -  Harrowen", 0), 0u) << kept;
}

// An empty tag clears the group it stands in but not the one around it, so both spaces after the
// name survive.
TEST(ScoreTemplate, RatingWithoutSystemDropsTheParenthesisedGroup) {
  CGameHeader header = GalaxyOpenGame();
  header.SetTag("WhiteRating", "2620");
  EXPECT_EQ(CTemplateExpander::Expand(header, "{<White>  {(<WhiteRating> <WhiteRatingSystem>)}}", true),
            "Varnek  ");
  // WhiteElo now supplies the number as well as the system: the result shows 2700, not the 2620
  // still held by WhiteRating.
  header.SetTag("WhiteElo", "2700");
  EXPECT_EQ(CTemplateExpander::Expand(header, "{<White>  {(<WhiteRating> <WhiteRatingSystem>)}}", true),
            "Varnek  (2700 Elo)");
}

TEST(ScoreTemplate, ExpansionRules) {
  // In "{a{<Annotator>}b}" the inner group is emptied and the outer one keeps its own letters,
  // giving "ab". An unclosed group loses its text even when its tags have values, as "text{ more
  // <White>" shows.
  const ExpandCase cases[] = {
      {"escaped braces are literal", "\\{<White>\\}", true, "{Varnek}"},
      {"escaped angle is literal", "a\\<b", true, "a<b"},
      {"group with unknown tag vanishes", "{<NoSuchTag>}", true, ""},
      {"unclosed group is dropped with its text", "text{ more <White>", true, "text"},
      {"unclosed tag name consumes the rest", "x<White", true, "x"},
      {"stray closing brace is ignored", "a}b", true, "ab"},
      {"lone > is literal", "a>b", true, "a>b"},
      {"empty tag clears only the innermost group", "{a{<Annotator>}b}", true, "ab"},
      {"tag names ignore case", "<wHiTe>-<BLACK>", true, "Varnek-Harrowen"},
      {"result is never changed", "<Result>", true, "*"},
      {"trailing backslash adds nothing", "a\\", true, "a"},
  };
  const CGameHeader header = GalaxyOpenGame();
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(CTemplateExpander::Expand(header, c.templateText, c.suppress), c.expected) << c.name;
  }
}

TEST(ScoreTemplate, CustomTagsAndRatingAliases) {
  CGameHeader header = GalaxyOpenGame();
  header.SetTag("TimeControl", "40/7200");
  header.SetTag("BlackUSCF", "2100");
  // The custom tag was stored as TimeControl and is found in lower case.
  EXPECT_EQ(CTemplateExpander::Expand(header, "<timecontrol>", true), "40/7200");
  // BlackElo has no value of its own here and falls back on the BlackUSCF rating. The system name
  // comes from the tag that held the number, so the two agree.
  EXPECT_EQ(CTemplateExpander::Expand(header, "<BlackElo> <BlackRatingSystem>", true), "2100 USCF");
}

TEST(ScoreTemplate, DisplayDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"1998.01.12", "1998.01.12"}, {"1998.??.??", "1998"},  {"????.??.??", ""},
      {"1998.01.??", "1998.01"},    {"1998.01.12xyz", "1998.01.12"}, {"", ""},
  };
  for (const auto& [date, shown] : cases) EXPECT_EQ(CTemplateExpander::DisplayDate(date), shown) << date;

  CGameHeader header = GalaxyOpenGame();
  header.SetTag("Date", "1998.??.??");
  EXPECT_EQ(CTemplateExpander::Expand(header, "<Date>", true), "1998");
  // The shortening belongs to suppression; without it the stored date is shown as it is.
  EXPECT_EQ(CTemplateExpander::Expand(header, "<Date>", false), "1998.??.??");
}

TEST(ScoreTemplate, OutputAndGroupsAreBounded) {
  const CGameHeader header = GalaxyOpenGame();
  // The output is cut to exactly the limit rather than rejected.
  EXPECT_EQ(CTemplateExpander::Expand(header, std::string(5000, 'x'), true).size(), CTemplateExpander::kMaxText);
  // More groups than may be open: the extra braces are ignored, not crashed on.
  std::string deep(500, '{');
  deep += "<White>";
  deep += std::string(500, '}');
  EXPECT_EQ(CTemplateExpander::Expand(header, deep, true), "Varnek");
  std::string longName = "<" + std::string(3000, 'N') + ">";
  // A tag name far longer than any real one is treated as an unknown tag and yields nothing.
  EXPECT_EQ(CTemplateExpander::Expand(header, longName, true), "");
}

TEST(ScoreTemplate, EcoDescriptionFromTheBoundTable) {
  // The header is given the table's address, so the table is declared first and outlives it.
  CEcoTable table;
  table.LoadFromText("B20\tSicilian defence\n");
  CGameHeader header = GalaxyOpenGame();
  header.SetTag("ECO", "B20");
  // The ECO code alone gives no description until a table is bound.
  EXPECT_EQ(CTemplateExpander::Expand(header, "{<#ECODescription>}", true), "");
  header.SetEcoTable(&table);
  EXPECT_EQ(CTemplateExpander::Expand(header, "{<#ECODescription>}", true), "Sicilian defence");
  // The preview flag blanks the description even though code and table are both still there.
  header.SetPreviewFlag(CGameHeader::kPreviewEco, true);
  EXPECT_EQ(CTemplateExpander::Expand(header, "{<#ECODescription>}", true), "");
}

TEST(ScoreTemplate, Validation) {
  struct Case {
    const char* text;
    int code;
    // Counted in characters from 0 over the whole text, line ends included: in "ok\r\na}" the
    // brace is at 5, with one line end before it. For a missing closing sign these rows expect the
    // last character before the line end, such as 4 in "{<Whi\r\n".
    std::size_t position;
    int lineEnds;
  };
  const Case cases[] = {
      {"{<White>}", CTemplateExpander::kValid, 0, 0},
      {"{<White>", CTemplateExpander::kValid, 0, 0},  // last line is not checked
      {"ab{\r\n", CTemplateExpander::kMissingCloseBrace, 2, 0},
      {"{<Whi\r\n", CTemplateExpander::kMissingCloseAngle, 4, 0},
      {"ok\r\na}", CTemplateExpander::kMissingOpenBrace, 5, 1},
      {"x\r\ny\r\n>", CTemplateExpander::kMissingOpenAngle, 6, 2},
      {"\\{\\<\r\n", CTemplateExpander::kValid, 0, 0},
  };
  for (const Case& c : cases) {
    const auto error = CTemplateExpander::Validate(c.text);
    EXPECT_EQ(error.code, c.code) << c.text;
    if (c.code != CTemplateExpander::kValid) {
      EXPECT_EQ(error.position, c.position) << c.text;
      EXPECT_EQ(error.lineEndsBefore, c.lineEnds) << c.text;
    }
  }
  EXPECT_EQ(CTemplateExpander::ValidationMessage(CTemplateExpander::kMissingCloseBrace), "Missing '}'.");
  EXPECT_EQ(CTemplateExpander::ValidationMessage(CTemplateExpander::kMissingOpenAngle), "Missing '<'.");
}

// A template line that expands to nothing is left out, but a line stored empty stays as a blank.
// The preview then adds a blank line, sample moves and "*".
TEST(ScoreTemplate, HeadingLineWithOnlyAMissingRoundGivesNoEntry) {
  CGameHeader header = GalaxyOpenGame();
  header.SetTag("Round", "");
  const std::vector<std::string> lines = {"{<Event>}", "{Round:  <Round>}", "", "{<Site>}"};
  const std::vector<std::string> expected = {"Galaxy Open", "", "Linares, Spain", "", "1. e4  c5", "*"};
  EXPECT_EQ(CTemplatePreview::HeadingPreview(header, lines, true), expected);
}

TEST(ScoreTemplate, PreviewHeaderFromTheSimulationList) {
  const std::string text = "{<White> {(<WhiteElo> <WhiteRatingSystem>)}} <Black> <Club> <white>";
  // Names come in order of first appearance and repeats are dropped regardless of case, so <white>
  // adds nothing after <White>.
  const std::vector<std::string> names = CTemplatePreview::TagNames(text);
  EXPECT_EQ(names, (std::vector<std::string>{"White", "WhiteElo", "WhiteRatingSystem", "Black", "Club"}));

  std::vector<CTemplatePreview::SimulatedTag> tags;
  // The second member says whether the tag has a value; here Black alone goes without.
  for (const std::string& name : names) tags.push_back({name, name != "Black"});
  CGameHeader header;
  CTemplatePreview::FillHeader(header, tags);
  // Club has no sample value and shows its own name. The two spaces before it surround the
  // suppressed Black.
  EXPECT_EQ(CTemplateExpander::Expand(header, text, true), "Varnek (2620 Elo)  Club Varnek");
  EXPECT_EQ(CTemplateExpander::Expand(header, text, false), "Varnek (2620 Elo) ? Club Varnek");
}

TEST(ScoreTemplate, HeadingWorkAreaSplitsIntoStoredLines) {
  // Blank lines at the end are dropped, while one between two lines is kept because it is part of
  // the heading.
  EXPECT_EQ(CTemplatePreview::SplitHeadingWorkArea("{<Event>}\r\n\r\n{<Site>}\r\n\r\n\r\n"),
            (std::vector<std::string>{"{<Event>}", "", "{<Site>}"}));
  const std::string longLine(CTemplateExpander::kMaxText + 10, 'a');
  const auto cut = CTemplatePreview::SplitHeadingWorkArea("first\n" + longLine + "\nlost");
  // The overlong line is cut to the limit and ends the heading, so "lost" is not stored.
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[1].size(), CTemplateExpander::kMaxText);
  EXPECT_EQ(CTemplatePreview::JoinHeadingLines({"a", "", "b"}), "a\r\n\r\nb");
}
