/*
 * Turns a template and a game header into text in one pass from left to right. Expand copies
 * literals, asks TagValue for tag references and keeps a stack of open groups, so text collects in
 * the innermost group and moves one level out when its brace closes. ExpandLines runs Expand on
 * the lines of a heading, while Validate only counts brackets and needs no header. The methods are
 * static and keep no state between calls.
 */
#include "score/templateexpander.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/asciicase.h"
#include "pgn/ecotable.h"
#include "pgn/gameheader.h"
#include "pgn/tagpair.h"
#include "resources/stringtable.h"
#include "score/scorestrings.h"

namespace tarvolen {
namespace {

// One open brace: its text collects here, and keep turns false once a tag directly inside gives an
// empty value.
struct Group {
  bool keep = true;
  std::string text;
};

// Takes only what still fits: a receiver holding 1020 characters gets the first 8 of a longer
// text.
void AppendLimited(std::string& receiver, std::string_view text) {
  if (receiver.size() >= CTemplateExpander::kMaxText) return;
  receiver.append(text.substr(0, CTemplateExpander::kMaxText - receiver.size()));
}

// Drops the character wherever it stands, so "Open ?" becomes "Open " and a lone "?" becomes
// empty.
std::string WithoutQuestionMarks(std::string value) {
  value.erase(std::remove(value.begin(), value.end(), '?'), value.end());
  return value;
}

// Which side a colour-prefixed tag name speaks of.
bool StartsWithSide(std::string_view name, std::string_view side, std::string_view* rest) {
  if (name.size() < side.size() || !EqualNoCase(name.substr(0, side.size()), side)) return false;
  *rest = name.substr(side.size());
  return true;
}

}  // namespace

std::string CTemplateExpander::Expand(const CGameHeader& header, std::string_view text, bool suppress) {
  std::string output;
  std::vector<Group> groups;
  // Looked up anew for each append, because pushing or popping a group changes the target and may
  // move the stored texts.
  auto receiver = [&]() -> std::string& { return groups.empty() ? output : groups.back().text; };

  std::size_t i = 0;
  while (i < text.size() && output.size() < kMaxText) {
    const char c = text[i++];
    switch (c) {
      case '\\':
        if (i < text.size()) AppendLimited(receiver(), text.substr(i++, 1));
        break;
      case '{':
        if (static_cast<int>(groups.size()) < kMaxGroups) groups.push_back(Group{});
        break;
      case '}':
        if (!groups.empty()) {
          // The group leaves the stack before its text is appended, so receiver() now means the
          // enclosing group or the output. A dropped group leaves the enclosing one's keep
          // unchanged: "{a{<X>}}" with X empty gives "a".
          Group closed = std::move(groups.back());
          groups.pop_back();
          if (closed.keep) AppendLimited(receiver(), closed.text);
        }
        break;
      case '<': {
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
          // Without a closing bracket the rest of the template is skipped.
          i = text.size();
          break;
        }
        const std::string_view name = text.substr(i, std::min(close - i, kMaxTagName));
        i = close + 1;
        const std::string value = TagValue(header, name, suppress);
        AppendLimited(receiver(), value);
        // Tested after suppression, so a "?" that was emptied also removes the group.
        if (value.empty() && !groups.empty()) groups.back().keep = false;
        break;
      }
      default:
        AppendLimited(receiver(), std::string_view(&c, 1));
        break;
    }
  }
  return output;
}

std::vector<std::string> CTemplateExpander::ExpandLines(const CGameHeader& header,
                                                        const std::vector<std::string>& lines, bool suppress) {
  std::vector<std::string> expanded;
  for (const std::string& line : lines) {
    // Tested before expansion, since afterwards a blank template line and a vanished one would
    // look the same.
    if (line.empty()) {
      expanded.emplace_back();
      continue;
    }
    std::string text = Expand(header, line, suppress);
    if (!text.empty()) expanded.push_back(std::move(text));
  }
  return expanded;
}

