#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tarvolen {

// The information box the editing dialogs show (one OK button). Tests put a
// sink in its place so that no modal box waits for a click.
class CDialogMessage {
 public:
  using Sink = std::function<void(const QString&)>;

  static void Show(QWidget* parent, const QString& text);
  // Replaces the box; an empty sink brings it back.
  static void SetSink(Sink sink);
};

}  // namespace tarvolen
