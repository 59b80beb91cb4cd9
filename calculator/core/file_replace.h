#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace linecalc {

// What a replacement does when the folder of the file does not exist.
enum class MissingFolder {
  Create,  // makes it, with any missing folders above it
  Refuse,  // writes nothing and names the folder in the reason
};

// The folder a file at `path` goes into, when that is not an existing
// folder (a path without one goes into the working folder, which exists).
std::optional<std::string> MissingFolderOf(const std::string& path);

// The reason a file cannot be written into `folder`, which MissingFolderOf
// gave (perhaps a plain file): "there is no folder "out"".
std::string MissingFolderReason(std::string_view folder);

// Replaces the file at `path` with `bytes` atomically, with nothing but the
// C++ library and POSIX: the bytes go to a temporary file in the same
// directory, which is flushed and synced to disk and then renamed over the
// old file. Readers see the old file or the whole new one, never a part. On
// any failure the temporary file is removed and the old file stays as it
// was. A missing folder is created or refused as `missing` says. Returns
// the reason of a failure, or nothing on success.
std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes,
                                               MissingFolder missing = MissingFolder::Create);

}  // namespace linecalc