// Counts open brackets of each kind and returns at the first error. A surplus closer is caught
// where it stands, an unclosed opener at a following CR: "{a" and a CR give kMissingCloseBrace at
// position 1, the last character before the CR.
CTemplateExpander::ValidationError CTemplateExpander::Validate(std::string_view text) {
  ValidationError error;
  int angles = 0;
  int braces = 0;
  int lineEnds = 0;
  auto fail = [&](int code, std::size_t position) {
    error.code = code;
    error.position = position;
    error.lineEndsBefore = lineEnds;
    return error;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '\\':
        ++i;
        break;
      case '<':
        ++angles;
        break;
      case '{':
        ++braces;
        break;
      case '>':
        if (--angles < 0) return fail(kMissingOpenAngle, i);
        break;
      case '}':
        if (--braces < 0) return fail(kMissingOpenBrace, i);
        break;
      case '\r': {
        const std::size_t before = i == 0 ? 0 : i - 1;
        // Angles are tested before braces, so a line lacking both closers reports the angle.
        if (angles > 0) return fail(kMissingCloseAngle, before);
        if (braces > 0) return fail(kMissingCloseBrace, before);
        ++lineEnds;
        break;
      }
      default:
        break;
    }
  }
  return error;
}

const std::string& CTemplateExpander::ValidationMessage(int code) {
  switch (code) {
    case kMissingCloseBrace: return StringText(IDS_TEMPLATE_MISSING_CLOSE_BRACE);
    case kMissingOpenBrace: return StringText(IDS_TEMPLATE_MISSING_OPEN_BRACE);
    case kMissingCloseAngle: return StringText(IDS_TEMPLATE_MISSING_CLOSE_ANGLE);
    case kMissingOpenAngle: return StringText(IDS_TEMPLATE_MISSING_OPEN_ANGLE);
    default: return StringText(0);
  }
}

std::string CTemplateExpander::DisplayDate(std::string_view date) {
  std::string shown(date.substr(0, 10));
  bool keptSinceCut = false;
  for (std::size_t i = shown.size(); i-- > 0;) {
    if (shown[i] == '?') {
      shown.resize(i);
      keptSinceCut = false;
    } else if (shown[i] == '.' && !keptSinceCut) {
      shown.resize(i);
    } else {
      keptSinceCut = true;
    }
  }
  return shown;
}

std::string CTemplateExpander::TagValue(const CGameHeader& header, std::string_view name, bool suppress) {
  struct Roster {
    const char* name;
    EHeaderField field;
  };
  static const Roster kRoster[] = {{"Event", EHeaderField::Event}, {"Site", EHeaderField::Site},
                                   {"Round", EHeaderField::Round}, {"White", EHeaderField::White},
                                   {"Black", EHeaderField::Black}};
  for (const Roster& entry : kRoster) {
    if (EqualNoCase(name, entry.name)) {
      const std::string& value = header.Field(entry.field);
      return suppress ? WithoutQuestionMarks(value) : value;
    }
  }
  if (EqualNoCase(name, "Date")) {
    const std::string& date = header.Field(EHeaderField::Date);
    return suppress ? DisplayDate(date) : date;
  }

  static const Roster kPlain[] = {
      {"Result", EHeaderField::Result},         {"Annotator", EHeaderField::Annotator},
      {"ECO", EHeaderField::Eco},               {"Opening", EHeaderField::Opening},
      {"Board", EHeaderField::Board},           {"Stage", EHeaderField::Stage},
      {"Section", EHeaderField::Section},       {"WhiteTitle", EHeaderField::WhiteTitle},
      {"BlackTitle", EHeaderField::BlackTitle}, {"WhiteRatingSystem", EHeaderField::WhiteRatingSystem},
      {"BlackRatingSystem", EHeaderField::BlackRatingSystem}};
  // The suppress flag does not reach these fields, so a "?" in them is returned as stored.
  for (const Roster& entry : kPlain) {
    if (EqualNoCase(name, entry.name)) return header.Field(entry.field);
  }

  // A side's rating, whatever system the tag names.
  std::string_view rest;
  for (const auto& [side, field] : {std::pair{"White", EHeaderField::WhiteRating},
                                    std::pair{"Black", EHeaderField::BlackRating}}) {
    // A name such as "WhiteTeam" has the prefix but no rating suffix, so it goes on to the custom
    // tags.
    if (StartsWithSide(name, side, &rest) &&
        (EqualNoCase(rest, "Rating") || EqualNoCase(rest, "Elo") || EqualNoCase(rest, "USCF"))) {
      return header.Field(field);
    }
  }

  if (EqualNoCase(name, "#ECODescription")) {
    const CEcoTable* table = header.EcoTable();
    // CTemplatePreview sets this flag for an unchecked description, which then expands to nothing.
    if (table == nullptr || header.PreviewFlag(CGameHeader::kPreviewEco)) return {};
    return table->Description(header.Field(EHeaderField::Eco));
  }

  const std::string* custom = header.CustomTagValue(name);
  // An unknown tag reads as empty, which makes Expand drop the group around it.
  return custom != nullptr ? *custom : std::string();
}

}  // namespace tarvolen
