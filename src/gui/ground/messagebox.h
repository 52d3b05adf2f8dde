#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tarvolen {

// The program's message boxes: an information icon with OK, or OK and
// Cancel, or Yes, No and Cancel. Tests install an answerer so that no box
// waits for a click; it sees each text and gives the button pressed.
class CMessageBox {
 public:
  enum EAnswer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };
  using Answerer = std::function<int(const QString& text)>;

  static void Information(QWidget* parent, const QString& text);
  // True for OK.
  static bool OkCancel(QWidget* parent, const QString& text);
  // kYes, kNo or kCancel; the first two buttons may be given texts of
  // their own.
  static int YesNoCancel(QWidget* parent, const QString& text, const QString& yesText = QString(),
                         const QString& noText = QString());

  // Replaces the boxes (nullptr gives them back); returns the previous one.
  static Answerer SetAnswerer(Answerer answerer);
};

}  // namespace tarvolen
