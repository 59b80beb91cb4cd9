// Writes the program icon for the desktop entry: a PNG of a given size in
// pixels, or a scalable SVG.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include <cstdio>
#include <cstdlib>

#include "window/pictures.h"

namespace {

// The icon at `size` pixels, smoothed where the scaled edges fall between
// pixels.
bool SavePng(const QString& path, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, size != zolmer::kProgramIconSize);
  p.scale(double(size) / zolmer::kProgramIconSize, double(size) / zolmer::kProgramIconSize);
  zolmer::PaintProgramIcon(p);
  p.end();
  return image.save(path, "PNG");
}

// The icon as vector drawing on a view box of the icon's units.
bool SaveSvg(const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(zolmer::kProgramIconSize, zolmer::kProgramIconSize));
  svg.setViewBox(QRect(0, 0, zolmer::kProgramIconSize, zolmer::kProgramIconSize));
  svg.setTitle(QStringLiteral("zolmer"));
  QPainter p(&svg);
  zolmer::PaintProgramIcon(p);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (argc == 3 && path.endsWith(QStringLiteral(".png"))) {
    const int size = std::atoi(argv[2]);
    if (size > 0) return SavePng(path, size) ? 0 : 1;
  } else if (argc == 2 && path.endsWith(QStringLiteral(".svg"))) {
    return SaveSvg(path) ? 0 : 1;
  }
  std::fprintf(stderr, "usage: %s <icon.png> <size in pixels> | <icon.svg>\n", argv[0]);
  return 2;
}
