/*
 * Builds the tab-separated line of one list entry, passing its texts and file name through
 * EscapeControls so that a tab inside them cannot pass for a column break.
 */
#include "library/entryline.h"

#include "library/gamelist.h"

namespace tarvolen {

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up, as in UTF-8, would compare below 0x20 without this
    // cast and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      escaped += c;
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      escaped += "\\x";
      // High digit first: 0x1B gives \x1B.
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 15];
    }
  }
  return escaped;
}

std::string EntryLine(const CGameList& list, int number) {
  std::string line = CGameList::NumberText(number);
  line += '\t';
  line += std::to_string(list.Entry(number).Offset());
  for (int field = kFieldEvent; field < kFieldCount; ++field) {
    line += '\t';
    line += EscapeControls(list.EntryText(number, field));
  }
  line += '\t';
  line += EscapeControls(list.EntryFile(number));
  return line;
}

}  // namespace tarvolen
