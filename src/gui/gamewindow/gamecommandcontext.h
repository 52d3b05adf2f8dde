#pragma once

namespace tarvolen {

class CLibDoc;

// What a game window's command rules look at: the document and the
// window's own modes, read once per question.
struct CGameCommandContext {
  const CLibDoc& document;
  bool autoPlay = false;
  bool animationOn = false;
  bool animationDialogOpen = false;
  bool boardOnly = false;
  bool treeShown = false;
  bool graphShown = false;
  bool labelsShown = true;
  bool pawnsOnly = false;
  bool clipboardHasText = false;
  bool analysisOn = false;
  bool analysisPaneShown = false;
  bool analysisPaused = false;
};

}  // namespace tarvolen
