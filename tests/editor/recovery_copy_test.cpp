// The recovery copy of unsaved changes: kept at most once a second, left by every way out,
// removed by Save, brought back by --recover.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <set>
#include <sstream>
#include <thread>

#include "level/level_bytes.h"
#include "pc/keyboard.h"
#include "tests/editor/editor_session.h"
#include "tests/support/address_sanitizer.h"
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

// The copies alone, without the temporary file of a write under way in another process.
std::vector<fs::path> copiesWrittenIn(const fs::path& folder) {
  std::vector<fs::path> copies = copiesIn(folder);
  std::erase_if(
      copies, [](const fs::path& path) { return !path.filename().string().starts_with("level-"); });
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

// The one copy in the session's recovery folder but `other`, as a level.
Level onlyCopyOtherThan(const EditorSession& session, const std::string& other) {
  std::vector<fs::path> copies = copiesIn(session.recoveryFolder());
  std::erase_if(copies, [&](const fs::path& path) { return path.filename() == other; });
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

// Back past a Load and saved: the copy Load set aside holds the work just saved, so it goes with
// the run's own copy, and no later start offers it as unsaved. A set-aside copy of other work
// stays.
TEST(RecoveryCopy, ASaveRemovesTheSetAsideCopiesOfTheLevelItSaved) {
  EditorSession session;
  session.writeFile("a.lev", "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  session.writeFile("b.lev", "400,150,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  session.idle().key("6").pressButton("Load").answer("Enter filename:", "b.lev").release();
  session.key("2").pressButton("Load").answer("Enter filename:", "a.lev").release();
  session.key(pc::KeyCtrlZ, 3).idle(70).then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 220);
    EXPECT_EQ(copiesIn(s.recoveryFolder()).size(), 3u);
  });
  session.key(pc::KeyCtrlS).idle().then([](EditorSession& s) {
    EXPECT_EQ(s.state.message, "Saved ./a.lev");
    EXPECT_EQ(onlyCopy(s).header.height, 165) << "the heightened b.lev, never saved, went";
  });
  session.clickButton("Quit");
  ASSERT_EQ(session.run("a.lev"), 0);
}

// --- the offer at start-up

// A copy of an earlier run planted in `folder`, written `age` ago.
void plantCopy(const fs::path& folder, const std::string& name, std::string_view bytes,
               std::chrono::seconds age) {
  fs::create_directories(folder);
  writeBytes(folder / name, bytes);
  fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
}

std::string clockTimeOf(const fs::path& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  std::tm local{};
  ::localtime_r(&status.st_mtime, &local);
  char text[8];
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::path& path : copiesIn(folder)) names.insert(path.filename().string());
  return names;
}

constexpr std::string_view WideLevel = "220,75,0,0,0,0,7,0,\"\",1,0,1,0,0\r\n100,60,200,100\r\n";

// Y takes the newest copy that reads (the newest here is damaged) into a copy of this run's own;
// N starts as always and leaves every copy where it is.
TEST(RecoveryOffer, AStartThatFindsCopiesAsksAndYTakesTheNewestThatReads) {
  for (const char* key : {"y", "N"}) {
    SCOPED_TRACE(key);
    EditorSession session;
    const fs::path folder = session.recoveryFolder();
    plantCopy(folder, "level-1-1.lev", WideLevel, std::chrono::hours(2));
    plantCopy(folder, "level-2-2.lev", "not a level", std::chrono::hours(1));
    // Two rows of the prompt screen's 40 columns, broken between words.
    std::string asked = "Unsaved level from " + clockTimeOf(folder / "level-2-2.lev") + " found";
    asked.resize(40, ' ');
    asked += "(2 copies). Recover it? (Y/N)";
    const std::string takenAt = clockTimeOf(folder / "level-1-1.lev");
    session.answerKey(asked, key).idle(2);
    session.then([&](EditorSession& s) {
      const std::set<std::string> names = namesIn(folder);
      if (std::string(key) == "y") {
        EXPECT_EQ(s.state.level.header.width, 220);
        EXPECT_EQ(s.state.level.header.platformCount, 1);
        EXPECT_EQ(s.state.message, "Recovered the level from " + takenAt + " (level-1-1.lev)");
        EXPECT_EQ(names.size(), 2u);
        EXPECT_TRUE(names.contains("level-2-2.lev"));
        EXPECT_FALSE(names.contains("level-1-1.lev")) << "the copy taken stayed beside its own";
        EXPECT_TRUE(onlyCopyOtherThan(s, "level-2-2.lev") == s.state.level);
      } else {
        EXPECT_EQ(s.state.level.header.width, 200);
        EXPECT_EQ(s.state.message, "");
        EXPECT_EQ(names, (std::set<std::string>{"level-1-1.lev", "level-2-2.lev"}));
      }
    });
    ASSERT_EQ(session.run(), EditorSession::ScriptDone);
  }
}

