// The folder of the user's unsaved work: refused unless it is the user's own and only theirs to
// write, and nothing in it reached through a link; a file held by a live process stays its own.
#include "files/private_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/unprivileged_child.h"

namespace tibo::files {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TemporaryDirectory;
using test_support::writeBytes;

TEST(PrivateFolder, IsMadeForTheUserAloneAndAnUnsafeOneIsRefused) {
  TemporaryDirectory dir;
  const fs::path made = dir.path() / "state" / "tibo2" / "recovery";
  EXPECT_EQ(PrivateFolder::open(made).path(), made);
  EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_FALSE(PrivateFolder::openExisting(dir.path() / "missing"));

  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } unsafe[] = {
      {"writable by others",
       [](const fs::path& p) {
         fs::create_directory(p);
         ::chmod(p.c_str(), 0777);
       }},
      {"writable by the group",
       [](const fs::path& p) {
         fs::create_directory(p);
         ::chmod(p.c_str(), 0770);
       }},
      {"a link to a folder", [&](const fs::path& p) { fs::create_symlink(made, p); }},
      {"a dangling link",
       [&](const fs::path& p) { fs::create_symlink(dir.path() / "nowhere", p); }},
  };
  for (const auto& c : unsafe) {
    SCOPED_TRACE(c.what);
    const fs::path folder = dir.path() / c.what;
    c.make(folder);
    EXPECT_THROW(PrivateFolder::open(folder), FolderRefused);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere")) << "the dangling link's target was made";

  // Another user's folder, looked at by the superuser or by the test's own user.
  const fs::path others = dir.path() / "others";
  fs::create_directory(others);
  if (::chown(others.c_str(), test_support::NobodyUser, test_support::NobodyGroup) != 0) {
    GTEST_SKIP() << "only the superuser can give a folder away";
  }
  EXPECT_THROW(PrivateFolder::open(others), FolderRefused);
}

TEST(PrivateFolder, NothingInItIsReachedThroughALink) {
  TemporaryDirectory dir;
  PrivateFolder folder = PrivateFolder::open(dir.path() / "recovery");
  const fs::path victim = dir.path() / "victim.lev";
  writeBytes(victim, "the user's own file");
  fs::create_symlink(victim, folder.path() / "level-1-1.lev");
  fs::create_symlink(victim, folder.path() / "level-2-2.lev");
  fs::create_symlink(dir.path() / "created-outside.lev", folder.path() / "level-3-3.lev");
  writeBytes(folder.path() / "level-4-4.lev", "a copy");

  std::vector<std::string> listed;
  for (const FolderEntry& entry : folder.plainFiles()) listed.push_back(entry.name);
  EXPECT_EQ(listed, std::vector<std::string>{"level-4-4.lev"});
  EXPECT_THROW(folder.readUnlocked("level-1-1.lev", 1000), Failure);
  // A link at the name of a new file is not followed; one at the name of a replaced file is
  // replaced, its target left.
  EXPECT_FALSE(folder.createLocked("level-3-3.lev", "new"));
  folder.replaceLocked("level-2-2.lev", "replaced");
  EXPECT_EQ(readBytes(victim), "the user's own file");
  EXPECT_FALSE(fs::exists(dir.path() / "created-outside.lev"));
  EXPECT_FALSE(fs::is_symlink(folder.path() / "level-2-2.lev"));
  EXPECT_EQ(readBytes(folder.path() / "level-2-2.lev"), "replaced");
}

// A file written here stays locked while its writer holds it, also across its replacements; once
// the writer lets go, another reader takes the file and its lock.
TEST(PrivateFolder, AFileHeldByItsWriterIsNotTakenOver) {
  TemporaryDirectory dir;
  PrivateFolder folder = PrivateFolder::open(dir.path() / "recovery");
  std::optional<FileDescriptor> held = folder.createLocked("level-1-1.lev", "first");
  ASSERT_TRUE(held);
  EXPECT_TRUE(folder.isLocked("level-1-1.lev"));
  EXPECT_FALSE(folder.readUnlocked("level-1-1.lev", 1000));
  FileDescriptor replaced = folder.replaceLocked("level-1-1.lev", "second");
  held.reset();
  EXPECT_TRUE(folder.isLocked("level-1-1.lev")) << "the replaced copy lost its lock";
  replaced.close();
  EXPECT_FALSE(folder.isLocked("level-1-1.lev"));
  std::optional<LockedContents> taken = folder.readUnlocked("level-1-1.lev", 1000);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->bytes, "second");
  EXPECT_TRUE(folder.isLocked("level-1-1.lev")) << "the reader does not hold the lock";
  taken.reset();
  EXPECT_THROW(folder.readUnlocked("level-1-1.lev", 3), Failure) << "more than the largest";
}

}  // namespace
}  // namespace tibo::files
