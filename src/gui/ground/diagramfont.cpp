#include "ground/diagramfont.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

#include "settings/fontsettings.h"

namespace tarvolen {

bool CDiagramFont::Load() {
  static const bool loaded =
      QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/TarvolenDiagram.ttf")) >= 0;
  return loaded;
}

QString CDiagramFont::Family(const QString& faceName) {
  Load();
  if (!faceName.isEmpty() && QFontDatabase::families().contains(faceName, Qt::CaseInsensitive)) {
    return faceName;
  }
  return QString::fromLatin1(kFamily);
}

QFont CDiagramFont::Make(const CFontSettings& settings) {
  QFont font(Family(QString::fromStdString(settings.m_faceName)));
  // Tenths of a point; a damaged size must not give an unreadable font.
  const int tenths = settings.m_size > 0 ? std::clamp(settings.m_size, 40, 1440) : 160;
  font.setPointSizeF(tenths / 10.0);
  font.setWeight(settings.m_bold ? QFont::Bold : QFont::Normal);
  font.setItalic(settings.m_italic);
  font.setUnderline(settings.m_underline);
  return font;
}

}  // namespace tarvolen
