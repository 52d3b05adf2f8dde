#pragma once

#include <QString>

#include <functional>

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
  // The library to save a game into: an existing one, or a new file. Tests
  // answer it through the save dialog's answerer.
  std::string AskLibraryPath(const std::string& suggestedPath);

  // Tests answer the save dialog: given the suggested path, the chosen one
  // (empty for Cancel). nullptr gives the dialog back; returns the previous.
  using SavePathAnswerer = std::function<QString(const QString& suggestedPath)>;
  static SavePathAnswerer SetSavePathAnswerer(SavePathAnswerer answerer);

 private:
  QWidget* m_parent;
};

}  // namespace tarvolen
