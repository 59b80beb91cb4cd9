#include "calculator/core/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace linecalc {
namespace {

std::optional<std::string> CreateDirectoryOf(const QString& path) {
  const std::filesystem::path directory =
      QFileInfo(path).absoluteDir().absolutePath().toStdString();
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return error.message();
  return std::nullopt;
}

}  // namespace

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
  } else if (std::optional<std::string> error = CreateDirectoryOf(path)) {
    return error;
  }
  QSaveFile file(path);
  // Unbuffered, so that a failing write reports its own reason at once.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return file.errorString().toStdString();
  }
  // A write may take fewer bytes than offered (a disk filling up); the next
  // one then fails with the reason.
  while (!bytes.empty()) {
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written <= 0) {
      const std::string reason = file.errorString().toStdString();
      file.cancelWriting();
      return reason;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!file.commit()) return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace linecalc