// A copy holds no file name: a level recovered at a start that named a file on the command line
// does not belong to that file, so Ctrl+S asks Save's questions and the named file stays.
TEST(RecoveryOffer, ARecoveredLevelHasNoFileEvenWhenTheCommandLineNamedOne) {
  EditorSession session;
  constexpr std::string_view Named = "300,75,0,0,0,0,7,0,\"next.lev\",1,0,0,0,0\r\n";
  session.writeFile("named.lev", Named);
  plantCopy(session.recoveryFolder(), "level-1-1.lev", WideLevel, std::chrono::hours(1));
  session.answerKey("(1 copy). Recover it? (Y/N)", "y").idle().then([](EditorSession& s) {
    EXPECT_EQ(s.state.level.header.width, 220);
    EXPECT_EQ(s.state.levelFile, "");
  });
  session.key(pc::KeyCtrlS);
  session.answer("Enter next level filename(X for final level):", "x");
  session.answer("Enter filename:", "mine.lev").idle().clickButton("Quit");
  ASSERT_EQ(session.run("named.lev"), 0);
  EXPECT_EQ(session.readFile("named.lev"), Named);
  EXPECT_EQ(session.readFile("mine.lev"),
            "220,75,0,0,0,0,7,0,\"x\",1,0,1,0,0\r\n100,60,200,100\r\n");
}

TEST(RecoveryOffer, CopiesOlderThanThirtyDaysAndAllButTheNewestTwentyGoAtStart) {
  EditorSession session;
  const fs::path folder = session.recoveryFolder();
  plantCopy(folder, "level-0-0.lev", WideLevel, std::chrono::hours(24 * 31));
  std::set<std::string> newest;
  for (int i = 1; i <= 24; ++i) {
    const std::string name = "level-" + std::to_string(i) + "-1.lev";
    plantCopy(folder, name, WideLevel, std::chrono::minutes(i));
    if (i <= 20) newest.insert(name);
  }
  plantCopy(folder, "notes.txt", "mine", std::chrono::hours(24 * 40));
  session.answerKey("(20 copies). Recover it? (Y/N)", "n").then([&](EditorSession&) {
    std::set<std::string> expected = newest;
    expected.insert("notes.txt");
    EXPECT_EQ(namesIn(folder), expected);
  });
  ASSERT_EQ(session.run(), EditorSession::ScriptDone);
}

// --- the built editor as a process

