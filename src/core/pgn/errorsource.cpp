/*
 * Cuts a failing game's source out of its file or pasted text and finds the token to select in it.
 * Load gets the raw bytes, and FromRaw turns bare LFs into CR LF while moving the selection by the
 * CRs added before it.
 */
#include "pgn/errorsource.h"

#include <cstdio>

#include "pgn/pgnerror.h"

namespace tarvolen {

CErrorSource CErrorSource::FromRaw(const std::string& raw, std::size_t sourceStart, std::size_t tokenStart,
                                   std::size_t tokenLength) {
  CErrorSource source;
  source.m_loaded = true;
  const std::size_t tokenInRaw = tokenStart >= sourceStart ? tokenStart - sourceStart : 0;
  std::size_t insertedBefore = 0;
  source.m_text.reserve(raw.size() + raw.size() / 32);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // An LF that already follows a CR is left alone, so no line end is doubled.
    if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) {
      source.m_text.push_back('\r');
      // A token at raw offset 10 after two bare LFs starts at 12 in the shown text.
      if (i < tokenInRaw) ++insertedBefore;
    }
    source.m_text.push_back(raw[i]);
  }
  source.m_selectionStart = tokenInRaw + insertedBefore;
  source.m_selectionEnd = source.m_selectionStart + tokenLength;
  if (source.m_text.size() > kMaxLength) {
    source.m_text.resize(kMaxLength);
    source.m_truncated = true;
  }
  return source;
}

CErrorSource CErrorSource::Load(const CPgnError& error) {
  if (error.m_fromText) return FromRaw(error.m_sourceText, 0, error.m_tokenStart, error.m_tokenLength);
  std::string raw;
  std::FILE* file = std::fopen(error.m_sourcePath.c_str(), "rb");
  if (!file) return CErrorSource();
  bool ok = std::fseek(file, static_cast<long>(error.m_gameStart), SEEK_SET) == 0;
  if (ok && error.m_gameEnd > error.m_gameStart) {
    raw.resize(error.m_gameEnd - error.m_gameStart);
    // Cut to the bytes really read, in case the file is now shorter than the game's span.
    raw.resize(std::fread(raw.data(), 1, raw.size(), file));
  }
  std::fclose(file);
  if (!ok) return CErrorSource();
  return FromRaw(raw, error.m_gameStart, error.m_tokenStart, error.m_tokenLength);
}

}  // namespace tarvolen
