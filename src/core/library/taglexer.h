#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvolen {

// What the tag-section scan needs to know of a PGN token: its extent and
// whether it is a tag pair, a token that leaves a tag section open (an
// unrecognised word or a malformed move), or anything else. The extents are
// the PGN tokenizer's, so a "[" inside a word or a comment is never a tag.
class CTagLexer {
 public:
  enum EClass {
    kTag,          // "[" up to and including "]"
    kNeutral,      // unknown word or malformed move
    kOther,        // moves, numbers, results, glyphs, variations, marks
    kBraceComment, // "{": the caller skips it with SkipBraceComment
    kLineToEnd     // ";" comment or "%" escape line: runs to the line feed
  };

  // Longest token the scan keeps a look-ahead for; longer ones are read as
  // far as the bytes at hand reach.
  static constexpr size_t kMaxToken = 16383;
  static constexpr uint64_t kRefillSize = 16384;  // the tokenizer's read buffer
  // Bytes a token may span; a scan keeps at least this many ahead.
  static constexpr size_t kLookAhead = 2 * kMaxToken;

  static bool IsWhite(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

  // Classifies the token starting at p (not whitespace), which runs at most
  // to end and at most kLookAhead bytes. The caller gives at least that many
  // bytes after p unless the input ends first.
  // previous is the byte before p (-1 at the start of the input); offset is
  // p's offset in the input. For a comment or line the length is 1.
  static EClass Lex(const unsigned char* p, const unsigned char* end, int previous, uint64_t offset, size_t& length);

  // True when a "%" at this place starts an escape line.
  static bool AtLineStart(int previous, uint64_t offset) {
    return previous < 0 || previous == '\n' || previous == '\r' || offset % kRefillSize == 0;
  }
};

}  // namespace tarvolen
