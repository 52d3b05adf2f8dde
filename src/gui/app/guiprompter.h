#pragma once

#include "app/documentprompter.h"

class QWidget;

namespace tarvolen {

// A document's questions answered with the program's message boxes and file
// dialogs.
class CGuiPrompter : public CDocumentPrompter {
 public:
  explicit CGuiPrompter(QWidget* parent) : m_parent(parent) {}

  EPiece ChoosePromotion(EColour colour) override;
  void ShowInformation(const std::string& text) override;
  bool ConfirmOkCancel(const std::string& text) override;
  std::string AskSavePath(const std::string& suggestedPath) override;

 private:
  QWidget* m_parent;
};

}  // namespace tarvolen
