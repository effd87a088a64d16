// Load and Save when the reading or writing fails in ways no ordinary level file brings about: an
// exception that is not a Failure, a write cut off part way through.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "level/level_bytes.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/editor/child_process.h"
#include "tests/editor/editor_session.h"
#include "tests/editor/example_levels.h"

namespace tibo::editor::test {
namespace {

// An editor without its main loop: Load and Save are called directly, with keys typed ahead.
struct Bench {
  Bench() {
    machine.setGameScreen();
    Level& level = state.level;
    level.header.backgroundColor = 2;
    level.header.platformCount = 1;
    level.platforms[0] = Platform{20, 30, 80, 50};
  }
  void type(std::string_view keys) {
    for (char key : keys) ASSERT_TRUE(machine.keyboard().push(std::string(1, key)));
  }
  // Whether a row of the prompt screen holds `message` and nothing else.
  bool promptShows(std::string_view message) const {
    for (int row = 1; row <= kit::PromptRows; ++row) {
      std::string text = machine.textRow(row);
      text.erase(text.find_last_not_of(' ') + 1);
      if (text == message) return true;
    }
    return false;
  }

  kit::HeadlessBackend backend;
  kit::Machine machine{backend};
  EditorState state;
};

const struct {
  const char* what;
  void (*raise)();
  std::string_view message;
} Thrown[] = {
    {"out of memory", [] { throw std::bad_alloc(); }, "Unknown error:  7"},
    {"a file system error",
     [] {
       throw std::filesystem::filesystem_error("directory iterator",
                                               std::make_error_code(std::errc::io_error));
     },
     "Unknown error:  75"},
    {"another exception", [] { throw std::length_error("basic_string"); }, "Unknown error:  75"},
    {"a Failure", [] { throw Failure(error_number::FileNotFound, "file not found"); },
     "File could not be found."},
};

// Runs `command` once with each kind of exception, `typed` typed ahead: the failure is shown, the
// level kept, and the editor is back on the game screen in the level's background colour.
void expectEachExceptionShownAndTheLevelKept(
    std::string_view typed, const std::function<void(Bench&, void (*raise)())>& command) {
  for (const auto& thrown : Thrown) {
    SCOPED_TRACE(thrown.what);
    Bench bench;
    const std::string before = formatLevel(bench.state.level);
    bench.type(typed);
    command(bench, thrown.raise);
    EXPECT_TRUE(bench.promptShows(thrown.message));
    EXPECT_EQ(formatLevel(bench.state.level), before);
    EXPECT_EQ(bench.machine.mode(), kit::ScreenMode::Game);
    EXPECT_EQ(bench.machine.background(), 2);
  }
}

TEST(LoadSaveFailures, AnyExceptionWhileLoadingIsShownAndTheLevelKept) {
  // The key dismisses the message.
  expectEachExceptionShownAndTheLevelKept(" ", [](Bench& bench, void (*raise)()) {
    loadLevelFile(bench.machine, bench.state, "level.lev",
                  [&](const std::string& fileName, Level& level) {
                    EXPECT_EQ(fileName, "level.lev");
                    // Half read when it fails.
                    level.header.width = 999;
                    level.header.platformCount = 0;
                    raise();
                  });
  });
}

TEST(LoadSaveFailures, AnyExceptionWhileSavingIsShownAndTheLevelKeptWithoutTheNextLevelAnswered) {
  // The next level, the file name, the key that dismisses the message.
  expectEachExceptionShownAndTheLevelKept("x\rout.lev\r ", [](Bench& bench, void (*raise)()) {
    saveLevel(bench.machine, bench.state, [&](const std::string& fileName, const Level& level) {
      EXPECT_EQ(fileName, "out.lev");
      EXPECT_EQ(level.header.nextLevel, "x");
      raise();
    });
    EXPECT_EQ(bench.state.fileName, "out.lev");
  });
}

// No file reads as such a level, but a level that holds one is still loaded, and Load says at once
// which object no Save can write.
TEST(LoadSaveFailures, ALoadedLevelThatCannotBeSavedSaysWhichObjectAndStaysLoaded) {
  Bench bench;
  bench.type(" ");
  loadLevelFile(bench.machine, bench.state, "level.lev", [](const std::string&, Level& level) {
    level.header.backgroundColor = 3;
    level.header.textCount = 2;
    level.texts[1].text = "\"a\", b";
  });
  EXPECT_TRUE(bench.promptShows("Text 2 cannot be saved."));
  EXPECT_EQ(bench.state.level.texts[1].text, "\"a\", b");
  EXPECT_EQ(bench.machine.mode(), kit::ScreenMode::Game);
  EXPECT_EQ(bench.machine.background(), 3);
}

TEST(LoadSaveFailures, TheProgramsEndIsNoFailureAndPassesThrough) {
  // Closing the window ends the program from wherever the editor is.
  Bench bench;
  const auto closeWindow = [](const std::string&, auto&) { throw kit::ProgramEnd{4}; };
  EXPECT_THROW(loadLevelFile(bench.machine, bench.state, "level.lev", closeWindow),
               kit::ProgramEnd);
  bench.type("out.lev\r");
  bench.state.level.header.nextLevel = "x";
  EXPECT_THROW(saveLevel(bench.machine, bench.state, closeWindow), kit::ProgramEnd);
}

// From here on, writing a file past `bytes` fails with EFBIG rather than ending the process.
void limitFileSize(rlim_t bytes) {
  ASSERT_NE(::signal(SIGXFSZ, SIG_IGN), SIG_ERR);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  limit.rlim_cur = bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

constexpr std::string_view OldFileBytes = "200,75,0,0,0,0,7,0,\"x\",1,0,0,0,0\r\n";

TEST(LoadSaveFailures, WriteCutOffPartWayLeavesTheOldFileWholeAndNothingBesideIt) {
  const std::string levelBytes = fullLevelBytes("");
  const struct {
    const char* what;
    rlim_t limit;
    bool saved;
  } cases[] = {
      {"a file size limit below the level's size", 1000, false},
      {"a limit above it", 1 << 20, true},
  };
  ASSERT_GT(levelBytes.size(), 2 * cases[0].limit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSession session;
    session.writeFile("full.lev", levelBytes);
    ASSERT_EQ(::mkdir(session.pathOf("saves").c_str(), 0755), 0);
    session.writeFile("saves/old.lev", OldFileBytes);
    std::string before;
    session.then([&](EditorSession& s) {
      before = formatLevel(s.state.level);
      limitFileSize(c.limit);
    });
    session.pressButton("Save").answer("Enter next level filename(X for final level):", "x");
    session.answer("Enter filename:", "saves/old.lev");
    if (!c.saved) session.dismiss("Unknown error:  75");
    session.release().then([&](EditorSession& s) {
      EXPECT_EQ(s.machine.mode(), kit::ScreenMode::Game);
      EXPECT_EQ(s.state.level.header.nextLevel, c.saved ? "x" : "");
      if (!c.saved) {
        EXPECT_EQ(formatLevel(s.state.level), before);
      }
    });
    // The limit binds the child alone.
    const int child =
        runInChild([&] { EXPECT_EQ(session.run("full.lev"), EditorSession::ScriptDone); });
    EXPECT_EQ(child, 0) << "the editor's run failed; its messages are above";
    EXPECT_EQ(session.readFile("saves/old.lev"), c.saved ? fullLevelBytes("x") : OldFileBytes);
    EXPECT_EQ(session.filesIn("saves"), std::set<std::string>{"old.lev"});
  }
}

}  // namespace
}  // namespace tibo::editor::test
