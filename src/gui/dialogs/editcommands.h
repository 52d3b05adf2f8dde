#pragma once

#include <cstdint>

class QWidget;

namespace tarvolen {

class CAppServices;
class CEcoTable;
class CLibDoc;
class CNagTable;
class CNotation;
class CRatingSources;
class CSettings;

// The editing commands of a game window. Each opens its dialog on a copy of
// what the document holds and, on OK, hands the result to the document as
// one undoable edit; the window never changes the game itself. Each returns
// true when the document changed, so that the window redraws.
class CEditCommands {
 public:
  // What the dialogs read: the application's tables and settings.
  struct Tables {
    const CNagTable* glyphTexts = nullptr;
    const CEcoTable* ecoTable = nullptr;
    const CRatingSources* ratingSources = nullptr;
    CSettings* settings = nullptr;
    const CNotation* notation = nullptr;
  };
  // The tables and settings the windows share.
  static Tables SharedTables(CAppServices& services);

  CEditCommands(CLibDoc& document, QWidget* parent, const Tables& tables);

  // "Game Tags" on a copy of the header; OK replaces the tags.
  bool GameTags();
  // The Move Annotation command: at the game start the Commentary dialog
  // for the start position, otherwise Move Annotation for the current move.
  bool MoveAnnotationCommand();
  // "Move Annotation" for a node, with the control to focus (0 glyph,
  // 1 commentary, 2 stamp, 3 diagram).
  bool MoveAnnotation(std::int32_t nodeNumber, int focus);
  // "Commentary" for the comment of a node without a move of its own.
  bool Commentary(std::int32_t nodeNumber);
  // "Setup Position" on the start position; only for a game without moves.
  bool SetupPosition();
  bool CanSetupPosition() const;
  // "Adorn Position" for the current position.
  bool AdornPosition();
  // "Error Details" at the first error, or at the error node's.
  void ErrorDetails(std::int32_t nodeNumber = -1);
  bool CanShowErrorDetails() const;

 private:
  CLibDoc& m_doc;
  QWidget* m_parent;
  Tables m_tables;
};

// The frame's "Custom Tags" command: the list kept in the settings.
void RunCustomTagsCommand(CSettings& settings, QWidget* parent);

}  // namespace tarvolen
