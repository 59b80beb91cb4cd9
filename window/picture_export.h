#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace zolmer {

// Saves what `widget` shows as a PNG picture at `path`. The file is replaced
// only once the whole picture has been written; a missing folder is not
// created. Returns the reason of a failure, or nothing.
std::optional<std::string> SavePicturePng(QWidget& widget, const QString& path);

// Saves what `widget` shows as an SVG drawing at `path`, with `title` as the
// drawing's title, in the same way.
std::optional<std::string> SavePictureSvg(QWidget& widget, const QString& path,
                                          const QString& title);

}  // namespace zolmer
