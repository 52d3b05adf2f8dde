/*
 * Supplies the pictures for commands and the program's own icon. CommandIcon looks for an
 * installed theme's file under the command's theme name and falls back to a drawn character, so a
 * number unknown here still gets a picture. The program icon is described by two painter paths in
 * a 64-unit square; RenderAppIcon fills them at a given pixel size, and AppIconSvg writes the same
 * picture as text. Fonts and pixmaps need a running QGuiApplication.
 */
#include "ground/appicon.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <map>

#include "ground/commandids.h"

namespace tarvolen {

namespace {

// Theme icon names per command, looked up in the installed themes.
const std::map<int, const char*>& ThemeNames() {
  // Commands missing here, such as kSolitaire, go straight to the drawn glyphs in CommandIcon.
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

// Tries the themes in order and stops at the first that has the picture in some size, for example
// /usr/share/icons/Tango/16x16/actions/go-next.png. The icon is null when no theme has it.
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
        // Files are tested first so that isNull below still tells whether this theme had the
        // picture.
        if (QFile::exists(file)) icon.addFile(file);
      }
    }
    // Tested after all sizes and folders of a theme, so one icon gathers its sizes without mixing
    // the styles of two themes.
    if (!icon.isNull()) return icon;
  }
  return icon;
}

// A glyph on a transparent square, for commands without a theme icon.
QIcon GlyphIcon(const QString& glyph, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  // Integer arithmetic: a 16-pixel icon gets a 14-pixel font. The size must be at least 2, as Qt
  // wants a pixel size above zero.
  font.setPixelSize(size * 7 / 8);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(40, 40, 90));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return QIcon(pixmap);
}

// The icon's two shapes in a 64-unit square: a rounded board square and a
// knight taken from the chess glyphs of DejaVu Sans, centred on it.
constexpr qreal kIconUnits = 64;
const QColor kIconSquare(181, 136, 99);
const QColor kIconKnight(20, 20, 20);

QPainterPath IconSquare() {
  QPainterPath path;
  // Spans 2 to 62, which leaves a margin of 2 units. AppIconSvg writes the same numbers by hand in
  // its rect, so change both together.
  path.addRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
  return path;
}

QPainterPath IconKnight() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(50);
  QPainterPath path;
  // The text starts on a baseline at the origin, so the outline lies mostly above it. The shape
  // comes from whatever font Qt finds on this machine if DejaVu Sans is not installed.
  path.addText(0, 0, font, QString(QChar(0x265E)));
  const QRectF bounds = path.boundingRect();
  // Centres the drawn outline, not the character cell: bounds centred at (20, -18) are moved by
  // (12, 50) to reach (32, 32).
  return path.translated(QPointF(kIconUnits / 2, kIconUnits / 2) - bounds.center());
}

// One SVG path text for a painter path (moves, lines and cubic curves).
QByteArray SvgPathData(const QPainterPath& path) {
  QByteArray data;
  // Two decimals with a point in any locale, as SVG needs: 12.5 becomes 12.50.
  const auto number = [](qreal value) { return QByteArray::number(value, 'f', 2); };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    if (element.isMoveTo()) {
      data += "M" + number(element.x) + " " + number(element.y);
    } else if (element.isLineTo()) {
      data += "L" + number(element.x) + " " + number(element.y);
    } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
      // Qt stores a cubic curve as three elements: this one holds the first control point, the
      // next two the second control point and the end.
      const QPainterPath::Element second = path.elementAt(i + 1);
      const QPainterPath::Element end = path.elementAt(i + 2);
      data += "C" + number(element.x) + " " + number(element.y) + " " + number(second.x) + " " + number(second.y) + " " +
              number(end.x) + " " + number(end.y);
      i += 2;
    }
  }
  // One Z is enough for a filled shape, since filling closes open subpaths by itself.
  return data + "Z";
}

}  // namespace

QImage RenderAppIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the clear is needed for transparent corners.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Maps the 64 units onto the image: 128 pixels give a factor of 2, 16 pixels 0.25.
  painter.scale(size / kIconUnits, size / kIconUnits);
  painter.setPen(Qt::NoPen);
  painter.fillPath(IconSquare(), kIconSquare);
  painter.fillPath(IconKnight(), kIconKnight);
  return image;
}

QByteArray AppIconSvg() {
  const QPainterPath knight = IconKnight();
  // The rule decides which inner contours are holes, so it is taken from the path and not left to
  // SVG's default.
  const char* rule = knight.fillRule() == Qt::WindingFill ? "nonzero" : "evenodd";
  // Starting with a QByteArray makes the plus signs join text; two bare literals could not be
  // added.
  return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n" +
         "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"8\" ry=\"8\" fill=\"" + kIconSquare.name().toLatin1() +
         "\"/>\n" + "  <path fill=\"" + kIconKnight.name().toLatin1() + "\" fill-rule=\"" + rule + "\" d=\"" +
         SvgPathData(knight) + "\"/>\n</svg>\n";
}

QIcon AppIcon() {
  QIcon icon;
  // Each size is drawn from the paths, not scaled from another bitmap.
  for (const int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(RenderAppIcon(size)));
  return icon;
}

QIcon CommandIcon(int command) {
  const auto found = ThemeNames().find(command);
  if (found != ThemeNames().end()) {
    QIcon icon = ThemeIcon(found->second);
    // A command with a theme name but no file found goes on to the glyphs, which is why the two
    // size commands appear in both places.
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
