#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

class CGameHeader;

// The logic behind the Caption and Heading pages: which tags a template
// names, a sample game to preview it against, and how the heading work
// area becomes stored lines.
class CTemplatePreview {
 public:
  struct SimulatedTag {
    std::string name;
    bool checked = true;
  };

  // Every tag name written between "<" and ">" in the text, once each, in
  // order of first appearance (the Data Simulation list).
  static std::vector<std::string> TagNames(std::string_view text);

  // Empties the header and fills each listed tag with its sample value when
  // checked, or its empty value when not.
  static void FillHeader(CGameHeader& header, const std::vector<SimulatedTag>& tags);

  // The Heading page's preview list: for each template line its expansion
  // (an empty template line gives an empty entry, an expansion that gives
  // nothing no entry), then an empty entry, a sample move and the result.
  static std::vector<std::string> HeadingPreview(const CGameHeader& header,
                                                 const std::vector<std::string>& lines, bool suppress);

  // The heading work area split into the lines to store: split at LF with
  // CR dropped, a line longer than the expansion limit cut and the text
  // after it dropped, empty lines at the end removed.
  static std::vector<std::string> SplitHeadingWorkArea(std::string_view text);

  // The stored lines joined for the work area (CR LF between lines).
  static std::string JoinHeadingLines(const std::vector<std::string>& lines);
};

}  // namespace tarvolen
