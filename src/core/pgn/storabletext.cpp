/*
 * Brings typed text into storable form, checks it and words the refusal. Normalize has to run
 * before Check, which refuses a remaining line break or tab as a control character. Check returns
 * the code of the first failure it meets, and Message needs the same kind again to fill in the
 * right limit.
 */
#include "pgn/storabletext.h"

#include "pgn/pgnstrings.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

bool IsLineBreakOrTab(char c) { return c == '\n' || c == '\r' || c == '\t'; }

// Control characters other than those Normalize turns into spaces.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

size_t Limit(CStorableText::EKind kind) {
  switch (kind) {
    case CStorableText::EKind::Comment: return CStorableText::kMaxComment;
    case CStorableText::EKind::Stamp: return CStorableText::kMaxStamp;
    case CStorableText::EKind::TagValue: return CStorableText::kMaxTagValue;
  }
  // Reached only by a value outside the enumeration; a limit of 0 then refuses any non-empty text.
  return 0;
}

std::string WithNumber(const std::string& text, size_t number) {
  std::string result = text;
  const size_t at = result.find("%d");
  if (at != std::string::npos) result.replace(at, 2, std::to_string(number));
  return result;
}

}  // namespace

std::string CStorableText::Normalize(std::string_view text, EKind kind) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Only the CR is dropped here; the LF after it supplies the space, so "a\r\nb" becomes "a b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // one space per CR LF
    if (IsLineBreakOrTab(c)) c = ' ';
    if (c == ' ' && kind == EKind::Comment && !result.empty() && result.back() == ' ') continue;
    result.push_back(c);
  }
  return kind == EKind::TagValue ? result : Trimmed(result);
}

int CStorableText::Check(std::string_view normalized, EKind kind) {
  if (normalized.size() > Limit(kind)) return kStrTextTooLong;
  size_t word = 0;
  for (char c : normalized) {
    if (IsControl(static_cast<unsigned char>(c))) return kStrTextControl;
    if (kind == EKind::TagValue && c == ']') return kStrTagValueBracket;
    // Stamps need only the length and control character checks.
    if (kind != EKind::Comment) continue;
    if (c == '}') return kStrCommentBrace;
    // Counts the characters since the last space: a word of 77 passes, and the 78th character
    // refuses the text.
    word = c == ' ' ? 0 : word + 1;
    if (word > kMaxCommentWord) return kStrCommentWordTooLong;
  }
  return 0;
}

std::string CStorableText::Message(int code, EKind kind) {
  if (code == kStrTextTooLong) return WithNumber(StringText(code), Limit(kind));
  if (code == kStrCommentWordTooLong) return WithNumber(StringText(code), kMaxCommentWord);
  return StringText(code);
}

}  // namespace tarvolen
