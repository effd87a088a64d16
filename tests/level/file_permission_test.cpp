// Permissions, owners and memory limits of level files, tried in a child process that gives up
// root or most of its address space.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/failure.h"
#include "level/level_file.h"
#include "tests/support/address_sanitizer.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/unprivileged_child.h"

namespace tibo {
namespace {

namespace fs = std::filesystem;
using test_support::entriesOf;
using test_support::exampleLevel;
using test_support::ExampleLevelBytes;
using test_support::readBytes;
using test_support::runInChild;
using test_support::runInChildWithoutRoot;
using test_support::TemporaryDirectory;
using test_support::writeBytes;

// The error number of the Failure `action` throws as user nobody (0: none), or nothing when the
// privileges cannot be dropped.
std::optional<int> failureNumberAsNobody(const std::function<void()>& action) {
  return runInChildWithoutRoot([&] { return test_support::failureNumber(action); });
}

constexpr std::string_view OldBytes = "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";

void readLevelAt(const std::string& path) {
  Level level;
  readLevelFile(path, level);
}

// Old contents of a file rewritten in place are kept in `backups`.
void writeExampleAt(const std::string& path, const fs::path& backups) {
  writeLevelFile(path, exampleLevel(), backups);
}

void setMode(const std::string& path, mode_t mode) {
  if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path);
}

// A directory holding one file, each with its own mode.
std::string makeDirectoryWithFile(const TemporaryDirectory& dir, const std::string& name,
                                  mode_t directoryMode, mode_t fileMode) {
  fs::create_directory(dir.at(name));
  writeBytes(dir.at(name + "/old.lev"), OldBytes);
  setMode(dir.at(name + "/old.lev"), fileMode);
  setMode(dir.at(name), directoryMode);
  return dir.at(name + "/old.lev");
}

// The files are root's; user nobody may only traverse the test directory.
TEST(LevelFilePermissions, WithoutPermissionTheFileFailsWith75) {
  TemporaryDirectory dir;
  setMode(dir.path().string(), 0755);
  writeBytes(dir.at("readable.lev"), ExampleLevelBytes);
  writeBytes(dir.at("locked.lev"), ExampleLevelBytes);
  setMode(dir.at("locked.lev"), 0);
  const std::string readOnly = makeDirectoryWithFile(dir, "open", 0777, 0444);
  const std::string inClosedDirectory = makeDirectoryWithFile(dir, "closed", 0555, 0666);
  fs::create_directory(dir.at("Hidden"));
  writeBytes(dir.at("Hidden/Mixed.lev"), ExampleLevelBytes);
  setMode(dir.at("Hidden/Mixed.lev"), 0644);
  setMode(dir.at("Hidden"), 0711);  // may be passed through, not listed
  fs::create_directory(dir.at("backups"));
  setMode(dir.at("backups"), 0777);
  const fs::path backups = dir.at("backups/recovery");

  const struct {
    const char* what;
    std::function<void()> action;
    int errorNumber;
  } cases[] = {
      {"reading a readable file", [&] { readLevelAt(dir.at("readable.lev")); }, 0},
      {"reading an unreadable file", [&] { readLevelAt(dir.at("locked.lev")); },
       files::error_number::PathFileAccessError},
      // The directory would allow the replacing rename; the file's own mode must stop it.
      {"writing over a read-only file", [&] { writeExampleAt(readOnly, backups); },
       files::error_number::PathFileAccessError},
      // No rename can replace it, so it is rewritten in place.
      {"writing a writable file in a read-only directory",
       [&] { writeExampleAt(inClosedDirectory, backups); }, 0},
      {"the same without a folder for the old contents",
       [&] { writeExampleAt(inClosedDirectory, dir.at("closed/recovery")); },
       files::error_number::PathFileAccessError},
      {"reading by the exact name through an unlistable directory",
       [&] { readLevelAt(dir.at("Hidden/Mixed.lev")); }, 0},
      // A directory that cannot be listed holds no other case of the name: not found, as typed.
      {"matching the case in an unlistable directory",
       [&] { readLevelAt(dir.at("HIDDEN/MIXED.LEV")); }, files::error_number::FileNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<int> number = failureNumberAsNobody(c.action);
    if (!number) GTEST_SKIP() << "cannot become user nobody";
    EXPECT_EQ(*number, c.errorNumber);
  }
  EXPECT_EQ(readBytes(readOnly), OldBytes);
  EXPECT_EQ(readBytes(inClosedDirectory), ExampleLevelBytes);
  for (const std::string& old : {readOnly, inClosedDirectory}) {
    EXPECT_EQ(entriesOf(fs::path(old).parent_path()), std::vector<std::string>{"old.lev"});
  }
  EXPECT_TRUE(fs::is_empty(backups)) << "the copy of the old contents stayed";
  setMode(dir.at("closed"), 0755);
}

// User nobody may not give the new file to root, but keeps the group, of which it is a member.
TEST(LevelFilePermissions, AnotherUsersWritableFileIsReplacedKeepingGroupAndMode) {
  TemporaryDirectory dir;
  setMode(dir.path().string(), 0777);
  writeBytes(dir.at("shared.lev"), OldBytes);
  ASSERT_EQ(::chown(dir.at("shared.lev").c_str(), 0, test_support::SharedGroup), 0);
  setMode(dir.at("shared.lev"), 0664);

  const std::optional<int> number =
      failureNumberAsNobody([&] { writeExampleAt(dir.at("shared.lev"), dir.at("backup")); });
  if (!number) GTEST_SKIP() << "cannot become user nobody";
  EXPECT_EQ(*number, 0);
  EXPECT_EQ(readBytes(dir.at("shared.lev")), ExampleLevelBytes);
  struct stat status {};
  ASSERT_EQ(::stat(dir.at("shared.lev").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, test_support::NobodyUser);
  EXPECT_EQ(status.st_gid, test_support::SharedGroup);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"shared.lev"});
}

// A change of owner clears the set-ID bits, so they must survive the order of the two steps.
TEST(LevelFilePermissions, ReplacingKeepsTheOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  TemporaryDirectory dir;
  for (const mode_t mode : {mode_t{0640}, mode_t{06750}}) {
    SCOPED_TRACE(mode);
    writeBytes(dir.at("owned.lev"), OldBytes);
    ASSERT_EQ(
        ::chown(dir.at("owned.lev").c_str(), test_support::NobodyUser, test_support::SharedGroup),
        0);
    setMode(dir.at("owned.lev"), mode);
    writeExampleAt(dir.at("owned.lev"), dir.at("backup"));
    struct stat status {};
    ASSERT_EQ(::stat(dir.at("owned.lev").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, test_support::NobodyUser);
    EXPECT_EQ(status.st_gid, test_support::SharedGroup);
    EXPECT_EQ(status.st_mode & 07777, mode);
    EXPECT_EQ(readBytes(dir.at("owned.lev")), ExampleLevelBytes);
  }
}

#ifndef TIBO_ADDRESS_SANITIZER
TEST(LevelFileMemory, FileTooLargeToHoldFailsWith7) {
  constexpr rlim_t AddressSpace = rlim_t{256} << 20;
  TemporaryDirectory dir;
  writeBytes(dir.at("huge.lev"), OldBytes);
  fs::resize_file(dir.at("huge.lev"), std::uintmax_t{1} << 30);  // sparse: no disk used
  const int status = runInChild([&] {
    const rlimit limit{AddressSpace, AddressSpace};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return test_support::ChildThrew;
    return test_support::failureNumber([&] { readLevelAt(dir.at("huge.lev")); });
  });
  EXPECT_EQ(status, files::error_number::OutOfMemory);
}
#endif

}  // namespace
}  // namespace tibo
