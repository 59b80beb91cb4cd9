#include "calculator/core/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace linecalc {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "file_replace.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override {
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(directory);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::size_t EntriesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path directory;
};

TEST_F(FileReplaceTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  const fs::path file = directory / "line.s2p";
  std::ofstream(file) << "a longer old text\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(ReplaceFileContents(file.string(), std::string("new\0bytes", 9)), std::nullopt);
  EXPECT_EQ(Read(file), std::string("new\0bytes", 9));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntriesIn(directory), 1u);  // no temporary file left behind
}

TEST_F(FileReplaceTest, CreatesTheMissingDirectories) {
  const fs::path file = directory / "a" / "b" / "line.s2p";
  ASSERT_EQ(ReplaceFileContents(file.string(), "text\n"), std::nullopt);
  EXPECT_EQ(Read(file), "text\n");
}

// Told to refuse a missing folder, nothing is made and the folder is named;
// a folder that is there is written into as ever.
TEST_F(FileReplaceTest, RefusesAMissingFolderWhenToldTo) {
  const fs::path folder = directory / "a" / "b";
  EXPECT_EQ(ReplaceFileContents((folder / "line.s2p").string(), "text\n", MissingFolder::Refuse),
            "there is no folder \"" + folder.string() + "\"");
  EXPECT_EQ(EntriesIn(directory), 0u);
  const fs::path file = directory / "line.s2p";
  ASSERT_EQ(ReplaceFileContents(file.string(), "text\n", MissingFolder::Refuse), std::nullopt);
  EXPECT_EQ(Read(file), "text\n");
}

// A folder that cannot be written to refuses the temporary file: the old
// file stays and the reason is reported.
TEST_F(FileReplaceTest, FailureKeepsTheOldFileAndNamesTheReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path file = directory / "kept.txt";
  std::ofstream(file) << "old\n";
  fs::permissions(directory, fs::perms::owner_write, fs::perm_options::remove);
  const std::optional<std::string> failure = ReplaceFileContents(file.string(), "new\n");
  fs::permissions(directory, fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(*failure, "Permission denied");
  EXPECT_EQ(Read(file), "old\n");
  EXPECT_EQ(EntriesIn(directory), 1u);
}

// A folder that would have to be made inside a plain file: nothing is
// written and the reason is reported.
TEST_F(FileReplaceTest, FolderInsideAPlainFileIsReported) {
  const fs::path plain = directory / "plain";
  std::ofstream(plain) << "x";
  const std::optional<std::string> failure =
      ReplaceFileContents((plain / "sub" / "a.s2p").string(), "new\n");
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_EQ(Read(plain), "x");
  EXPECT_EQ(EntriesIn(directory), 1u);
}

// Renaming over a folder fails after the temporary file was written; the
// temporary file is removed again.
TEST_F(FileReplaceTest, FailedRenameRemovesTheTemporaryFile) {
  const fs::path target = directory / "folder";
  fs::create_directory(target);
  std::ofstream(target / "inside") << "x";
  EXPECT_TRUE(ReplaceFileContents(target.string(), "new\n").has_value());
  EXPECT_EQ(EntriesIn(directory), 1u);
  EXPECT_TRUE(fs::is_directory(target));
}

}  // namespace
}  // namespace linecalc
