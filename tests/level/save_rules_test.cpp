// Which file a save replaces, how it replaces it, and what it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "files/failure.h"
#include "level/level_file.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/unprivileged_child.h"
#include "tests/support/working_directory.h"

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

// Shorter than the example level and different from it, so the bytes alone tell whether a file was
// replaced, kept or restored.
constexpr std::string_view OldBytes = "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";

// One directory layout, one save into it and the state expected afterwards. An errorNumber of 0
// means that the save succeeds.
struct SaveCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*make)(const TemporaryDirectory& dir);
  std::string saveAs;
  int errorNumber;
  std::vector<std::string> saved;    // the files that hold the saved level afterwards
  std::vector<std::string> kept;     // the files that still hold OldBytes
  std::vector<std::string> links;    // names that are still symbolic links
  // Top level only: a file in a sub-folder shows up here just as its folder and is checked through
  // the lists above.
  std::vector<std::string> entries;  // the whole directory afterwards
};

void old(const TemporaryDirectory& dir, const std::string& name) {
  writeBytes(dir.at(name), OldBytes);
}

// The target is stored as given and need not exist, which is what lets the table build dangling
// links and loops. A relative target counts from the directory that holds the link.
void link(const TemporaryDirectory& dir, const std::string& target, const std::string& name) {
  fs::create_symlink(target, dir.at(name));
}

const SaveCase SaveCases[] = {
    {"a new name",
     [](const TemporaryDirectory&) {},
     "new.lev",
     0,
     {"new.lev"},
     {},
     {},
     {"new.lev"}},
    {"a name differing only in the case of its letters",
     [](const TemporaryDirectory& d) { old(d, "Mixed.Lev"); },
     "MIXED.LEV",
     0,
     {"Mixed.Lev"},
     {},
     {},
     {"Mixed.Lev"}},
    {"a directory differing in case",
     [](const TemporaryDirectory& d) {
       // Both parts of the path differ in case, and the save must find the existing file rather
       // than make a second directory LEVELS.
       fs::create_directory(d.at("Levels"));
       old(d, "Levels/a.lev");
     },
     "LEVELS/A.LEV",
     0,
     {"Levels/a.lev"},
     {},
     {},
     {"Levels"}},
    {"the exact name among names differing in case",
     [](const TemporaryDirectory& d) {
       // Either file would match without regard to case. The exact spelling decides, and B.LEV
       // must keep its old bytes.
       old(d, "B.LEV");
       old(d, "b.lev");
     },
     "b.lev",
     0,
     {"b.lev"},
     {"B.LEV"},
     {},
     {"B.LEV", "b.lev"}},
    {"a symbolic link",
     [](const TemporaryDirectory& d) {
       old(d, "target.lev");
       link(d, "target.lev", "link.lev");
     },
     "link.lev",
     0,
     {"target.lev"},
     {},
     {"link.lev"},
     {"link.lev", "target.lev"}},
    {"a dangling link gets its target made",
     [](const TemporaryDirectory& d) { link(d, "made.lev", "link.lev"); },
     "link.lev",
     0,
     {"made.lev"},
     {},
     {"link.lev"},
     {"link.lev", "made.lev"}},
    {"links into another directory, each relative to its own",
     [](const TemporaryDirectory& d) {
       fs::create_directory(d.at("sub"));
       old(d, "sub/target.lev");
       // The chain is first.lev, then sub/hop, then target.lev taken relative to sub, which gives
       // sub/target.lev. Resolving the last hop from the top directory would create a stray
       // target.lev there.
       link(d, "target.lev", "sub/hop");
       link(d, "sub/hop", "first.lev");
     },
     "first.lev",
     0,
     {"sub/target.lev"},
     {},
     {"first.lev", "sub/hop"},
     {"first.lev", "sub"}},
    {"an absolute link",
     [](const TemporaryDirectory& d) {
       fs::create_directory(d.at("far"));
       old(d, "far/target.lev");
       link(d, d.at("far/target.lev"), "abs.lev");
     },
     "abs.lev",
     0,
     {"far/target.lev"},
     {},
     {"abs.lev"},
     {"abs.lev", "far"}},
    {"a loop of links",
     [](const TemporaryDirectory& d) {
       // Each link names the other, so following them never reaches a file. The save must fail and
       // leave both links in place.
       link(d, "two", "one");
       link(d, "one", "two");
     },
     "one",
     files::error_number::PathFileAccessError,
     {},
     {},
     {"one", "two"},
     {"one", "two"}},
    {"a link into a missing directory",
     [](const TemporaryDirectory& d) { link(d, "none/x.lev", "link.lev"); },
     "link.lev",
     files::error_number::PathNotFound,
     {},
     {},
     {"link.lev"},
     {"link.lev"}},
    {"hard links stay one file",
     [](const TemporaryDirectory& d) {
       // Renaming a new file over a.lev would part it from b.lev, which would keep the old level.
       // Both names showing the new bytes proves that the shared file was rewritten in place.
       old(d, "a.lev");
       fs::create_hard_link(d.at("a.lev"), d.at("b.lev"));
     },
     "a.lev",
     0,
     {"a.lev", "b.lev"},
     {},
     {},
     {"a.lev", "b.lev"}},
};

