#pragma once

#include <cstddef>
#include <string>

namespace tarvolen {

class CPgnError;

// The PGN source shown beside a reading error: the game's text with CR LF
// line ends and the failing token's place in it.
class CErrorSource {
 public:
  static constexpr std::size_t kMaxLength = 64000;

  std::string m_text;
  std::size_t m_selectionStart = 0;
  std::size_t m_selectionEnd = 0;
  bool m_truncated = false;
  // False when the source file could not be read; the text is then empty.
  bool m_loaded = false;

  // A pasted game's kept text, or the bytes of the game's span in its file.
  static CErrorSource Load(const CPgnError& error);
  // The same from the raw source and the offset it starts at.
  static CErrorSource FromRaw(const std::string& raw, std::size_t sourceStart, std::size_t tokenStart,
                              std::size_t tokenLength);
};

}  // namespace tarvolen
