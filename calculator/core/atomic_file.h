#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace linecalc {

enum class FileReadStatus { Read, Missing, Unreadable, TooLarge };

struct FileContent {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;  // the whole file when status is Read
};

// Reads a whole file of at most `maxBytes` bytes.
FileContent ReadWholeFile(const QString& path, qint64 maxBytes);

// Replaces the file at `path` with `bytes` atomically: the bytes go to a
// temporary file in the same directory, which is flushed to disk and renamed
// over the old file only when everything was written. On any failure the old
// file stays as it was. The directory is created when missing. Returns the
// reason of a failure, or nothing on success.
std::optional<std::string> ReplaceFileAtomically(const QString& path, std::string_view bytes);

}  // namespace linecalc
