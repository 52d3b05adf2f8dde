#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvolen {

// The texts a user types into a game (comments, stamps, tag values) and
// what of them a PGN file can carry. A dialog first normalises the typed
// text to the form the reader gives back, then checks it: a text that
// passes is written and read back byte for byte; one that fails is refused
// with the message of its code. Bytes above 127 pass unchanged in every
// kind, whatever their encoding.
class CStorableText {
 public:
  enum class EKind { Comment, Stamp, TagValue };

  // The reader stops a comment or a "%" line at its token limit; these stay
  // well inside it.
  static constexpr size_t kMaxComment = 16000;
  static constexpr size_t kMaxStamp = 16000;
  static constexpr size_t kMaxTagValue = 8000;
  // The writer cuts a word that does not fit on an 80-column line, with the
  // braces of a comment around it.
  static constexpr size_t kMaxCommentWord = 77;

  // Line breaks and tabs become spaces; a comment's runs of spaces become
  // one space, since the writer may break a line there; comments and stamps
  // lose their leading and trailing spaces (the writer drops them at line
  // ends). Tag values keep their spaces.
  static std::string Normalize(std::string_view text, EKind kind);
  // 0 when the normalised text can be kept, else the number of its message.
  static int Check(std::string_view normalized, EKind kind);
  // The user's message for a code of Check, limits filled in.
  static std::string Message(int code, EKind kind);
};

}  // namespace tarvolen
