/*
 * Reads the coloured squares and arrows out of a comment's commands and makes the comment's text
 * without them. NextCommand finds each complete command for Parse, DisplayText and HasCommands
 * alike. Parse cuts the body at its commas and hands each piece to AddItem, which adds a mark or
 * drops the piece; DisplayText removes the whole command even when its items are malformed.
 */
#include "pgn/commentmarks.h"

#include "chess/chessdefs.h"

namespace tarvolen {
namespace {

struct Command {
  size_t start = 0;  // the "["
  size_t end = 0;    // one past the "]"
  bool arrows = false;
  std::string_view body;
};

// The next complete command at or after from; false when none is left.
bool NextCommand(std::string_view text, size_t from, Command* command) {
  while (from < text.size()) {
    const size_t open = text.find("[%c", from);
    // With no room for a three-letter name here, a later match would have none either, so the
    // search ends.
    if (open == std::string_view::npos || open + 5 > text.size()) return false;
    const std::string_view name = text.substr(open + 2, 3);
    const bool squares = name == "csl";
    const bool arrows = name == "cal";
    const size_t close = text.find(']', open);
    if ((squares || arrows) && close != std::string_view::npos) {
      command->start = open;
      command->end = close + 1;
      command->arrows = arrows;
      command->body = text.substr(open + 5, close - open - 5);
      return true;
    }
    from = open + 1;
  }
  return false;
}

// Colours are kept red in the low byte, as the settings keep them.
constexpr std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return red | (green << 8) | (blue << 16);
}

// The square number of a name such as "e4", which goes to SquareAt as 4 and 3, or -1 for anything
// but two characters in range. Capital file letters are refused.
int SquareOf(std::string_view text) {
  if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return -1;
  return SquareAt(text[0] - 'a', text[1] - '1');
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void AddItem(std::string_view item, bool arrow, CCommentMarks& marks) {
  item = TrimSpaces(item);
  // A colour of 0 means an unknown letter; none of the known colours is 0.
  if (item.empty() || CCommentMarks::ColourOf(item[0]) == 0) return;
  const char colour = item[0];
  if (!arrow) {
    const int square = SquareOf(item.substr(1));
    if (square >= 0) marks.m_squares.push_back({square, colour});
    return;
  }
  // An arrow is a letter and two squares, as in "Ge2e4": "e2" is taken at 1 and "e4" at 3.
  if (item.size() != 5) return;
  const int from = SquareOf(item.substr(1, 2));
  const int to = SquareOf(item.substr(3, 2));
  // An arrow needs two different squares.
  if (from < 0 || to < 0 || from == to) return;
  CArrow added(from, to);
  added.m_fillColour = CCommentMarks::ColourOf(colour);
  marks.m_arrows.push_back(added);
}

}  // namespace

std::uint32_t CCommentMarks::ColourOf(char letter) {
  switch (letter) {
    case 'G': case 'g': return Rgb(21, 120, 27);
    case 'R': case 'r': return Rgb(200, 40, 30);
    case 'Y': case 'y': return Rgb(230, 160, 0);
    case 'B': case 'b': return Rgb(40, 80, 180);
    default: return 0;
  }
}

bool CCommentMarks::HasCommands(std::string_view comment) {
  Command command;
  return comment.find("[%c") != std::string_view::npos && NextCommand(comment, 0, &command);
}

CCommentMarks CCommentMarks::Parse(std::string_view comment) {
  CCommentMarks marks;
  Command command;
  for (size_t from = 0; NextCommand(comment, from, &command); from = command.end) {
    std::string_view body = command.body;
    while (!body.empty()) {
      const size_t comma = body.find(',');
      AddItem(body.substr(0, comma), command.arrows, marks);
      // Must come before the removal: npos + 1 wraps to 0, so nothing would be removed and the
      // loop would never end.
      if (comma == std::string_view::npos) break;
      body.remove_prefix(comma + 1);
    }
  }
  return marks;
}

std::string CCommentMarks::DisplayText(std::string_view comment) {
  if (!HasCommands(comment)) return std::string(comment);
  std::string shown;
  Command command;
  size_t from = 0;
  for (; NextCommand(comment, from, &command); from = command.end) {
    // The spaces before a command go and those after it stay, so "good [%csl Gd4] move" becomes
    // "good move".
    shown.append(comment.substr(from, command.start - from));
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  }
  shown.append(comment.substr(from));
  // A command at the very start leaves the space after it in front; a comment of commands alone
  // gives an empty text.
  const size_t first = shown.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : shown.substr(first);
}

}  // namespace tarvolen
