/*
 * Classifies one token by its first byte and measures how far it runs, keeping no state between
 * calls. The caller advances by the returned length and passes the preceding byte and the offset,
 * which decide how "%" and "+" are read. Comments and escape lines yield only their opening byte,
 * leaving the rest for the caller to skip.
 */
#include "library/taglexer.h"

#include <cstring>

namespace tarvolen {
namespace {

bool IsFile(unsigned char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(unsigned char c) { return c >= '1' && c <= '8'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsPromotion(unsigned char c) { return c == 'B' || c == 'N' || c == 'Q' || c == 'R'; }
bool EndsWord(unsigned char c) {
  return CTagLexer::IsWhite(c) || c == '(' || c == ')' || c == '{' || c == '}';
}

// Length of an unknown word whose first `from` bytes are already taken.
size_t WordFrom(const unsigned char* p, size_t n, size_t from) {
  size_t i = from;
  while (i < n && !EndsWord(p[i])) ++i;
  return i;
}

// Castling written with `letter` ("O" or "0"): counts letters and dashes
// and notes the broken patterns. Returns the run length.
size_t CastlingRun(const unsigned char* p, size_t n, unsigned char letter, bool& longCastle, bool& broken) {
  // "O-O-O" counts three letters and two dashes and is long castling; "OO" and "O--O" are broken
  // because a letter or a dash repeats. The run is consumed to its end even when broken.
  size_t i = 0, letters = 0, dashes = 0;
  bool eachAfterDash = true;
  broken = false;
  unsigned char previous = 0;
  for (; i < n && (p[i] == letter || p[i] == '-'); ++i) {
    const unsigned char c = p[i];
    if (c == letter) {
      if (previous == letter) broken = true;
      if (i > 0 && previous != '-') eachAfterDash = false;
      ++letters;
    } else {
      if (previous == '-') broken = true;
      ++dashes;
    }
    previous = c;
  }
  if (dashes > 2 || letters > 3) broken = true;
  longCastle = !broken && letters == 3 && eachAfterDash;
  return i;
}

}  // namespace

CTagLexer::EClass CTagLexer::Lex(const unsigned char* p, const unsigned char* end, int previous, uint64_t offset,
                                 size_t& length) {
  // Tokens are read whole up to the look-ahead the caller keeps, so that
  // where a scan's buffer happens to end never changes a token.
  const size_t n = static_cast<size_t>(end - p) < kLookAhead ? static_cast<size_t>(end - p) : kLookAhead;
  // Needs at least one byte at p; an empty range must not be passed.
  const unsigned char c = p[0];
  size_t i = 1;
  switch (c) {
    case '.':
    case '*':
    case '(':
    case ')':
      length = 1;
      return kOther;
    case 'B':
    case 'K':
    case 'N':
    case 'Q':
    case 'R':
      while (i < n && (p[i] == 'x' || IsFile(p[i]) || IsRank(p[i]))) ++i;
      length = i;
      return kOther;
    case '[': {
      // The first "]" ends the tag, even one inside a quoted value. Without one in reach, the tag
      // takes all n bytes.
      const void* close = std::memchr(p + 1, ']', n - 1);
      length = close ? static_cast<const unsigned char*>(close) - p + 1 : n;
      return kTag;
    }
    case '{':
      length = 1;
      return kBraceComment;
    case ';':
      length = 1;
      return kLineToEnd;
    case '!':
    case '?':
      while (i < n && (p[i] == '!' || p[i] == '?')) ++i;
      length = i;
      return kOther;
    case '$':
      while (i < n && IsDigit(p[i])) ++i;
      length = i;
      return kOther;
    case 'O': {
      bool longCastle, broken;
      length = CastlingRun(p, n, 'O', longCastle, broken);
      return broken ? kNeutral : kOther;
    }
    case '0': {
      bool longCastle, broken;
      i = CastlingRun(p, n, '0', longCastle, broken);
      // With zeros, anything but white space after the run spoils it: "0-0+" becomes one unknown
      // word of four bytes.
      if (i < n && !IsWhite(p[i])) broken = true;
      length = broken ? WordFrom(p, n, i) : i;
      return broken ? kNeutral : kOther;
    }
    default:
      break;
  }
  if (IsFile(c)) {
    // Pawn moves; counts are of the characters after the first.
    int equals = 0, promotions = 0, files = 0;
    bool malformed = false;
    while (i < n) {
      const unsigned char d = p[i];
      // After "=" only a promotion piece may follow, so "e8=Q" is four bytes while "e8=5" stops
      // after three. Starting i at 1 keeps p[i - 1] inside the token.
      if (p[i - 1] == '=') {
        if (!IsPromotion(d)) break;
      } else if (!(d == 'x' || d == '=' || IsFile(d) || IsRank(d) || IsPromotion(d))) {
        break;
      }
      if (d == '=' && ++equals > 1) malformed = true;
      if (IsPromotion(d) && ++promotions > 1) malformed = true;
      if (IsFile(d) && ++files > 2) malformed = true;
      // "exd5" passes with one file letter after the first; in "exdf5" the rank follows a second
      // one, so the move is malformed. The loop still reads on, so the whole run is one token.
      if (IsRank(d) && files >= 2) malformed = true;
      ++i;
    }
    length = i;
    return malformed ? kNeutral : kOther;
  }
  if (c >= '1' && c <= '9') {
    // A result is recognised only when the dash or slash is the second byte: "1-0" is one token,
    // while "12-" yields just "12".
    if (i < n && (p[i] == '-' || p[i] == '/')) {
      while (i < n && (IsDigit(p[i]) || p[i] == '/' || p[i] == '-')) ++i;
    } else {
      while (i < n && IsDigit(p[i])) ++i;
    }
    length = i;
    return kOther;
  }
  if (c == '%' && AtLineStart(previous, offset)) {
    length = 1;
    return kLineToEnd;
  }
  // A "+" touching the text before it is a check mark, as after "Nf3"; after white space or at the
  // start of input it is tried as an evaluation sign below.
  if (c == '#' || (c == '+' && previous >= 0 && !IsWhite(static_cast<unsigned char>(previous)))) {
    while (i < n && (p[i] == '+' || p[i] == '#')) ++i;
    length = i;
    return kOther;
  }
  if (c == '+' || c == '-' || c == '=') {
    while (i < n && (p[i] == '+' || p[i] == '-' || p[i] == '=' || p[i] == '/' || p[i] == '\\')) ++i;
    if (i >= n || EndsWord(p[i])) {
      length = i;
      return kOther;
    }
    // Signs running into other text make one unknown word: "+abc" is four bytes.
    length = WordFrom(p, n, i);
    return kNeutral;
  }
  length = WordFrom(p, n, 1);
  return kNeutral;
}

}  // namespace tarvolen
