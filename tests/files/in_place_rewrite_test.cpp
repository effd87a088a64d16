// A file with other hard links is rewritten in place: under a lock for the whole rewrite, with the
// old contents kept under a name of their own that no later save replaces.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "files/failure.h"
#include "files/file_descriptor.h"
#include "files/replace_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"

namespace tibo::files {
namespace {

namespace fs = std::filesystem;
using test_support::readBytes;
using test_support::TemporaryDirectory;
using test_support::writeBytes;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Another save (here a lock held by the test) is busy with the file: the rewrite waits for it
// instead of writing into the middle of it.
TEST(InPlaceRewrite, WaitsForTheLockOfAnotherRewrite) {
  TemporaryDirectory dir;
  writeBytes(dir.at("level.lev"), "old contents\r\n");
  fs::create_hard_link(dir.at("level.lev"), dir.at("other-link.lev"));
  const FileDescriptor held(::open(dir.at("level.lev").c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);

  std::atomic<bool> done = false;
  std::thread save([&] {
    replaceFileBytes(dir.at("level.lev"), "new\r\n", dir.path() / "backups");
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done) << "the rewrite did not wait for the lock";
  EXPECT_EQ(readBytes(dir.at("level.lev")), "old contents\r\n");
  ::flock(held.get(), LOCK_UN);
  save.join();
  EXPECT_EQ(readBytes(dir.at("other-link.lev")), "new\r\n");
  EXPECT_TRUE(namesIn(dir.path() / "backups").empty()) << "the copy of the old contents stayed";
}

// A copy kept by an earlier rewrite that did not finish (named as a process of the same number
// would name it) is the only good copy of its file: a later save of the same name leaves it.
TEST(InPlaceRewrite, NeverReplacesACopyKeptByAnEarlierRewrite) {
  TemporaryDirectory dir;
  const fs::path backups = dir.path() / "backups";
  fs::create_directory(backups);
  const std::string kept = "before-save-" + std::to_string(::getpid()) + "-level.lev";
  writeBytes(backups / kept, "the only good copy\r\n");
  writeBytes(dir.at("level.lev"), "torn");
  fs::create_hard_link(dir.at("level.lev"), dir.at("other-link.lev"));
  replaceFileBytes(dir.at("level.lev"), "new\r\n", backups);
  EXPECT_EQ(readBytes(dir.at("level.lev")), "new\r\n");
  EXPECT_EQ(namesIn(backups), std::vector<std::string>{kept});
  EXPECT_EQ(readBytes(backups / kept), "the only good copy\r\n");
}

// The folder for the copy cannot be made: the message says what the folder is for.
TEST(InPlaceRewrite, AFolderForTheCopyThatCannotBeMadeIsNamedForWhatItIs) {
  TemporaryDirectory dir;
  writeBytes(dir.at("level.lev"), "old\r\n");
  fs::create_hard_link(dir.at("level.lev"), dir.at("other-link.lev"));
  writeBytes(dir.at("state"), "a file where the state folder goes");
  try {
    replaceFileBytes(dir.at("level.lev"), "new\r\n", dir.path() / "state" / "tibo2");
    FAIL() << "the save went through";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), error_number::PathFileAccessError);
    const std::string message = failure.what();
    EXPECT_NE(message.find("cannot make " + dir.at("state")), std::string::npos) << message;
    EXPECT_NE(message.find("the folder for the copy of the old contents"), std::string::npos)
        << message;
  }
  EXPECT_EQ(readBytes(dir.at("level.lev")), "old\r\n");
}

// The copy of the old contents is the only good one should the rewrite not finish: a folder for it
// that is a link, or that others may write, is refused as the recovery copies' folder is, before
// the file is touched, and nothing lands where the link points.
TEST(InPlaceRewrite, AFolderForTheCopyThatOthersCouldReachIsRefused) {
  const struct {
    const char* what;
    void (*make)(const fs::path& folder, const fs::path& elsewhere);
    const char* said;
  } folders[] = {
      {"a link",
       [](const fs::path& folder, const fs::path& elsewhere) {
         fs::create_directory_symlink(elsewhere, folder);
       },
       "is a symbolic link"},
      {"writable by others",
       [](const fs::path& folder, const fs::path&) {
         fs::create_directory(folder);
         ::chmod(folder.c_str(), 0777);
       },
       "may be written by other users"},
  };
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.what);
    TemporaryDirectory dir;
    writeBytes(dir.at("level.lev"), "old\r\n");
    fs::create_hard_link(dir.at("level.lev"), dir.at("other-link.lev"));
    fs::create_directory(dir.path() / "elsewhere");
    folder.make(dir.path() / "backups", dir.path() / "elsewhere");
    try {
      replaceFileBytes(dir.at("level.lev"), "new\r\n", dir.path() / "backups");
      FAIL() << "the save went through";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), error_number::PathFileAccessError);
      const std::string message = failure.what();
      EXPECT_NE(message.find(folder.said), std::string::npos) << message;
      EXPECT_NE(message.find("the folder for the copy of the old contents"), std::string::npos)
          << message;
    }
    EXPECT_EQ(readBytes(dir.at("other-link.lev")), "old\r\n");
    EXPECT_TRUE(namesIn(dir.path() / "elsewhere").empty());
  }
}

}  // namespace
}  // namespace tibo::files