TEST(SaveRules, SaveReplacesTheFileThatLoadWouldFind) {
  for (const SaveCase& c : SaveCases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory dir;
    // Kept apart from dir so that the backup folder does not appear in the listing compared with
    // c.entries.
    TemporaryDirectory backups;
    c.make(dir);
    EXPECT_EQ(failureNumber([&] {
                writeLevelFile(dir.at(c.saveAs), exampleLevel(), backups.path() / "recovery");
              }),
              c.errorNumber);
    for (const std::string& name : c.saved) EXPECT_EQ(readBytes(dir.at(name)), ExampleLevelBytes);
    for (const std::string& name : c.kept) EXPECT_EQ(readBytes(dir.at(name)), OldBytes) << name;
    for (const std::string& name : c.links) EXPECT_TRUE(fs::is_symlink(dir.at(name))) << name;
    EXPECT_EQ(entriesOf(dir.path()), c.entries);
    // The folder need not exist after a save, but if it does, it must be empty.
    if (fs::exists(backups.at("recovery"))) {
      EXPECT_TRUE(fs::is_empty(backups.at("recovery"))) << "a copy of the old contents stayed";
    }
  }
}

TEST(SaveRules, NewFilesGetTheirModeFromTheUmask) {
  // Each mode is 0666 with the bits of the umask cleared; 027, for example, leaves 0640.
  const struct {
    mode_t umask;
    mode_t mode;
  } cases[] = {{0, 0666}, {022, 0644}, {027, 0640}, {077, 0600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    TemporaryDirectory dir;
    // Dangling, so target.lev is created by the save itself and must get the same mode as a file
    // saved directly.
    fs::create_symlink("target.lev", dir.at("link.lev"));
    const mode_t saved = ::umask(c.umask);
    writeLevelFile(dir.at("new.lev"), exampleLevel(), dir.at("backup"));
    writeLevelFile(dir.at("link.lev"), exampleLevel(), dir.at("backup"));
    ::umask(saved);
    for (const char* name : {"new.lev", "target.lev"}) {
      struct stat status {};
      ASSERT_EQ(::stat(dir.at(name).c_str(), &status), 0);
      // 07777 takes in the set-ID and sticky bits as well as the permissions, so none of them may
      // be set by accident.
      EXPECT_EQ(status.st_mode & 07777, c.mode) << name;
    }
  }
}

// A write that fails midway through a file rewritten in place: the old bytes go back, and the copy
// kept meanwhile is removed.
TEST(SaveRules, AFailedRewriteInPlacePutsTheOldContentsBack) {
  constexpr rlim_t FileSizeLimit = 60;  // above the old file, below the new one
  static_assert(OldBytes.size() < FileSizeLimit && ExampleLevelBytes.size() > FileSizeLimit);
  TemporaryDirectory dir;
  old(dir, "a.lev");
  fs::create_hard_link(dir.at("a.lev"), dir.at("b.lev"));
  const int status = test_support::runInChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{FileSizeLimit, FileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return test_support::ChildThrew;
    return failureNumber(
        [&] { writeLevelFile(dir.at("a.lev"), exampleLevel(), dir.at("recovery")); });
  });
  EXPECT_EQ(status, files::error_number::PathFileAccessError);
  EXPECT_EQ(readBytes(dir.at("a.lev")), OldBytes);
  EXPECT_EQ(fs::hard_link_count(dir.at("a.lev")), 2u);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"a.lev", "b.lev", "recovery"}));
  EXPECT_TRUE(fs::is_empty(dir.at("recovery")));
}