// A tiboedit process with its state folder (and home) in a directory of the test's.
class EditorProcess {
 public:
  // `runner`, when given, runs the editor (strace and its options).
  EditorProcess(const fs::path& directory, const fs::path& stateHome,
                const std::vector<std::string>& arguments,
                const std::vector<std::string>& runner = {})
      : errors_(directory / "stderr.txt") {
    std::vector<std::string> words = runner;
    words.insert(words.end(), {TIBOEDIT_PROGRAM, "--headless"});
    words.insert(words.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ != 0) {
      ::setpgid(pid_, pid_);
      return;
    }
    // A group of its own, so that the end takes the editor with its runner: strace killed alone
    // lets its tracee run on.
    ::setpgid(0, 0);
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
    ::kill(-pid_, signal);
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
    // Its path is the run's last word when the run ends in order; a killed run says nothing (the
    // next start offers the copy).
    const bool said = editing.errors().find("unsaved changes are kept in " + copies[0].string()) !=
                      std::string::npos;
    EXPECT_EQ(said, way.signal == 0) << editing.errors();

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

// The newest copy is damaged: --recover takes the newest that reads and says which it took.
TEST(RecoveryCopy, RecoverPassesOverADamagedNewestCopy) {
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  fs::create_directories(recovery);
  writeBytes(recovery / "level-1-1.lev", WideLevel);
  writeBytes(recovery / "level-2-2.lev", "220,75,0,0,0,0,7,0,\"\",1,0,one,0,0\r\n");
  fs::last_write_time(recovery / "level-2-2.lev",
                      fs::last_write_time(recovery / "level-1-1.lev") + std::chrono::seconds(5));
  writeBytes(dir.path() / "save.demo", SavingDemo);
  EditorProcess recovering(dir.path(), dir.path() / "state",
                           {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(recovering.wait(), 0) << recovering.errors();
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), EditedLevel);
  const std::string said = recovering.errors();
  EXPECT_NE(said.find("recovery copy " + (recovery / "level-2-2.lev").string() + " not read"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("tiboedit: recovered " + (recovery / "level-1-1.lev").string()),
            std::string::npos)
      << said;
}

// Editor A is still running: B's --recover leaves A's copy alone and starts empty; once A has
// ended, the copy is there to take.
TEST(RecoveryCopy, ALiveEditorsCopyIsNotTakenOver) {
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  writeBytes(dir.path() / "edit.demo", editingDemo(""));
  writeBytes(dir.path() / "save.demo", SavingDemo);
  EditorProcess editing(dir.path(), dir.path() / "state", {"--playdemo", "edit.demo"});
  ASSERT_TRUE(waitUntil([&] {
    const auto copies = copiesWrittenIn(recovery);
    return copies.size() == 1 && bytesOf(copies[0]).starts_with("220,");
  }));
  const fs::path live = copiesWrittenIn(recovery)[0];

  EditorProcess second(dir.path(), dir.path() / "state", {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(second.wait(), 0) << second.errors();
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  EXPECT_EQ(copiesIn(recovery), std::vector<fs::path>{live});

  EXPECT_EQ(editing.endWith(SIGKILL), -SIGKILL);
  EditorProcess third(dir.path(), dir.path() / "state", {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(third.wait(), 0) << third.errors();
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), EditedLevel);
  EXPECT_TRUE(copiesIn(recovery).empty());
}

// The copy New set aside stays editor A's while A runs: B's --recover, started meanwhile, finds
// no copy to take (A's live copy of the level after New neither); once A has ended, both are free.
TEST(RecoveryCopy, ACopySetAsideByNewStaysLockedWhileItsEditorRuns) {
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  // New at frame 300, then the new level heightened.
  writeBytes(dir.path() / "edit.demo", editingDemo("300 mouse 30 5 left\n"
                                                   "301 mouse 30 100\n"
                                                   "320 key \"2\"\n"));
  writeBytes(dir.path() / "save.demo", SavingDemo);
  EditorProcess editing(dir.path(), dir.path() / "state", {"--playdemo", "edit.demo"});
  ASSERT_TRUE(waitUntil([&] {
    const auto copies = copiesWrittenIn(recovery);
    return copies.size() == 2 && std::ranges::any_of(copies, [](const fs::path& copy) {
             return bytesOf(copy).starts_with("200,90,");
           });
  }));
  // A goes on running, and may write its live copy again (under a temporary name first): the copy
  // set aside is the one to keep an eye on.
  const std::vector<fs::path> copies = copiesIn(recovery);
  const auto setAside = std::ranges::find_if(
      copies, [](const fs::path& copy) { return !bytesOf(copy).starts_with("200,90,"); });
  ASSERT_NE(setAside, copies.end());
  const std::string setAsideBytes = bytesOf(*setAside);

  EditorProcess second(dir.path(), dir.path() / "state", {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(second.wait(), 0) << second.errors();
  EXPECT_NE(second.errors().find("no recovery copy in"), std::string::npos) << second.errors();
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  EXPECT_EQ(bytesOf(*setAside), setAsideBytes);

  EXPECT_EQ(editing.endWith(SIGKILL), -SIGKILL);
  EditorProcess third(dir.path(), dir.path() / "state", {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(third.wait(), 0) << third.errors();
  // (A killed while writing may have left a temporary file, which is no copy.)
  EXPECT_EQ(std::ranges::count_if(
                copiesIn(recovery),
                [](const fs::path& copy) { return !copy.filename().string().starts_with("."); }),
            1)
      << third.errors();
}

// A recovery folder another user could use is refused with the reason, and the editor goes on
// without copies; a link planted in a good folder is neither taken nor written through.
TEST(RecoveryCopy, AnUnsafeFolderIsRefusedAndAPlantedLinkIsNotFollowed) {
  const struct {
    const char* what;
    std::function<void(const fs::path& recovery, const fs::path& elsewhere)> make;
    const char* said;
  } folders[] = {
      {"writable by others",
       [](const fs::path& recovery, const fs::path&) {
         fs::create_directories(recovery);
         ::chmod(recovery.c_str(), 0777);
       },
       "may be written by other users"},
      {"a link",
       [](const fs::path& recovery, const fs::path& elsewhere) {
         fs::create_directories(recovery.parent_path());
         fs::create_directories(elsewhere);
         fs::create_symlink(elsewhere, recovery);
       },
       "is a symbolic link"},
  };
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.what);
    test_support::TemporaryDirectory dir;
    const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
    folder.make(recovery, dir.path() / "elsewhere");
    writeBytes(dir.path() / "edit.demo", editingDemo("300 mouse 621 5 left\n"));
    EditorProcess editing(dir.path(), dir.path() / "state", {"--playdemo", "edit.demo"});
    EXPECT_EQ(editing.wait(), 0);
    EXPECT_NE(editing.errors().find("tiboedit: no recovery copies: " + recovery.string() + " " +
                                    folder.said),
              std::string::npos)
        << editing.errors();
    EXPECT_TRUE(copiesIn(recovery).empty());
  }

  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  fs::create_directories(recovery);
  writeBytes(dir.path() / "victim.lev", EditedLevel);
  fs::create_symlink(dir.path() / "victim.lev", recovery / "level-9-9.lev");
  writeBytes(dir.path() / "save.demo", SavingDemo);
  EditorProcess recovering(dir.path(), dir.path() / "state",
                           {"--recover", "--playdemo", "save.demo"});
  EXPECT_EQ(recovering.wait(), 0);
  EXPECT_NE(recovering.errors().find("no recovery copy in"), std::string::npos)
      << recovering.errors();
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n");
  EXPECT_EQ(bytesOf(dir.path() / "victim.lev"), EditedLevel);
  EXPECT_TRUE(fs::is_symlink(recovery / "level-9-9.lev"));
}

// The old contents kept by an in-place save that did not finish are named at the next start.
TEST(RecoveryCopy, AStartNamesTheOldContentsAnUnfinishedSaveKept) {
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  fs::create_directories(recovery);
  const fs::path kept = recovery / "before-save-20270102-114630-AbCdEf-mine.lev";
  writeBytes(kept, EditedLevel);
  writeBytes(dir.path() / "quit.demo", "2 mouse 621 5 left\n");
  for (const std::vector<std::string>& start :
       {std::vector<std::string>{"--playdemo", "quit.demo"},
        std::vector<std::string>{"--recover", "--playdemo", "quit.demo"}}) {
    EditorProcess editing(dir.path(), dir.path() / "state", start);
    EXPECT_EQ(editing.wait(), 0);
    EXPECT_NE(editing.errors().find("tiboedit: a save that did not finish kept the old contents "
                                    "of its file in " +
                                    kept.string()),
              std::string::npos)
        << editing.errors();
    EXPECT_EQ(bytesOf(kept), EditedLevel);
  }
}

// The end of a run names the copies it leaves, and only those: none after a Save; the copy New set
// aside, which stays.
TEST(RecoveryCopy, TheRunsLastWordNamesOnlyTheCopiesThatRemain) {
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  writeBytes(dir.path() / "saved.demo", editingDemo("300 mouse 164 5 left\n"
                                                    "301 mouse 164 100\n"
                                                    "301 keys \"x\" enter\n"
                                                    "302 keys \"out.lev\" enter\n"
                                                    "330 mouse 621 5 left\n"));
  EditorProcess saving(dir.path(), dir.path() / "state", {"--playdemo", "saved.demo"});
  EXPECT_EQ(saving.wait(), 0);
  EXPECT_EQ(bytesOf(dir.path() / "out.lev"), EditedLevel);
  EXPECT_TRUE(copiesIn(recovery).empty());
  EXPECT_EQ(saving.errors().find("unsaved changes are kept"), std::string::npos) << saving.errors();

  // New at frame 300, then Quit.
  writeBytes(dir.path() / "new.demo", editingDemo("300 mouse 30 5 left\n"
                                                  "301 mouse 30 100\n"
                                                  "330 mouse 621 5 left\n"));
  EditorProcess replacing(dir.path(), dir.path() / "state", {"--playdemo", "new.demo"});
  EXPECT_EQ(replacing.wait(), 0);
  const std::vector<fs::path> copies = copiesIn(recovery);
  ASSERT_EQ(copies.size(), 1u) << replacing.errors();
  EXPECT_NE(replacing.errors().find("unsaved changes are kept in " + copies[0].string()),
            std::string::npos)
      << replacing.errors();
}

}  // namespace
}  // namespace tibo::editor::test

namespace tibo::editor::test {
namespace {

// Each lock the editor takes is held up for a while: the copy's name must not show before the file
// is whole and locked, or another editor finds it free, reads it empty and leaves the live editor
// with no lock on its copy (so that a later --recover takes it over).
TEST(RecoveryCopy, ACopysNameShowsOnlyOnceItIsWholeAndLocked) {
  constexpr const char* Strace = "/usr/bin/strace";
  if (::access(Strace, X_OK) != 0) GTEST_SKIP() << "no strace to hold the lock up";
  const test_support::NoLeakCheckInChildren noLeakCheck;
  test_support::TemporaryDirectory dir;
  const fs::path recovery = dir.path() / "state" / "tibo2" / "recovery";
  writeBytes(dir.path() / "edit.demo", editingDemo(""));
  EditorProcess editing(dir.path(), dir.path() / "state", {"--playdemo", "edit.demo"},
                        {Strace, "-f", "-o", "/dev/null", "-e", "trace=flock", "-e",
                         "inject=flock:delay_enter=1000000"});
  fs::path copy;
  ASSERT_TRUE(waitUntil([&] {
    for (const fs::path& file : copiesIn(recovery)) {
      if (file.filename().string().starts_with("level-")) copy = file;
    }
    return !copy.empty();
  })) << editing.errors();
  const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  EXPECT_FALSE(free) << "nobody held the lock of " << copy;
  EXPECT_TRUE(bytesOf(copy).starts_with("200,75,"))
      << "the copy showed as '" << bytesOf(copy) << "'";
}

}  // namespace
}  // namespace tibo::editor::test
