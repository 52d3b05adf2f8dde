#pragma once

#include <string>

#include "chess/chessdefs.h"

namespace tarvolen {

// The questions a game document asks the user. The game window answers them
// with its dialogs; tests answer them directly.
class CDocumentPrompter {
 public:
  virtual ~CDocumentPrompter() = default;

  // The "Promote Pawn" dialog: returns the chosen piece in the given colour
  // (queen, knight, rook or bishop; the queen is preselected).
  virtual EPiece ChoosePromotion(EColour colour) = 0;
  // A message box with an information icon and an OK button.
  virtual void ShowInformation(const std::string& text) = 0;
  // A message box with an information icon and OK and Cancel; true for OK.
  virtual bool ConfirmOkCancel(const std::string& text) = 0;
  // The file-save dialog: the path to write, or empty when cancelled.
  virtual std::string AskSavePath(const std::string& suggestedPath) = 0;
};

}  // namespace tarvolen