// A pid that no process has: a child that has ended and been waited for.
pid_t pidOfAnEndedProcess() {
  // Until it is waited for, an ended child still occupies its pid and would look alive. The child
  // leaves with _exit so that it does not run the test program's exit handlers or flush its copied
  // buffers.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// For pid 1234 and "AAAAAA" this gives ".tibo-1234-AAAAAA". The random part has six characters in
// the names that count as leftovers.
std::string temporaryNameOf(pid_t pid, const std::string& random) {
  return ".tibo-" + std::to_string(pid) + "-" + random;
}

TEST(SaveRules, ASaveRemovesOnlyTheLeftoversOfKilledSaves) {
  TemporaryDirectory dir;
  const pid_t gone = pidOfAnEndedProcess();
  const std::vector<std::string> leftovers = {temporaryNameOf(gone, "AAAAAA"),
                                              temporaryNameOf(gone, "Zz09zZ")};
  for (const std::string& name : leftovers) writeBytes(dir.at(name), "full or empty");
  // Each name misses one condition for removal: the process has ended, nobody holds a lock, and
  // the whole name has the expected form.
  const std::vector<std::string> others = {
      temporaryNameOf(1, "BBBBBB"),           // a process that is alive
      temporaryNameOf(::getpid(), "CCCCCC"),  // this process's own
      temporaryNameOf(gone, "DDDDDD"),        // locked: a live writer elsewhere
      ".tibo-EEEEEE",                         // no process in its name
      temporaryNameOf(gone, "FFFFFFF"),       // not a name of ours
      "notes" + temporaryNameOf(gone, "GGGGGG"),
  };
  for (const std::string& name : others) writeBytes(dir.at(name), "keep");
  // The name fits a leftover exactly, but it belongs to a directory, which must stay.
  const std::string directory = temporaryNameOf(gone, "HHHHHH");
  fs::create_directory(dir.at(directory));
  // A flock lock belongs to this open file, so a separate open of the same file meets it even
  // within one process. The descriptor must stay open until the save is done.
  const int locked = ::open(dir.at(temporaryNameOf(gone, "DDDDDD")).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(locked, LOCK_EX), 0);

  writeLevelFile(dir.at("a.lev"), exampleLevel(), dir.at("backup"));
  ::close(locked);

  std::vector<std::string> expected = others;
  expected.push_back(directory);
  expected.push_back("a.lev");
  // entriesOf returns names in byte order, so the expected list has to be sorted before it is
  // compared.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entriesOf(dir.path()), expected);
}

// Goes down into new directories, each by a relative name, until the working directory's path is
// longer than the system takes; undoes it all at the end.
class DeepWorkingDirectory {
 public:
  explicit DeepWorkingDirectory(const fs::path& base) : guard_(base) {
    const std::string step(200, 'd');
    // A step adds 201 bytes, the name and its slash. With a PATH_MAX of 4096 the loop ends at 22
    // levels, which is 4422 bytes, without counting the base path.
    while (depth_ * (step.size() + 1) <= PATH_MAX + step.size()) {
      // A step that fails is not counted, so depth_ stays the number of levels the destructor has
      // to climb, and deepEnough tells whether they suffice.
      if (::mkdir(step.c_str(), 0755) != 0 || ::chdir(step.c_str()) != 0) break;
      ++depth_;
    }
  }
  ~DeepWorkingDirectory() {
    // Only the innermost directory receives files, and it must be empty before rmdir can remove
    // it. Relative names are used throughout, since the full path is too long to pass to the
    // system.
    for (const auto& entry : fs::directory_iterator(".")) ::unlink(entry.path().c_str());
    for (; depth_ > 0; --depth_) {
      // Stops if the move up fails, because the rmdir would then act in the wrong directory.
      if (::chdir("..") != 0) return;
      ::rmdir(std::string(200, 'd').c_str());
    }
  }
  bool deepEnough() const { return depth_ * 201 > PATH_MAX; }

 private:
  // Being a member, it is constructed before the descent begins and destroyed after the destructor
  // body has climbed back up.
  test_support::WorkingDirectory guard_;
  std::size_t depth_ = 0;
};

TEST(SaveRules, SavingThroughALinkWhereTheFullPathIsTooLong) {
  TemporaryDirectory base;
  // Declared after base, so the deep tree is taken down before the temporary directory is removed.
  const DeepWorkingDirectory deep(base.path());
  ASSERT_TRUE(deep.deepEnough());
  writeBytes("target.lev", OldBytes);
  fs::create_symlink("target.lev", "link.lev");

  // The link has to be followed by relative names: joining its target to the absolute working
  // directory would give a path the system refuses.
  writeLevelFile("link.lev", exampleLevel(), base.at("backup"));
  EXPECT_TRUE(fs::is_symlink("link.lev"));
  EXPECT_EQ(readBytes("target.lev"), ExampleLevelBytes);
  Level read;
  // The search without regard to case must work from here too, finding link.lev and through it the
  // new target.lev.
  readLevelFile("LINK.LEV", read);
  EXPECT_EQ(read.header.width, 400);
}

}  // namespace
}  // namespace tibo
