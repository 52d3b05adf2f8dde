/*
 * Builds sample headings for a template and converts heading text to stored lines and back.
 * TagNames lists the tags a template uses, FillHeader turns such a list with its check marks into
 * a sample game header, and HeadingPreview expands the template lines against a header through
 * CTemplateExpander. FillHeader therefore has to run before HeadingPreview for the samples to
 * appear. SplitHeadingWorkArea and JoinHeadingLines work on text alone.
 */
#include "score/templatepreview.h"

#include "base/asciicase.h"
#include "pgn/gameheader.h"
#include "pgn/tagpair.h"
#include "resources/stringtable.h"
#include "score/scorestrings.h"
#include "score/templateexpander.h"

namespace tarvolen {
namespace {

// One tag with its header field. A nonzero checkedText picks a string from the table and
// checkedLiteral stays null; 0 switches to the literal, as for Result.
struct Sample {
  const char* name;
  EHeaderField field;
  int checkedText;            // string number; 0 for the literal below
  const char* checkedLiteral;
  const char* uncheckedText;
};

// Tags with a field of their own: the sample value and the value when the
// user unchecks the tag.
const Sample kSamples[] = {
    {"Event", EHeaderField::Event, IDS_SAMPLE_EVENT, nullptr, "?"},
    {"Site", EHeaderField::Site, IDS_SAMPLE_SITE, nullptr, "?"},
    {"Date", EHeaderField::Date, IDS_SAMPLE_DATE, nullptr, "????.??.??"},
    {"Round", EHeaderField::Round, IDS_SAMPLE_ROUND, nullptr, "?"},
    {"White", EHeaderField::White, IDS_SAMPLE_WHITE, nullptr, "?"},
    {"Black", EHeaderField::Black, IDS_SAMPLE_BLACK, nullptr, "?"},
    {"Result", EHeaderField::Result, 0, "*", "*"},
    {"Annotator", EHeaderField::Annotator, IDS_SAMPLE_ANNOTATOR, nullptr, ""},
    {"Board", EHeaderField::Board, IDS_SAMPLE_BOARD, nullptr, ""},
    {"ECO", EHeaderField::Eco, IDS_SAMPLE_ECO, nullptr, ""},
    {"WhiteRatingSystem", EHeaderField::WhiteRatingSystem, IDS_SAMPLE_RATING_SYSTEM, nullptr, ""},
    {"BlackRatingSystem", EHeaderField::BlackRatingSystem, IDS_SAMPLE_RATING_SYSTEM, nullptr, ""},
    {"WhiteRating", EHeaderField::WhiteRating, IDS_SAMPLE_WHITE_RATING, nullptr, ""},
    {"BlackRating", EHeaderField::BlackRating, IDS_SAMPLE_BLACK_RATING, nullptr, ""},
    {"WhiteTitle", EHeaderField::WhiteTitle, IDS_SAMPLE_WHITE_TITLE, nullptr, ""},
    {"BlackTitle", EHeaderField::BlackTitle, IDS_SAMPLE_BLACK_TITLE, nullptr, ""},
    {"Opening", EHeaderField::Opening, IDS_SAMPLE_OPENING, nullptr, ""},
    {"Stage", EHeaderField::Stage, IDS_SAMPLE_STAGE, nullptr, ""},
    {"Section", EHeaderField::Section, IDS_SAMPLE_SECTION, nullptr, ""},
};

// Rating tags that name their system: "WhiteUSCF" gives system "USCF" and
// the side's sample rating.
struct RatingSample {
  const char* name;
  const char* system;
  EHeaderField systemField;
  EHeaderField ratingField;
  // String number for StringText, not the rating itself.
  int rating;
};

// The USCF and Elo rows of a side write the same two fields, so when a list names both, the later
// tag decides.
const RatingSample kRatingSamples[] = {
    {"WhiteUSCF", "USCF", EHeaderField::WhiteRatingSystem, EHeaderField::WhiteRating, IDS_SAMPLE_WHITE_RATING},
    {"WhiteElo", "Elo", EHeaderField::WhiteRatingSystem, EHeaderField::WhiteRating, IDS_SAMPLE_WHITE_RATING},
    {"BlackUSCF", "USCF", EHeaderField::BlackRatingSystem, EHeaderField::BlackRating, IDS_SAMPLE_BLACK_RATING},
    {"BlackElo", "Elo", EHeaderField::BlackRatingSystem, EHeaderField::BlackRating, IDS_SAMPLE_BLACK_RATING},
};

constexpr std::string_view kEcoDescription = "#ECODescription";

bool Listed(const std::vector<CTemplatePreview::SimulatedTag>& tags, std::string_view name) {
  for (const auto& tag : tags) {
    if (EqualNoCase(tag.name, name)) return true;
  }
  return false;
}

// Tries the field tags, then the rating tags, then the ECO description; any other name becomes a
// custom tag.
void FillOne(CGameHeader& header, const CTemplatePreview::SimulatedTag& tag) {
  for (const Sample& sample : kSamples) {
    if (!EqualNoCase(tag.name, sample.name)) continue;
    // An unchecked Event becomes "?", which shows in the preview unless suppress removes it.
    std::string value = !tag.checked ? sample.uncheckedText
                        : sample.checkedText != 0 ? StringText(sample.checkedText)
                                                  : sample.checkedLiteral;
    header.SetField(sample.field, std::move(value));
    return;
  }
  for (const RatingSample& sample : kRatingSamples) {
    if (!EqualNoCase(tag.name, sample.name)) continue;
    header.SetField(sample.systemField, tag.checked ? sample.system : "");
    header.SetField(sample.ratingField, tag.checked ? StringText(sample.rating) : "");
    return;
  }
  if (EqualNoCase(tag.name, kEcoDescription)) {
    // The description is looked up from the ECO code and has no field here, so unchecking it sets
    // a flag that makes TagValue return nothing.
    header.SetPreviewFlag(CGameHeader::kPreviewEco, !tag.checked);
    return;
  }
  // A checked custom tag has its own name as sample value, so "<Team>" previews as "Team".
  header.SetCustomTag(tag.name, tag.checked ? tag.name : "");
}

}  // namespace

// Compares names without case and keeps the first spelling: "<White> - <white>" gives one entry,
// "White".
std::vector<std::string> CTemplatePreview::TagNames(std::string_view text) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(at + 1, close - at - 1);
    bool seen = false;
    for (const std::string& known : names) seen = seen || EqualNoCase(known, name);
    if (!seen) names.emplace_back(name);
    at = close + 1;
  }
  return names;
}

