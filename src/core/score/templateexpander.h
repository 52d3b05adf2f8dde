#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

class CGameHeader;

// Expands the user's caption and heading templates against a game's tags.
// A template mixes literal text, tag references in angle brackets and
// optional groups in braces; a group vanishes when a tag inside it is empty,
// so one template serves games with and without titles, ratings or rounds.
class CTemplateExpander {
 public:
  // Longest expansion (and longest text of one open group).
  static constexpr std::size_t kMaxText = 1028;
  // Most groups open at once; further "{" are ignored.
  static constexpr int kMaxGroups = 101;
  // Longest tag name looked up; the rest of a longer name is ignored.
  static constexpr std::size_t kMaxTagName = 1023;

  // Validation results.
  enum : int {
    kValid = 0,
    kMissingCloseBrace = 1,    // "Missing '}'."
    kMissingOpenBrace = 2,     // "Missing '{'."
    kMissingCloseAngle = 3,    // "Missing '>'."
    kMissingOpenAngle = 4,     // "Missing '<'."
  };

  struct ValidationError {
    int code = kValid;
    std::size_t position = 0;   // character at fault
    int lineEndsBefore = 0;     // line ends (CR) before that character
  };

  // The template expanded against the header. With suppress set, "?" values
  // of the seven-tag roster count as empty.
  static std::string Expand(const CGameHeader& header, std::string_view text, bool suppress);

  // The heading of a game from its template lines: an empty template line
  // stays an empty line, a line that expands to nothing is left out.
  static std::vector<std::string> ExpandLines(const CGameHeader& header, const std::vector<std::string>& lines,
                                              bool suppress);

  // Checks brackets: 0, or the first error with its place.
  static ValidationError Validate(std::string_view text);

  // The message for a validation code, e.g. "Missing '}'.".
  static const std::string& ValidationMessage(int code);

  // The value one tag reference expands to.
  static std::string TagValue(const CGameHeader& header, std::string_view name, bool suppress);

  // A PGN date as the heading shows it: the year alone when month and day
  // are unknown, nothing when the year is unknown too.
  static std::string DisplayDate(std::string_view date);
};

}  // namespace tarvolen
