#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "calculator/core/file_replace.h"

namespace linecalc {

enum class FileReadStatus { Read, Missing, Unreadable, TooLarge };

struct FileContent {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;  // the whole file when status is Read
};

// Reads a whole file of at most `maxBytes` bytes.
FileContent ReadWholeFile(const QString& path, qint64 maxBytes);

// Why nothing can be written at `path` because its folder does not exist,
// naming the folder; nothing when the folder is there.
std::optional<std::string> MissingFolderProblem(const QString& path);

// ReplaceFileContents for a Qt path: replaces the file at `path` with
// `bytes` atomically, the old file staying as it was on any failure. A
// missing folder is created or refused (named in native form) as `missing`
// says. Returns the reason of a failure, or nothing on success.
std::optional<std::string> ReplaceFileAtomically(const QString& path, std::string_view bytes,
                                                 MissingFolder missing);

}  // namespace linecalc
