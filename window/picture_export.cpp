#include "window/picture_export.h"

#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

#include "calculator/core/atomic_file.h"

namespace zolmer {
namespace {

std::optional<std::string> Reason(const QSaveFile& file) {
  return file.errorString().toStdString();
}

}  // namespace

std::optional<std::string> SavePicturePng(QWidget& widget, const QString& path) {
  if (std::optional<std::string> problem = linecalc::MissingFolderProblem(path)) return problem;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Reason(file);
  QImageWriter writer(&file, "png");
  if (!writer.write(widget.grab().toImage())) {
    file.cancelWriting();
    return writer.errorString().toStdString();
  }
  if (!file.commit()) return Reason(file);
  return std::nullopt;
}

std::optional<std::string> SavePictureSvg(QWidget& widget, const QString& path,
                                          const QString& title) {
  if (std::optional<std::string> problem = linecalc::MissingFolderProblem(path)) return problem;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Reason(file);
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setSize(widget.size());
  generator.setViewBox(QRect(QPoint(0, 0), widget.size()));
  generator.setTitle(title);
  QPainter painter;
  if (!painter.begin(&generator)) {
    file.cancelWriting();
    return "the drawing could not be started";
  }
  widget.render(&painter);
  painter.end();
  if (!file.commit()) return Reason(file);
  return std::nullopt;
}

}  // namespace zolmer
