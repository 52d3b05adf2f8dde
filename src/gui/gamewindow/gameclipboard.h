#pragma once

#include <QString>

#include <string>

namespace tarvolen {

class CLibDoc;
class CSettings;

// The texts the game window copies, and the paste of a game or a position
// into a document. Kept apart from the window so that the texts can be
// checked without a clipboard.
class CGameClipboard {
 public:
  // Only the start of a huge clipboard text is read: a game is never that
  // long, and the reader keeps a copy of the text with every error.
  static constexpr qsizetype kMaxPasteCharacters = 1 << 20;

  // The whole game as this program's PGN.
  static std::string GameAsPgn(CLibDoc& document);
  // The heading lines, then the game as readable text with diagrams.
  static std::string GameAsText(CLibDoc& document, const CSettings& settings);
  // The ten diagram lines of the current position, joined by line feeds.
  static std::string PositionAsDiagram(CLibDoc& document, const CSettings& settings);
  // The FEN of the current position, without a line end.
  static std::string PositionAsFen(CLibDoc& document);

  struct PasteResult {
    // The text was taken as a FEN position.
    bool fen = false;
    // A message for the user (a refused FEN); empty when none.
    std::string message;
  };
  static PasteResult Paste(CLibDoc& document, const QString& text);
};

}  // namespace tarvolen
