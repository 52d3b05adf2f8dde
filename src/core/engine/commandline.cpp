/*
 * Splits an engine's command line into words with shell-like quoting but no expansion, and takes
 * the directory part from an engine's file path. The split is one pass that builds the current
 * word piece by piece; a quote left open or a backslash at the very end fails the whole line and
 * empties the list.
 */
#include "engine/commandline.h"

namespace tarvolen {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool EscapableInDoubleQuotes(char c) { return c == '\\' || c == '"' || c == '$' || c == '`' || c == '\n'; }

}  // namespace

bool SplitCommandLine(std::string_view text, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false;
  bool broken = false;
  std::size_t i = 0;
  while (i < text.size() && !broken) {
    const char c = text[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    // Set before any quote is read, so an empty pair '' still yields an empty word. Touching
    // pieces join: a'b c'd is the single word "ab cd".
    inWord = true;
    if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) {
        broken = true;
        break;
      }
      word.append(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (c == '"') {
      ++i;
      while (i < text.size() && text[i] != '"') {
        // A backslash before any other character stays in the word; before a line break both
        // vanish, which joins the lines.
        if (text[i] == '\\' && i + 1 < text.size() && EscapableInDoubleQuotes(text[i + 1])) {
          if (text[i + 1] != '\n') word += text[i + 1];
          i += 2;
        } else {
          word += text[i++];
        }
      }
      if (i >= text.size()) {
        broken = true;
        break;
      }
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= text.size()) {
        broken = true;
        break;
      }
      if (text[i + 1] != '\n') word += text[i + 1];
      i += 2;
    } else {
      word += c;
      ++i;
    }
  }
  if (broken) {
    words.clear();
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

std::string EngineDirectory(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  // The slash stays on the result: "/a/b" gives "/a/", while "b" and "/b" both give an empty
  // string.
  if (slash == std::string::npos || slash == 0) return {};
  return file.substr(0, slash + 1);
}

}  // namespace tarvolen
