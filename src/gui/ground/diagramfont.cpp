#include "ground/diagramfont.h"

#include <QFontDatabase>
#include <QStringList>

#include "ground/displayfont.h"
#include "settings/fontsettings.h"

namespace tarvolen {
namespace {

// 16 points: diagrams are read at a glance.
constexpr int kDefaultTenths = 160;

}  // namespace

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
  // Built as every stored font is, with a larger default size and a face
  // that has the chess glyphs when the stored one is missing.
  CFontSettings sized = settings;
  if (sized.m_size <= 0) sized.m_size = kDefaultTenths;
  QFont font = DisplayFont(sized);
  font.setFamily(Family(QString::fromStdString(settings.m_faceName)));
  return font;
}

}  // namespace tarvolen
