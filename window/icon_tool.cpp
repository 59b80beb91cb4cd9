// Writes the program icon as a PNG file, for the desktop entry.
#include <QImage>

#include <cstdio>

#include "window/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <icon.png>\n", argv[0]);
    return 2;
  }
  return zolmer::ProgramIcon().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
