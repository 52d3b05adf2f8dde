/*
 * Passes a text to the installed sink or, when there is none, shows it in a modal box; one static
 * sink serves the whole process.
 */
#include "dialogs/dialogmessage.h"

#include <QApplication>
#include <QMessageBox>

namespace tarvolen {
namespace {

CDialogMessage::Sink& CurrentSink() {
  static CDialogMessage::Sink sink;
  return sink;
}

}  // namespace

void CDialogMessage::Show(QWidget* parent, const QString& text) {
  if (CurrentSink()) {
    CurrentSink()(text);
    return;
  }
  QMessageBox::information(parent ? parent->window() : nullptr, QApplication::applicationName(), text);
}

void CDialogMessage::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace tarvolen
