#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace linecalc {

// Replaces the file at `path` with `bytes` atomically, with nothing but the
// C++ library and POSIX: the bytes go to a temporary file in the same
// directory, which is flushed and synced to disk and then renamed over the
// old file. Readers see the old file or the whole new one, never a part. On
// any failure the temporary file is removed and the old file stays as it
// was. The directory is created when missing. Returns the reason of a
// failure, or nothing on success.
std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace linecalc