void CTemplatePreview::FillHeader(CGameHeader& header, const std::vector<SimulatedTag>& tags) {
  // Needed first because FillOne touches only the listed tags.
  header.Clear();
  for (const SimulatedTag& tag : tags) FillOne(header, tag);
  // The description of the sample code shows even when the template does not
  // name the ECO tag itself.
  const bool describeSample = [&] {
    for (const auto& tag : tags) {
      if (EqualNoCase(tag.name, kEcoDescription)) return tag.checked;
    }
    return false;
  }();
  // TagValue finds the description through the ECO field, which no listed tag has filled here. A
  // listed ECO tag keeps what FillOne set, even when that is empty.
  if (describeSample && !Listed(tags, "ECO")) header.SetField(EHeaderField::Eco, StringText(IDS_SAMPLE_ECO));
}

std::vector<std::string> CTemplatePreview::HeadingPreview(const CGameHeader& header,
                                                          const std::vector<std::string>& lines,
                                                          bool suppress) {
  std::vector<std::string> entries;
  for (const std::string& line : lines) {
    if (line.empty()) {
      entries.emplace_back();
      continue;
    }
    std::string expanded = CTemplateExpander::Expand(header, line, suppress);
    if (!expanded.empty()) entries.push_back(std::move(expanded));
  }
  entries.emplace_back();
  entries.emplace_back("1. e4  c5");
  entries.emplace_back("*");
  return entries;
}

std::vector<std::string> CTemplatePreview::SplitHeadingWorkArea(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool cut = false;
  // Runs one step past the last character so that a final line without LF is stored too.
  for (std::size_t i = 0; i <= text.size() && !cut; ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    // Skipped before the length test, so a CR LF after a line of exactly 1028 characters does not
    // trigger the cut.
    if (text[i] == '\r') continue;
    // Reached when one more character would pass the limit: the full line is stored and the loop
    // ends, which drops later lines as well.
    if (line.size() == CTemplateExpander::kMaxText) {
      lines.push_back(std::move(line));
      cut = true;
      continue;
    }
    line.push_back(text[i]);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string CTemplatePreview::JoinHeadingLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Goes between lines only, so no CR LF follows the last one.
    if (i != 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

}  // namespace tarvolen
