#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/arrow.h"

namespace tarvolen {

// A square marked by a "[%csl ...]" command, with its colour letter.
struct CMarkedSquare {
  int m_square = 0;
  char m_colour = 'G';
  bool operator==(const CMarkedSquare&) const = default;
};

// Square marks and arrows that other annotating programs write inside
// comments as "[%csl Gd4,Re5]" and "[%cal Ge2e4,Rd7d5]". They are shown on
// the board; the comment itself is never changed, only its displayed text
// leaves the commands out.
class CCommentMarks {
 public:
  std::vector<CMarkedSquare> m_squares;
  // Arrows with the fill colour of their letter; start piece 0.
  std::vector<CArrow> m_arrows;

  bool Empty() const { return m_squares.empty() && m_arrows.empty(); }

  // Every well-formed item of every command in the comment, in order;
  // malformed items are passed over.
  static CCommentMarks Parse(std::string_view comment);
  // The comment as shown: each complete "[%csl ...]" and "[%cal ...]"
  // command taken out together with the spaces before it; leading spaces
  // left over go too.
  static std::string DisplayText(std::string_view comment);
  // Whether the comment holds such a command at all (cheap test first).
  static bool HasCommands(std::string_view comment);
  // Colour of a letter G, R, Y or B (either case), red in the low byte as
  // the settings keep colours; other letters give 0
  // and Parse passes their items over.
  static std::uint32_t ColourOf(char letter);
};

}  // namespace tarvolen
