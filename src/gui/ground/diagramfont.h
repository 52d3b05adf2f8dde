#pragma once

#include <QFont>
#include <QString>

namespace tarvolen {

struct CFontSettings;

// The program's own diagram font, "Tarvolen Diagram", compiled into the
// program, so diagram text shows without installing anything.
class CDiagramFont {
 public:
  static constexpr const char* kFamily = "Tarvolen Diagram";

  // Adds the font to the application's fonts; later calls do nothing.
  // False when it could not be loaded.
  static bool Load();

  // The family a stored diagram face name draws with: the named font when
  // the system has it, ours otherwise.
  static QString Family(const QString& faceName);

  // The diagram font of the settings as a Qt font (size in tenths of a
  // point, bold weight 700), falling back to ours when the face is absent.
  static QFont Make(const CFontSettings& settings);
};

}  // namespace tarvolen
