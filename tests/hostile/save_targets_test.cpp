// Saving where the name is not a plain file, and under names at the system's limits on length.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <set>

#include "editor/questions.h"
#include "files/failure.h"
#include "level/level_bytes.h"
#include "level/level_file.h"
#include "tests/editor/editor_session.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/level_dump.h"
#include "tests/support/level_fixtures.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;
using editor::test::EditorSession;

const std::string KnownName = "known.lev";

// Reads `errno`, so it must be called straight after the failed call, before another system call
// can overwrite the reason.
std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Something in the place of the file to save; `make` puts it into `dir` and answers the name to
// save to, or "" and why this machine cannot have it.
struct SpecialTarget {
  std::string label;
  std::string (*make)(const fs::path& dir, std::string& whyNot);
  std::string refusal = "Cannot save: the name is not a plain file (75)";
};

void PrintTo(const SpecialTarget& target, std::ostream* out) {
  *out << target.label;
}

// Answers `name` itself on success, so that a caller can pass it straight on as the name to save
// to; an empty answer means that `whyNot` is set.
std::string namedPipe(const fs::path& dir, const std::string& name, std::string& whyNot) {
  if (::mkfifo((dir / name).c_str(), 0600) == 0) return name;
  whyNot = systemError("mkfifo");
  return "";
}

