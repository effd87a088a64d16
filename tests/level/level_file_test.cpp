#include "level/level_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "files/failure.h"
#include "files/file_failure.h"
#include "files/name_case.h"
#include "level/level_bytes.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/unprivileged_child.h"

namespace tibo {
namespace {

namespace fs = std::filesystem;
using test_support::entriesOf;
using test_support::exampleLevel;
using test_support::ExampleLevelBytes;
using test_support::failureNumber;
using test_support::readBytes;
using test_support::TemporaryDirectory;
using test_support::writeBytes;

// Gives 0 when the load succeeds. The level read is thrown away, since only the outcome matters
// here.
int readFailure(const std::string& path) {
  return failureNumber([&] {
    Level level;
    readLevelFile(path, level);
  });
}

// Saves into `path`, with the old contents of a file rewritten in place kept beside the test's
// files in "backup".
void writeLevel(const std::string& path, const Level& level) {
  writeLevelFile(path, level, fs::path(path).parent_path() / "backup");
}

// The default Level{} serves the cases where the path alone should decide the outcome; pass a
// level when its contents are what gets refused.
int writeFailure(const std::string& path, const Level& level = Level{}) {
  return failureNumber([&] { writeLevel(path, level); });
}

// The level read back is formatted again and compared as bytes, so every value that reaches the
// file is covered without comparing Level field by field.
TEST(LevelFile, WritesAndReadsTheExample) {
  TemporaryDirectory dir;
  writeLevel(dir.at("example.lev"), exampleLevel());
  EXPECT_EQ(readBytes(dir.at("example.lev")), ExampleLevelBytes);
  Level back;
  readLevelFile(dir.at("example.lev"), back);
  EXPECT_EQ(formatLevel(back), ExampleLevelBytes);
}

// Each name is tried for reading and for writing; a failed write leaves no file behind.
TEST(LevelFile, FileFailuresCarryTheErrorNumber) {
  TemporaryDirectory dir;
  writeBytes(dir.at("short.lev"), "400,150,340\r\n");
  writeBytes(dir.at("plain"), "not a directory");
  fs::create_directory(dir.at("sub.lev"));
  constexpr int NotTried = -1;
  const struct {
    const char* what;
    std::string path;
    int readNumber;
    int writeNumber;
  } cases[] = {
      {"a missing file", dir.at("missing.lev"), files::error_number::FileNotFound, NotTried},
      {"a missing directory", dir.at("nowhere/0.lev"), files::error_number::PathNotFound,
       files::error_number::PathNotFound},
      {"a file used as a directory", dir.at("plain/0.lev"), files::error_number::PathNotFound,
       files::error_number::PathNotFound},
      {"a directory", dir.at("sub.lev"), files::error_number::PathFileAccessError,
       files::error_number::PathFileAccessError},
      {"the empty name", "", files::error_number::BadFileName, files::error_number::BadFileName},
      {"a name with a NUL byte", dir.at("short.lev") + std::string(1, '\0'),
       files::error_number::BadFileName, files::error_number::BadFileName},
      {"a name too long", dir.at(std::string(300, 'a')), files::error_number::BadFileName,
       files::error_number::BadFileName},
      {"a file cut short", dir.at("short.lev"), files::error_number::InputPastEnd, NotTried},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(readFailure(c.path), c.readNumber);
    if (c.writeNumber != NotTried) {
      EXPECT_EQ(writeFailure(c.path), c.writeNumber);
    }
  }
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"plain", "short.lev", "sub.lev"}));
  EXPECT_TRUE(fs::is_empty(dir.at("sub.lev")));
}

// Tried as an ordinary user: root reads every file.
TEST(LevelFile, UnreadableFileIsAnAccessError) {
  TemporaryDirectory dir;
  fs::permissions(dir.path(), fs::perms(0755));
  writeBytes(dir.at("open.lev"), ExampleLevelBytes);
  writeBytes(dir.at("locked.lev"), ExampleLevelBytes);
  fs::permissions(dir.at("locked.lev"), fs::perms::none);
  const std::optional<int> open =
      test_support::runInChildWithoutRoot([&] { return readFailure(dir.at("open.lev")); });
  const std::optional<int> locked =
      test_support::runInChildWithoutRoot([&] { return readFailure(dir.at("locked.lev")); });
  if (!open || !locked) GTEST_SKIP() << "the superuser could not become an ordinary user";
  EXPECT_EQ(*open, 0) << "the ordinary user reads the directory";
  EXPECT_EQ(*locked, files::error_number::PathFileAccessError);
}

TEST(LevelFile, SystemErrorsMapToErrorNumbers) {
  TemporaryDirectory dir;
  const std::string inDirectory = dir.at("a.lev");
  const std::string inMissingDirectory = dir.at("none/a.lev");
  const struct {
    int errnoValue;
    const std::string& path;
    files::FileUse use;
    int errorNumber;
  } cases[] = {
      {ENOENT, inDirectory, files::FileUse::Reading, files::error_number::FileNotFound},
      {ENOENT, inMissingDirectory, files::FileUse::Reading, files::error_number::PathNotFound},
      {ENOENT, inDirectory, files::FileUse::Writing, files::error_number::PathNotFound},
      {ENOTDIR, inDirectory, files::FileUse::Reading, files::error_number::PathNotFound},
      {EISDIR, inDirectory, files::FileUse::Writing, files::error_number::PathFileAccessError},
      {EACCES, inDirectory, files::FileUse::Reading, files::error_number::PathFileAccessError},
      {EROFS, inDirectory, files::FileUse::Writing, files::error_number::PathFileAccessError},
      {EPERM, inDirectory, files::FileUse::Writing, files::error_number::PathFileAccessError},
      {ENAMETOOLONG, inDirectory, files::FileUse::Reading, files::error_number::BadFileName},
      {ENOSPC, inDirectory, files::FileUse::Writing, files::error_number::DiskFull},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(files::fileFailure(c.errnoValue, c.path, c.use).number(), c.errorNumber)
        << "errno " << c.errnoValue;
  }
}

