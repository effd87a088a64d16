// The recovery copy of unsaved changes: kept at most once a second, left by every way out,
// removed by Save, brought back by --recover.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <thread>

#include "level/level_bytes.h"
#include "tests/editor/editor_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"

namespace tibo::editor::test {
namespace {

namespace fs = std::filesystem;
using test_support::writeBytes;

std::vector<fs::path> copiesIn(const fs::path& folder) {
  std::vector<fs::path> copies;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) copies.push_back(entry.path());
  return copies;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The one copy in the session's recovery folder, as a level; fails the test when there is not
// exactly one.
Level onlyCopy(const EditorSession& session) {
  const std::vector<fs::path> copies = copiesIn(session.recoveryFolder());
  Level level;
  EXPECT_EQ(copies.size(), 1u);
  if (copies.size() == 1) readLevel(bytesOf(copies[0]), level);
  return level;
}

TEST(RecoveryCopy, FollowsTheChangesAtMostOnceASecond) {
  EditorSession session;
  session.idle(3).then([](EditorSession& s) {
    EXPECT_TRUE(copiesIn(s.recoveryFolder()).empty()) << "no change, no copy";
  });
  session.key("6").then([](EditorSession& s) { EXPECT_EQ(onlyCopy(s).header.width, 220); });
  // A second change within the second is not written yet; a second after the first it is.
  session.idle(10).key("2").idle(10).then(
      [](EditorSession& s) { EXPECT_EQ(onlyCopy(s).header.height, 75); });
  session.idle(50).then([](EditorSession& s) {
    EXPECT_EQ(onlyCopy(s).header.height, 90);
    EXPECT_TRUE(onlyCopy(s) == s.state.level);
  });
  // The screen shows nothing of it.
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  EditorSession unchanged;
  unchanged.key("6").key("2").idle(80);
  ASSERT_EQ(unchanged.run(), EditorSession::ScriptDone);
  EXPECT_TRUE(session.backend().shownPixels() == unchanged.backend().shownPixels());
}

// A copy that cannot be written (here a plain file stands where the folder goes) is tried again
// at the pace of the writes, not in every frame, and is written once it can be.
TEST(RecoveryCopy, AFailedWriteIsTriedAgainAtTheSecondsPace) {
  EditorSession session;
  std::ofstream(session.recoveryFolder()) << "in the way";
  session.key("6").then([](EditorSession& s) {
    EXPECT_TRUE(fs::is_regular_file(s.recoveryFolder()));
    fs::remove(s.recoveryFolder());
  });
  session.idle(10).then([](EditorSession& s) {
    EXPECT_TRUE(copiesIn(s.recoveryFolder()).empty()) << "tried again within the second";
  });
  session.idle(60).then([](EditorSession& s) { EXPECT_EQ(onlyCopy(s).header.width, 220); });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

TEST(RecoveryCopy, TheRunsEndWritesWhatTheSecondsPaceHeldBack) {
  // A closed window ends the run as the used-up script does, by pc::ProgramEnd; Quit returns; a
  // failure that nothing catches (memory run out in the middle of a frame) ends it too.
  enum class End { WindowClosed, Quit, OutOfMemory };
  for (End end : {End::WindowClosed, End::Quit, End::OutOfMemory}) {
    SCOPED_TRACE(static_cast<int>(end));
    EditorSession session;
    session.key("6").key("2");
    if (end == End::Quit) {
      session.clickButton("Quit");
      EXPECT_EQ(session.run(), 0);
    } else if (end == End::OutOfMemory) {
      session.then([](EditorSession&) { throw std::bad_alloc(); });
      EXPECT_THROW(session.run(), std::bad_alloc);
    } else {
      EXPECT_EQ(session.run(), EditorSession::ScriptDone);
    }
    EXPECT_TRUE(onlyCopy(session) == session.state.level);
    EXPECT_EQ(onlyCopy(session).header.height, 90);
  }
}

TEST(RecoveryCopy, ASuccessfulSaveRemovesItAndAFailedOneKeepsIt) {
  EditorSession session;
  fs::create_directory(session.pathOf("dir.lev"));
  session.key("6").idle(2).pressButton("Save");
  session.answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "dir.lev")
      .dismiss("Cannot save: the name is a folder (75)")
      .release();
  session.then([](EditorSession& s) { EXPECT_EQ(onlyCopy(s).header.width, 220); });
  session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "a.lev").release();
  session.then([](EditorSession& s) {
    EXPECT_TRUE(copiesIn(s.recoveryFolder()).empty());
    EXPECT_EQ(s.readFile("a.lev"), "220,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  });
  // Undo after the Save is a change not saved: a copy again.
  session.key(pc::KeyCtrlZ).then([](EditorSession& s) {
    EXPECT_EQ(onlyCopy(s).header.nextLevel, "");
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

TEST(RecoveryCopy, LoadKeepsTheCopyOfTheWorkItReplaced) {
  EditorSession session;
  session.writeFile("b.lev", "400,150,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  session.key("6").pressButton("Load").answer("Enter filename:", "b.lev").release().idle(80);
  session.then([](EditorSession& s) { EXPECT_EQ(onlyCopy(s).header.width, 220); });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

// New and Load replace the level at one click: the copy of the unsaved work they replace stays as
// that work last was, and what is done after them goes into a copy of its own.
TEST(RecoveryCopy, NewAndLoadLeaveTheCopyOfTheWorkTheyReplaced) {
  struct Replacement {
    const char* what;
    std::function<void(EditorSession&)> replace;
  };
  const Replacement replacements[] = {
      {"New", [](EditorSession& s) { s.clickButton("New"); }},
      {"Load",
       [](EditorSession& s) {
         s.pressButton("Load").answer("Enter filename:", "b.lev").release();
       }},
  };
  for (const Replacement& replacement : replacements) {
    SCOPED_TRACE(replacement.what);
    EditorSession session;
    session.writeFile("b.lev", "400,150,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
    // The second widening comes within the second, so it is not yet in the copy at the click.
    session.key("6").key("6");
    replacement.replace(session);
    session.idle(2).then([](EditorSession& s) {
      ASSERT_EQ(copiesIn(s.recoveryFolder()).size(), 1u);
      EXPECT_EQ(onlyCopy(s).header.width, 240);
    });
    session.key("2").clickButton("Quit");
    ASSERT_EQ(session.run(), 0);
    std::vector<Level> copies;
    for (const fs::path& path : copiesIn(session.recoveryFolder())) {
      readLevel(bytesOf(path), copies.emplace_back());
    }
    ASSERT_EQ(copies.size(), 2u);
    if (copies[0].header.width != 240) std::swap(copies[0], copies[1]);
    EXPECT_EQ(copies[0].header.width, 240);
    EXPECT_EQ(copies[0].header.height, 75);
    EXPECT_TRUE(copies[1] == session.state.level);
  }
}

// --- the built editor as a process

// A tiboedit process with its state folder (and home) in a directory of the test's.
class EditorProcess {
 public:
  EditorProcess(const fs::path& directory, const fs::path& stateHome,
                const std::vector<std::string>& arguments)
      : errors_(directory / "stderr.txt") {
    std::vector<std::string> words{TIBOEDIT_PROGRAM, "--headless"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ != 0) return;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::setenv("HOME", (stateHome / "home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    if (::chdir(directory.c_str()) != 0 || !std::freopen(errors_.c_str(), "w", stderr) ||
        !std::freopen("/dev/null", "w", stdout)) {
      ::_exit(126);
    }
    ::alarm(60);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  // Waits for the end; the exit status, or minus the signal that ended it.
  int wait() {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_) return -1000;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  int endWith(int signal) {
    ::kill(pid_, signal);
    return wait();
  }
  std::string errors() const { return bytesOf(errors_); }

  ~EditorProcess() {
    if (pid_ > 0) endWith(SIGKILL);
  }

 private:
  fs::path errors_;
  pid_t pid_ = -1;
};

bool waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A platform from (100, 60) to (200, 100), then (at frame 200) the level widened; `after` follows.
std::string editingDemo(const std::string& after) {
  return "1 key \"p\"\n"
         "2 mouse 101 60 right\n"
         "3 mouse 101 60\n"
         "4 mouse 201 100 left\n"
         "5 mouse 201 100\n"
         "200 key \"6\"\n" +
         after;
}

// Saves the level as out.lev (final level) and ends.
constexpr const char* SavingDemo =
    "2 mouse 164 5 left\n"
    "3 mouse 164 100\n"
    "3 keys \"x\" enter\n"
    "4 keys \"out.lev\" enter\n"
    "30 end\n";

constexpr const char* EditedLevel = "220,75,0,0,0,0,7,0,\"x\",1,0,1,0,0\r\n100,60,200,100\r\n";

TEST(RecoveryCopy, QuitSigtermAndSigkillLeaveACopyThatRecoverBringsBack) {
  const struct {
    const char* how;
    int signal;  // 0: Quit at frame 300
    int status;
  } ways[] = {{"Quit", 0, 0}, {"SIGTERM", SIGTERM, -SIGTERM}, {"SIGKILL", SIGKILL, -SIGKILL}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    test_support::TemporaryDirectory dir;
    const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
    writeBytes(dir.path() / "edit.demo",
               editingDemo(way.signal == 0 ? "300 mouse 621 5 left\n" : ""));
    writeBytes(dir.path() / "save.demo", SavingDemo);

    EditorProcess editing(dir.path(), dir.path() / "state", {"--playdemo", "edit.demo"});
    if (way.signal != 0) {
      // Killed in the middle of editing, once the copy holds the second change.
      ASSERT_TRUE(waitUntil([&] {
        const auto copies = copiesIn(recovery);
        return copies.size() == 1 && bytesOf(copies[0]).starts_with("220,");
      }));
      EXPECT_EQ(editing.endWith(way.signal), way.status);
    } else {
      EXPECT_EQ(editing.wait(), 0);
    }
    const std::vector<fs::path> copies = copiesIn(recovery);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(bytesOf(copies[0]), "220,75,0,0,0,0,7,0,\"\",1,0,1,0,0\r\n100,60,200,100\r\n");
    EXPECT_NE(editing.errors().find("unsaved changes are kept in " + copies[0].string()),
              std::string::npos)
        << editing.errors();

    EditorProcess recovering(dir.path(), dir.path() / "state",
                             {"--recover", "--playdemo", "save.demo"});
    EXPECT_EQ(recovering.wait(), 0) << recovering.errors();
    EXPECT_EQ(bytesOf(dir.path() / "out.lev"), EditedLevel);
    EXPECT_TRUE(copiesIn(recovery).empty()) << "the Save of the recovered level keeps its copy";
  }
}

TEST(RecoveryCopy, RecoverTakesTheNewestCopy) {
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  fs::create_directories(recovery);
  writeBytes(recovery / "level-1-1.lev", "640,200,0,0,0,0,7,0,\"\",1,0,0,0,0\r\n");
  writeBytes(recovery / "level-2-2.lev", "220,75,0,0,0,0,7,0,\"\",1,0,1,0,0\r\n100,60,200,100\r\n");
  writeBytes(recovery / "other.lev", "999,75,0,0,0,0,7,0,\"\",1,0,0,0,0\r\n");
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(recovery / "level-1-1.lev", now);
  fs::last_write_time(recovery / "level-2-2.lev", now + std::chrono::seconds(5));
  fs::last_write_time(recovery / "other.lev", now + std::chrono::seconds(10));
  writeBytes(dir.path() / "save.demo", SavingDemo);
  EditorProcess recovering(dir.path(), dir.path() / "state",
                           {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(recovering.wait(), 0) << recovering.errors();
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), EditedLevel);
  EXPECT_EQ(copiesIn(recovery).size(), 2u);
  // With no copy at all it says so and starts on an empty level.
  test_support::TemporaryDirectory empty;
  writeBytes(empty.path() / "save.demo", SavingDemo);
  EditorProcess nothing(empty.path(), empty.path() / "state",
                        {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(nothing.wait(), 0);
  EXPECT_NE(nothing.errors().find("no recovery copy in"), std::string::npos) << nothing.errors();
  EXPECT_EQ(bytesOf(empty.path() / "out.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
}

}  // namespace
}  // namespace tibo::editor::test
