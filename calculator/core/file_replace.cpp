#include "calculator/core/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace linecalc {
namespace {

std::string ErrorText(int error) { return std::strerror(error); }

std::optional<std::string> CreateDirectoryOf(const std::filesystem::path& file) {
  const std::filesystem::path directory = file.parent_path();
  if (directory.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) return error.message();
  return std::nullopt;
}

// Writes all of `bytes` to `fd`; a write may take fewer bytes than offered
// (a disk filling up), and the next one then fails with the reason.
std::optional<std::string> WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return ErrorText(written < 0 ? errno : ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

// Writes, syncs and closes the temporary file; `fd` is closed in every case.
std::optional<std::string> FillAndClose(int fd, std::string_view bytes) {
  std::optional<std::string> failure = WriteAll(fd, bytes);
  if (!failure && ::fsync(fd) != 0) failure = ErrorText(errno);
  if (::close(fd) != 0 && !failure) failure = ErrorText(errno);
  return failure;
}

// The permissions the new file gets: those of the file it replaces, or for
// a new file what the process's file-creation mask allows.
mode_t PermissionsFor(const std::string& path) {
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Syncs the directory so that the rename itself survives a crash; a
// directory that cannot be synced does not undo the replacement.
void SyncDirectoryOf(const std::filesystem::path& file) {
  const std::filesystem::path directory =
      file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> MissingFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder.string();
}

std::string MissingFolderReason(std::string_view folder) {
  return "there is no folder \"" + std::string(folder) + "\"";
}

std::optional<std::string> ReplaceFileContents(const std::string& path, std::string_view bytes,
                                               MissingFolder missing) {
  const std::filesystem::path file(path);
  if (missing == MissingFolder::Refuse) {
    if (const std::optional<std::string> folder = MissingFolderOf(path)) {
      return MissingFolderReason(*folder);
    }
  } else if (std::optional<std::string> failure = CreateDirectoryOf(file)) {
    return failure;
  }
  const std::string pattern =
      (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ErrorText(errno);
  // The temporary file is made private; the replacement gets the usual access.
  ::fchmod(fd, PermissionsFor(path));
  std::optional<std::string> failure = FillAndClose(fd, bytes);
  if (!failure && std::rename(temporary.data(), path.c_str()) != 0) failure = ErrorText(errno);
  if (failure) {
    ::unlink(temporary.data());
    return failure;
  }
  SyncDirectoryOf(file);
  return std::nullopt;
}

}  // namespace linecalc