TEST(LevelFile, RefusedLevelLeavesTheOldFileWhole) {
  TemporaryDirectory dir;
  writeBytes(dir.at("a.lev"), ExampleLevelBytes);
  Level bad = exampleLevel();
  bad.texts[0].text = "\"quoted\"";
  EXPECT_EQ(writeFailure(dir.at("a.lev"), bad), files::error_number::IllegalFunctionCall);
  EXPECT_EQ(readBytes(dir.at("a.lev")), ExampleLevelBytes);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"a.lev"});
}

TEST(LevelFile, ReplacingKeepsTheModeAndNewFilesFollowTheUmask) {
  TemporaryDirectory dir;
  writeBytes(dir.at("old.lev"), "longer old contents that must not survive\r\n\r\n\r\n");
  // Mode 0640, which differs from the 0644 a new file gets under the common umask 022, so a mode
  // that was not kept would show.
  fs::permissions(dir.at("old.lev"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  writeLevel(dir.at("old.lev"), exampleLevel());
  EXPECT_EQ(readBytes(dir.at("old.lev")), ExampleLevelBytes);
  EXPECT_EQ(fs::status(dir.at("old.lev")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A new file starts from 0666, and 0666 without the bits of 027 is 0640. The umask belongs to
  // the whole process, so it is put back before the checks.
  const mode_t saved = ::umask(027);
  writeLevel(dir.at("new.lev"), exampleLevel());
  ::umask(saved);
  EXPECT_EQ(fs::status(dir.at("new.lev")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"new.lev", "old.lev"}));
}

TEST(LevelFile, WritingThroughALinkReplacesItsTarget) {
  TemporaryDirectory dir;
  writeBytes(dir.at("target.lev"), "old\r\n");
  // The target is relative, so it is resolved from the directory that holds the link.
  fs::create_symlink("target.lev", dir.at("link.lev"));
  writeLevel(dir.at("link.lev"), exampleLevel());
  // Renaming a new file onto the link's own name would have turned the link into a plain file and
  // left target.lev old.
  EXPECT_TRUE(fs::is_symlink(dir.at("link.lev")));
  EXPECT_EQ(readBytes(dir.at("target.lev")), ExampleLevelBytes);
}

TEST(LevelFile, ReadingFindsTheFileWhateverTheCaseOfItsLetters) {
  TemporaryDirectory dir;
  fs::create_directory(dir.at("Levels"));
  writeBytes(dir.at("Levels/Mixed.Lev"), ExampleLevelBytes);
  Level level;
  readLevelFile(dir.at("LEVELS/MIXED.LEV"), level);
  EXPECT_EQ(level.header.width, 400);
  EXPECT_EQ(files::resolveFileNameCase(dir.at("levels/mixed.lev")), dir.at("Levels/Mixed.Lev"));
  EXPECT_EQ(files::resolveFileNameCase(dir.at("LEVELS/./MIXED.LEV")), dir.at("Levels/./Mixed.Lev"));

  // Nothing matches: the name comes back as typed. A matching directory with no matching file
  // is a missing file, not a missing path.
  EXPECT_EQ(files::resolveFileNameCase(dir.at("OTHER/MIXED.LEV")), dir.at("OTHER/MIXED.LEV"));
  EXPECT_EQ(files::resolveFileNameCase(dir.at("LEVELS/NONE.LEV")), dir.at("Levels/NONE.LEV"));
  EXPECT_EQ(readFailure(dir.at("LEVELS/NONE.LEV")), files::error_number::FileNotFound);
  EXPECT_EQ(readFailure(dir.at("OTHER/MIXED.LEV")), files::error_number::PathNotFound);
}

TEST(LevelFile, ExactNameWins) {
  TemporaryDirectory dir;
  Level upper = exampleLevel();
  upper.header.width = 1;
  writeLevel(dir.at("A.LEV"), upper);
  writeBytes(dir.at("a.lev"), ExampleLevelBytes);
  Level level;
  readLevelFile(dir.at("A.LEV"), level);
  EXPECT_EQ(level.header.width, 1);
  readLevelFile(dir.at("a.lev"), level);
  EXPECT_EQ(level.header.width, 400);
  // Of several names that match but for case, the first in byte order is taken.
  EXPECT_EQ(files::resolveFileNameCase(dir.at("a.LEV")), dir.at("A.LEV"));

  // Writing the exact name of one of them replaces that one.
  writeLevel(dir.at("a.lev"), upper);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"A.LEV", "a.lev"}));
  EXPECT_EQ(readBytes(dir.at("a.lev")), readBytes(dir.at("A.LEV")));
}

}  // namespace
}  // namespace tibo
