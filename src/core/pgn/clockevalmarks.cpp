/*
 * Finds the evaluation and clock commands inside a comment and either collects their values or
 * rewrites the comment for display. NextCommand does the scanning for both uses and returns a
 * command only when its value reads without error, so Parse and DisplayText can read the same
 * value again without checking for failure. Both loops go on from the end of the last command, and
 * the values stay views into the caller's comment, which must outlive the scan.
 */
#include "pgn/clockevalmarks.h"

#include <cstdio>
#include <cstdlib>

namespace tarvolen {
namespace {

enum class Kind { kEval, kClock, kElapsed };

struct Command {
  Kind kind = Kind::kEval;
  size_t start = 0;  // the "["
  size_t end = 0;    // one past the "]"
  std::string_view value;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, at least one, at most nine (no overflow).
bool ReadDigits(std::string_view text, long* value) {
  // Nine digits give at most 999999999, which fits a 32-bit long.
  if (text.empty() || text.size() > 9) return false;
  long result = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    result = result * 10 + (c - '0');
  }
  *value = result;
  return true;
}

// "H:MM:SS", "M:SS" or "SS", each with an optional fraction after the last
// field; whole seconds.
bool ReadClock(std::string_view text, long* seconds) {
  const size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    long fraction = 0;
    // The fraction is checked for digits and then dropped, so "12.9" reads as 12 seconds and "12."
    // is refused.
    if (!ReadDigits(text.substr(dot + 1), &fraction)) return false;
    text = text.substr(0, dot);
  }
  long total = 0;
  int fields = 0;
  while (true) {
    const size_t colon = text.find(':');
    long field = 0;
    // Without a colon, substr takes the whole rest, which is the last field. A fourth field is
    // refused.
    if (!ReadDigits(text.substr(0, colon), &field) || ++fields > 3) return false;
    // The first field may be any size, so "90:00" is valid; a later one must be at most 59, and a
    // middle one may not be a single digit, which refuses "1:5:30".
    if (fields > 1 && (field > 59 || colon == 1)) return false;
    // For "1:30:05" the total goes 1, then 90, then 5405.
    total = total * 60 + field;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  // Only the last field is left in text here. It needs two digits when others come before it, so
  // "1:5" is refused while "5" alone is read.
  if (fields > 1 && text.size() != 2) return false;
  *seconds = total;
  return true;
}

// "0.35", "-1.2", "+3", "#3", "#-3"; a depth after a comma ("0.17,23") is
// passed over.
bool ReadEval(std::string_view text, bool* mate, long* value) {
  text = text.substr(0, text.find(','));
  *mate = !text.empty() && text.front() == '#';
  if (*mate) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    // The sign is kept apart from the digits because the whole part of "-0.20" is 0 and could not
    // carry it.
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const size_t dot = text.find('.');
  long whole = 0;
  if (!ReadDigits(text.substr(0, dot), &whole)) return false;
  long hundredths = 0;
  if (dot != std::string_view::npos) {
    // A mate distance counts moves, so a fraction after "#" makes the value malformed.
    if (*mate) return false;
    std::string_view fraction = text.substr(dot + 1);
    if (fraction.empty() || fraction.size() > 9) return false;
    for (size_t i = 0; i < fraction.size(); ++i) {
      if (!IsDigit(fraction[i])) return false;
      // Rounded to the nearest hundredth.
      if (i < 2) hundredths = hundredths * 10 + (fraction[i] - '0');
      else if (i == 2 && fraction[i] >= '5') ++hundredths;
    }
    // A single digit stands for tenths: "0.5" gives 5, then 50. With more digits the third one
    // rounds, so "0.175" gives 18, and "0.999" gives 100, which carries into the whole part when
    // the two are added below.
    if (fraction.size() == 1) hundredths *= 10;
  }
  // Checked before the multiplication, so the result stays near ten million at most and fits a
  // 32-bit long.
  if (whole > 100000) return false;
  const long magnitude = *mate ? whole : whole * 100 + hundredths;
  *value = negative ? -magnitude : magnitude;
  return true;
}

// The next well-formed command at or after from; false when none is left.
bool NextCommand(std::string_view text, size_t from, Command* command) {
  while (true) {
    const size_t open = text.find("[%", from);
    if (open == std::string_view::npos) return false;
    // A rejected command is passed by one byte only, so a well-formed command that begins before
    // its "]" is still found.
    from = open + 1;
    const size_t close = text.find(']', open);
    if (close == std::string_view::npos) return false;
    const std::string_view inside = text.substr(open + 2, close - open - 2);
    const size_t space = inside.find(' ');
    if (space == std::string_view::npos) continue;
    const std::string_view name = inside.substr(0, space);
    const std::string_view value = Trimmed(inside.substr(space + 1));
    long number = 0;
    bool mate = false;
    // The numbers read here only prove that the value is well formed; the caller gets the text and
    // reads it again.
    if (name == "eval" && ReadEval(value, &mate, &number)) {
      command->kind = Kind::kEval;
    } else if (name == "clk" && ReadClock(value, &number)) {
      command->kind = Kind::kClock;
    } else if (name == "emt" && ReadClock(value, &number)) {
      command->kind = Kind::kElapsed;
    } else {
      continue;
    }
    command->start = open;
    command->end = close + 1;
    command->value = value;
    return true;
  }
}

}  // namespace

CClockEvalMarks CClockEvalMarks::Parse(std::string_view comment) {
  CClockEvalMarks marks;
  Command command;
  for (size_t from = 0; NextCommand(comment, from, &command); from = command.end) {
    switch (command.kind) {
      case Kind::kEval:
        // Later evaluations are passed over once the flag is set. The clocks below use their
        // starting -1 the same way, as a reading is never negative.
        if (!marks.m_hasEval) marks.m_hasEval = ReadEval(command.value, &marks.m_mate, &marks.m_eval);
        break;
      case Kind::kClock:
        if (marks.m_clock < 0) ReadClock(command.value, &marks.m_clock);
        break;
      case Kind::kElapsed:
        if (marks.m_elapsed < 0) ReadClock(command.value, &marks.m_elapsed);
        break;
    }
  }
  return marks;
}

std::string CClockEvalMarks::DisplayText(std::string_view comment) {
  if (comment.find("[%") == std::string_view::npos) return std::string(comment);
  std::string shown;
  Command command;
  size_t from = 0;
  for (; NextCommand(comment, from, &command); from = command.end) {
    // The text between two commands is copied as it stands.
    shown.append(comment.substr(from, command.start - from));
    switch (command.kind) {
      case Kind::kEval: {
        CClockEvalMarks eval;
        // Going through the number gives one form for all spellings: "0.3" is shown as "+0.30".
        ReadEval(command.value, &eval.m_mate, &eval.m_eval);
        shown += eval.EvalText();
        break;
      }
      case Kind::kClock:
        shown.append(command.value);
        break;
      case Kind::kElapsed:
        shown += "(" + std::string(command.value) + ")";
        break;
    }
  }
  shown.append(comment.substr(from));
  return shown;
}

std::string CClockEvalMarks::ClockText(long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // 5405 seconds give 1, 30 and 5, written "1:30:05".
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string CClockEvalMarks::EvalText() const {
  char text[32];
  if (m_mate) {
    std::snprintf(text, sizeof text, "#%ld", m_eval);
  } else {
    // The sign is written by itself, since -20 / 100 is 0 and would lose the minus of "-0.20".
    std::snprintf(text, sizeof text, "%s%ld.%02ld", m_eval < 0 ? "-" : "+", std::labs(m_eval) / 100,
                  std::labs(m_eval) % 100);
  }
  return text;
}

}  // namespace tarvolen
