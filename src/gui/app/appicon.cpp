/*
 * Builds the program icon and the icons of the tool bar commands. CommandIcon maps a command to a
 * theme icon name, searches the installed themes for PNG files of that name and falls back to a
 * glyph painted on a transparent square. AppIcon is painted entirely in code and needs no image
 * file. Both work on QPixmap, so a QApplication must exist before either is called.
 */
#include "app/appicon.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <map>

#include "app/commandids.h"

namespace tarvolen {

namespace {

// Theme icon names per command, looked up in the installed themes.
const std::map<int, const char*>& ThemeNames() {
  // A command missing here skips the theme search and goes straight to the glyphs in CommandIcon.
  static const std::map<int, const char*> names{
      {cmd::kFileNew, "document-new"},          {cmd::kFileOpen, "document-open"},
      {cmd::kFileSave, "document-save"},        {cmd::kCopyGamePgn, "edit-copy"},
      {cmd::kFilePrint, "document-print"},      {cmd::kOpenSelectionList, "format-justify-fill"},
      {cmd::kOpenNextGameInList, "go-jump"},    {cmd::kFindGames, "edit-find"},
      {cmd::kDeleteMove, "edit-delete"},        {cmd::kEditUndo, "edit-undo"},
      {cmd::kEditRedo, "edit-redo"},            {cmd::kMoveAnnotation, "accessories-text-editor"},
      {cmd::kGameTags, "document-properties"},  {cmd::kIncreaseSize, "list-add"},
      {cmd::kDecreaseSize, "list-remove"},      {cmd::kReverseColors, "view-refresh"},
      {cmd::kAnalyzePosition, "system-search"}, {cmd::kBeginningOfGame, "media-skip-backward"},
      {cmd::kFirstMove, "go-first"},            {cmd::kPriorMove, "go-previous"},
      {cmd::kNextMove, "go-next"},              {cmd::kLastMove, "go-last"},
      {cmd::kEndOfGame, "media-skip-forward"},  {cmd::kNextVariation, "go-down"},
      {cmd::kPriorVariation, "go-up"},          {cmd::kAutoPlay, "media-playback-start"},
      {cmd::kHelpContents, "help-browser"},
  };
  return names;
}

// Looks for files by path. The first theme with at least one match wins, and its matches from
// every size and folder go into one icon, so Qt can pick the best fit and two themes are not
// mixed. For "go-next" the first path tried is /usr/share/icons/Tango/16x16/actions/go-next.png.
// The icon is null if no theme has the name.
QIcon ThemeIcon(const char* name) {
  static const char* const kThemes[] = {"/usr/share/icons/Tango", "/usr/share/icons/gnome", "/usr/share/icons/Adwaita"};
  static const char* const kSizes[] = {"16x16", "22x22", "24x24", "32x32"};
  static const char* const kFolders[] = {"actions", "apps", "legacy"};
  QIcon icon;
  for (const char* theme : kThemes) {
    for (const char* size : kSizes) {
      for (const char* folder : kFolders) {
        const QString file = QStringLiteral("%1/%2/%3/%4.png").arg(QLatin1String(theme), QLatin1String(size),
                                                                     QLatin1String(folder), QLatin1String(name));
        // addFile makes an icon non-null even for a missing file, so without this check the test
        // below would stop at the first theme.
        if (QFile::exists(file)) icon.addFile(file);
      }
    }
    if (!icon.isNull()) return icon;
  }
  return icon;
}

// A glyph on a transparent square, for commands without a theme icon.
QIcon GlyphIcon(const QString& glyph, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap has undefined content and must be cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  // Seven eighths of the square leaves a margin: size 16 gives a 14 pixel font.
  font.setPixelSize(size * 7 / 8);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(40, 40, 90));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

}  // namespace

QIcon AppIcon() {
  QPixmap pixmap(64, 64);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(181, 136, 99));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(52);
  painter.setFont(font);
  painter.setPen(QColor(20, 20, 20));
  // Drawn after the square, because later painting covers earlier.
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar(0x265E)));
  return QIcon(pixmap);
}

QIcon CommandIcon(int command) {
  const auto found = ThemeNames().find(command);
  if (found != ThemeNames().end()) {
    QIcon icon = ThemeIcon(found->second);
    // A name in the table does not mean a theme is installed, so a null icon falls through to the
    // glyphs. This is why the two size commands appear in both places.
    if (!icon.isNull()) return icon;
  }
  switch (command) {
    case cmd::kSolitaire:
      return GlyphIcon(QString(QChar(0x265F)), 16);
    case cmd::kIncreaseSize:
      return GlyphIcon(QStringLiteral("+"), 16);
    case cmd::kDecreaseSize:
      return GlyphIcon(QStringLiteral("-"), 16);
    default:
      break;
  }
  return GlyphIcon(QString(QChar(0x2022)), 16);
}

}  // namespace tarvolen