const std::vector<SpecialTarget> SpecialTargets{
    {"NamedPipe",
     [](const fs::path& d, std::string& whyNot) { return namedPipe(d, "pipe.lev", whyNot); }},
    // The same device as /dev/null.
    {"DeviceNode",
     [](const fs::path& d, std::string& whyNot) -> std::string {
       // Making a device node takes a privilege on Linux, so for an ordinary user this usually
       // fails and the case is skipped. A write into this device would succeed and lose the level,
       // so a failing write cannot be what brings the refusal about.
       if (::mknod((d / "null.lev").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
         return "null.lev";
       whyNot = systemError("mknod");
       return "";
     }},
    {"Socket",
     [](const fs::path& d, std::string& whyNot) -> std::string {
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = (d / "socket.lev").string();
       // `>=` keeps a byte for the terminating zero that `strcpy` adds: with the 108 bytes of
       // Linux, a path of 107 characters fits and one of 108 does not.
       if (path.size() >= sizeof address.sun_path) {
         whyNot = "the directory's path is too long for a socket";
         return "";
       }
       std::strcpy(address.sun_path, path.c_str());
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       const bool bound =
           fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
       // Comes before the `close`, which could change `errno`.
       if (!bound) whyNot = systemError("binding a socket");
       if (fd >= 0) ::close(fd);  // the socket's name stays
       return bound ? "socket.lev" : "";
     }},
    {"LinkToAPipe",
     [](const fs::path& d, std::string& whyNot) -> std::string {
       if (namedPipe(d, "pipe", whyNot).empty()) return "";
       // The link's text is relative, so it resolves in the link's own directory, wherever `d`
       // lies.
       fs::create_symlink("pipe", d / "link.lev");
       return "link.lev";
     }},
    {"Directory",
     [](const fs::path& d, std::string&) {
       fs::create_directory(d / "folder.lev");
       return std::string("folder.lev");
     },
     "Cannot save: the name is a folder (75)"},
};

// What a name stands for: the entry itself and what it leads to.
struct Node {
  // Filled by `lstat`, which stops at a symbolic link, while `target` is filled by `stat`, which
  // follows it. The two differ for LinkToAPipe and agree for the other kinds.
  struct stat entry {};
  struct stat target {};
};

Node nodeAt(const std::string& path) {
  Node node;
  if (::lstat(path.c_str(), &node.entry) != 0) ADD_FAILURE() << path << " is gone";
  if (::stat(path.c_str(), &node.target) != 0) ADD_FAILURE() << path << " leads nowhere";
  return node;
}

// The inode number shows a replacement by rename even when type and permissions match; the mode
// shows a change of type. Comparing entry and target separately catches both a link replaced by a
// file and a pipe replaced behind an intact link.
void expectSameNode(const Node& now, const Node& before) {
  for (auto [was, is] :
       {std::pair(before.entry, now.entry), std::pair(before.target, now.target)}) {
    EXPECT_EQ(is.st_mode, was.st_mode);
    EXPECT_EQ(is.st_ino, was.st_ino);
    EXPECT_EQ(is.st_rdev, was.st_rdev);
  }
}

class SaveOverSomethingElse : public ::testing::TestWithParam<SpecialTarget> {};

TEST_P(SaveOverSomethingElse, IsRefusedAndLeavesItAsItWas) {
  EditorSession session;
  session.writeFile(KnownName, KnownLevel);
  std::string whyNot;
  const std::string name = GetParam().make(session.pathOf(""), whyNot);
  if (name.empty()) GTEST_SKIP() << "this machine cannot have it: " << whyNot;
  const Node before = nodeAt(session.pathOf(name));
  const std::set<std::string> entriesBefore = session.filesIn("");

  Level known;
  readLevel(KnownLevel, known);
  session.idle().pressButton("Save").answer("Enter filename:", name);
  session.dismiss(GetParam().refusal);
  session.then([&](EditorSession& s) {
    EXPECT_EQ(dumpLevel(s.state.level), dumpLevel(known)) << "the level changed";
  });
  session.release().idle();
  EXPECT_EQ(session.run(KnownName), EditorSession::ScriptDone);

  expectSameNode(nodeAt(session.pathOf(name)), before);
  EXPECT_EQ(session.filesIn(""), entriesBefore) << "a file was left beside it";
}

INSTANTIATE_TEST_SUITE_P(Table, SaveOverSomethingElse, ::testing::ValuesIn(SpecialTargets),
                         [](const auto& row) { return row.param.label; });

TEST(SaveUnderALongName, NamesUpToTheLongestAFileMayHaveAreSaved) {
  // With a `NAME_MAX` of 255 the names are 246 and 251 times 'n' plus ".lev". A temporary file
  // named by adding to the full name would not fit at 255, nor at 250 with more than five
  // characters added.
  for (const std::size_t length : {std::size_t{250}, std::size_t{NAME_MAX}}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".lev";
    EditorSession session;
    session.writeFile(KnownName, KnownLevel);
    Level saved;
    session.idle().pressButton("Save").answer("Enter filename:", name).release();
    session.then([&saved](EditorSession& s) { saved = s.state.level; }).idle();
    EXPECT_EQ(session.run(KnownName), EditorSession::ScriptDone);

    EXPECT_EQ(session.readFile(name), formatLevel(saved));
    EXPECT_EQ(session.filesIn(""), (std::set<std::string>{KnownName, name}));
  }
}

// A directory whose path takes all but `room` characters of the longest path the system takes.
fs::path deepDirectory(const fs::path& base, std::size_t room) {
  const std::size_t length = PATH_MAX - 1 - room;
  fs::path dir = base;
  while (dir.string().size() < length) {
    const std::size_t left = length - dir.string().size() - 1;  // less the slash
    // Parts of at most 200 characters stay below the limit on a single name; the last one takes
    // what is left.
    dir /= std::string(std::min<std::size_t>(left, 200), 'd');
    fs::create_directory(dir);
  }
  return dir;
}

TEST(SaveUnderALongName, AFileAtTheLongestPathIsSavedAndReplaced) {
  tibo::test_support::TemporaryDirectory base;
  const std::string name = "x.lev";
  const fs::path dir = deepDirectory(base.path(), 1 + name.size());
  const std::string path = (dir / name).string();
  ASSERT_EQ(path.size(), std::size_t{PATH_MAX - 1});

  Level level;
  readLevel(KnownLevel, level);
  ASSERT_EQ(
      tibo::test_support::failureNumber([&] { writeLevelFile(path, level, base.at("backup")); }),
      0);
  level.header.width = 999;
  ASSERT_EQ(
      tibo::test_support::failureNumber([&] { writeLevelFile(path, level, base.at("backup")); }),
      0);

  Level read;
  readLevelFile(path, read);
  EXPECT_EQ(dumpLevel(read), dumpLevel(level));
  EXPECT_EQ(tibo::test_support::entriesOf(dir), std::vector<std::string>{name});
}

}  // namespace
}  // namespace tibo::hostile
