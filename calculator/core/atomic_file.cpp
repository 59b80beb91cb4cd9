#include "calculator/core/atomic_file.h"

#include <QDir>
#include <QFile>

namespace linecalc {

FileContent ReadWholeFile(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.exists()) return {FileReadStatus::Missing, {}};
  if (!file.open(QIODevice::ReadOnly)) return {FileReadStatus::Unreadable, {}};
  // Read one byte more than allowed to tell a full-size file from a longer one.
  const QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) return {FileReadStatus::Unreadable, {}};
  if (bytes.size() > maxBytes) return {FileReadStatus::TooLarge, {}};
  return {FileReadStatus::Read, bytes.toStdString()};
}

std::optional<std::string> MissingFolderProblem(const QString& path) {
  const std::optional<std::string> folder = MissingFolderOf(path.toStdString());
  if (!folder) return std::nullopt;
  return MissingFolderReason(
      QDir::toNativeSeparators(QString::fromStdString(*folder)).toStdString());
}

std::optional<std::string> ReplaceFileAtomically(const QString& path, std::string_view bytes,
                                                 MissingFolder missing) {
  if (missing == MissingFolder::Refuse) {
    if (std::optional<std::string> problem = MissingFolderProblem(path)) return problem;
  }
  return ReplaceFileContents(QFile::encodeName(path).toStdString(), bytes, missing);
}

}  // namespace linecalc
