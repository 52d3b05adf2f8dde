// Writes the program's icon into a hicolor icon tree at the sizes desktops
// look for, and as a scalable SVG: FOLDER/NxN/apps/NAME.png and
// FOLDER/scalable/apps/NAME.svg. Run by the build, so the icon files always
// match the icon the program draws.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

#include "ground/appicon.h"

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: tarvolen-make-icons FOLDER NAME\n");
    return 2;
  }
  const QString folder = arguments.at(1);
  const QString name = arguments.at(2);
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = apps + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!QDir().mkpath(apps) || !tarvolen::RenderAppIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "tarvolen-make-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  const QString scalable = folder + QStringLiteral("/scalable/apps");
  QFile svg(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"));
  const QByteArray text = tarvolen::AppIconSvg();
  if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      svg.write(text) != text.size()) {
    std::fprintf(stderr, "tarvolen-make-icons: cannot write %s\n", qPrintable(svg.fileName()));
    return 1;
  }
  return 0;
}
