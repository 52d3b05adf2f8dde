/*
 * Turns a document's game or current position into text for copying, and hands pasted text to the
 * document as a FEN or as PGN. Notation and diagram settings are loaded anew on each call that
 * needs them, so changed settings take effect at once. Without a current position the position
 * texts are empty.
 */
#include "gamewindow/gameclipboard.h"

#include "app/libdoc.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "diagram/diagramtext.h"
#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "ground/displaytext.h"
#include "score/templateexpander.h"
#include "settings/diagramtextstore.h"
#include "settings/notationstore.h"
#include "settings/settings.h"

namespace tarvolen {

std::string CGameClipboard::GameAsPgn(CLibDoc& document) {
  CGameHeader header = document.Header();
  CPgnWriter writer;
  writer.SetNagTable(document.NagTable());
  writer.SetBoardReversed(document.IsReversed());
  writer.WriteGame(header, document.Game(), std::string(), kPgnModeOwn);
  // Copying as PGN has a side effect: the text also replaces the document's saved text.
  document.SavedText() = writer.TakeText();
  return document.SavedText();
}

std::string CGameClipboard::GameAsText(CLibDoc& document, const CSettings& settings) {
  CNotation notation;
  CNotationStore::Load(settings, notation);
  CPgnWriter writer;
  writer.SetNotation(&notation);
  writer.SetNagTable(document.NagTable());
  writer.SetDiagramText(CDiagramTextStore::Load(settings));
  CPreferences& preferences = document.Preferences();
  const std::vector<std::string> heading = CTemplateExpander::ExpandLines(
      document.Header(), preferences.HeadingLines(settings), preferences.m_headingSuppressQ);
  return writer.WriteGameAsText(document.Header(), document.Game(), heading);
}

std::string CGameClipboard::PositionAsDiagram(CLibDoc& document, const CSettings& settings) {
  const CPosition* position = document.Game().CurrentPosition();
  if (!position) return std::string();
  CDiagramText diagram = CDiagramTextStore::Load(settings);
  diagram.Build(*position);
  return diagram.Text();
}

std::string CGameClipboard::PositionAsFen(CLibDoc& document) {
  const CPosition* position = document.Game().CurrentPosition();
  return position ? position->WriteFen() : std::string();
}

CGameClipboard::PasteResult CGameClipboard::Paste(CLibDoc& document, const QString& text) {
  // Cut before encoding, so the rest of a huge text is not even converted; the limit is 1 << 20,
  // or 1048576, UTF-16 units.
  const std::string bytes = EncodeEightBit(text.left(kMaxPasteCharacters));
  PasteResult result;
  result.fen = CLibDoc::IsFenText(bytes);
  const int code = result.fen ? document.PasteFen(bytes) : document.PastePgn(bytes);
  // Code 0 means that the document accepted the text; then the message stays empty.
  if (code != 0) result.message = CPosition::FenTagMessage(code);
  return result;
}

}  // namespace tarvolen
