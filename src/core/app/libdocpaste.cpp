/*
 * Turns pasted text into the document's game. A FEN becomes the start position of an emptied game,
 * while PGN text is scanned for its first game's tags and offset and then read from there. A paste
 * that goes through ends by marking the document modified and updating its title; a PGN paste
 * refused over its set-up position returns before that, with the game emptied.
 */
#include <algorithm>

#include "app/libdoc.h"
#include "base/asciicase.h"
#include "chess/position.h"
#include "gameio/pgnreader.h"
#include "library/gamelist.h"
#include "library/libscanner.h"

namespace tarvolen {
namespace {

constexpr size_t kMaxFenText = 95;

}  // namespace

bool CLibDoc::IsFenText(std::string_view text) {
  return text.size() < kMaxFenText && std::count(text.begin(), text.end(), '/') == 7 && FindNoCase(text, "event") == std::string_view::npos;
}

int CLibDoc::PasteFen(std::string_view text) {
  std::string fen;
  for (const char c : text) {
    // Characters 16 and 19 are kept out of both the stored tag and the text the FEN reader gets.
    if (c != 16 && c != 19) fen.push_back(c);
  }
  ClearGame();
  m_header->SetField(EHeaderField::Setup, "1");
  m_header->SetField(EHeaderField::Fen, fen);
  m_standardStart = false;
  const int code = m_game.StartPosition().ReadFenTag(fen);
  SetModified(true);
  UpdateTitle();
  return code;
}

int CLibDoc::PastePgn(std::string_view text) {
  CGameList list;
  CLibScanner scanner;
  scanner.ScanText(list, text);
  CGameHeader header;
  size_t start = 0;
  if (list.Count() > 0 && list.CopyHeader(0, header)) {
    // Clamped to 0..text.size(), because substr below throws when its start lies beyond the end.
    start = std::min(text.size(), static_cast<size_t>(std::max<int64_t>(0, list.Entry(0).Offset())));
  }
  ClearGame();
  CPgnReader reader(header, m_game);
  int fenError = reader.ApplySetUpTags();
  if (fenError != 0) {
    ClearGame();
    return fenError;
  }
  const bool hadErrors = reader.LoadGameFromText(text.substr(start)) == 1;
  // The scan's tags hold no FEN; the game's own tag section does. A set-up
  // position the strict reader refuses is not pasted.
  if (header.Field(EHeaderField::Setup) == "1") {
    // A scratch position: only the code it returns is used.
    CPosition check;
    fenError = check.ReadFenTag(header.Field(EHeaderField::Fen));
    if (fenError != 0) {
      ClearGame();
      return fenError;
    }
  }
  if (hadErrors) {
    m_firstError = m_game.FirstErrorRecord();
    m_foreign = true;
  }
  *m_header = header;
  m_standardStart = m_game.StartPosition().IsStandardStart();
  SetModified(true);
  UpdateTitle();
  return 0;
}

}  // namespace tarvolen
