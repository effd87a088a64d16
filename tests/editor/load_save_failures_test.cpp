// Load and Save when the reading or writing fails in ways no ordinary level file brings about: an
// exception that is not a Failure. (A write cut off part way is in the table of save faults.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/level_commands.h"
#include "level/level_bytes.h"
#include "level/level_file.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/editor/editor_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_directory.h"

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
  // Whether rows of the prompt screen hold `message` from the start of one and nothing after it
  // on its last (a long message goes on in the next row).
  bool promptShows(std::string_view message) const {
    for (int row = 1; row <= pc::PromptRows; ++row) {
      std::string text;
      for (int next = row; next <= pc::PromptRows && text.size() < message.size(); ++next) {
        text += machine.textRow(next);
      }
      text.erase(text.find_last_not_of(' ') + 1);
      if (text == message) return true;
    }
    return false;
  }

  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
  EditorState state;
};

const struct {
  const char* what;
  void (*raise)();
  std::string_view loadMessage;
  std::string_view saveMessage;
} Thrown[] = {
    {"out of memory", [] { throw std::bad_alloc(); }, "Cannot load: out of memory (7)",
     "Cannot save: out of memory (7)"},
    {"a file system error",
     [] {
       throw std::filesystem::filesystem_error("directory iterator",
                                               std::make_error_code(std::errc::io_error));
     },
     "Unknown error:  75", "Cannot save: the file cannot be written (75)"},
    {"another exception", [] { throw std::length_error("basic_string"); }, "Unknown error:  75",
     "Cannot save: the file cannot be written (75)"},
    {"a Failure for want of memory",
     [] { throw files::Failure(files::error_number::OutOfMemory, "out of memory"); },
     "Cannot load: out of memory (7)", "Cannot save: out of memory (7)"},
    {"a Failure", [] { throw files::Failure(files::error_number::FileNotFound, "file not found"); },
     "File could not be found.", "Cannot save: error (53)"},
};

// Runs `command` once with each kind of exception, `typed` typed ahead: the failure is shown, the
// level kept, and the editor is back on the game screen in the level's background colour.
enum class Command { Load, Save };

void expectEachExceptionShownAndTheLevelKept(
    Command shown, std::string_view typed,
    const std::function<void(Bench&, void (*raise)())>& command) {
  for (const auto& thrown : Thrown) {
    SCOPED_TRACE(thrown.what);
    Bench bench;
    const std::string before = formatLevel(bench.state.level);
    bench.type(typed);
    command(bench, thrown.raise);
    EXPECT_TRUE(
        bench.promptShows(shown == Command::Load ? thrown.loadMessage : thrown.saveMessage));
    EXPECT_TRUE(bench.promptShows("press a key"));
    EXPECT_EQ(formatLevel(bench.state.level), before);
    EXPECT_EQ(bench.machine.mode(), pc::ScreenMode::Game);
    EXPECT_EQ(bench.machine.background(), 2);
  }
}

TEST(LoadSaveFailures, AnyExceptionWhileLoadingIsShownAndTheLevelKept) {
  // The key dismisses the message.
  expectEachExceptionShownAndTheLevelKept(Command::Load, " ", [](Bench& bench, void (*raise)()) {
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
  expectEachExceptionShownAndTheLevelKept(
      Command::Save, "x\rout.lev\r ", [](Bench& bench, void (*raise)()) {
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
  EXPECT_EQ(bench.machine.mode(), pc::ScreenMode::Game);
  EXPECT_EQ(bench.machine.background(), 3);
}

// The screen has room for the cause only: the whole reason goes to standard error. Here a file
// with another hard link, to be rewritten in place, meets a folder for the copy of its old
// contents that others may write.
TEST(LoadSaveFailures, ASaveThatFailsSaysTheWholeReasonOnStandardError) {
  test_support::TemporaryDirectory dir;
  test_support::writeBytes(dir.at("out.lev"), "old\r\n");
  std::filesystem::create_hard_link(dir.at("out.lev"), dir.at("other-link.lev"));
  const std::filesystem::path backups = dir.path() / "backups";
  std::filesystem::create_directory(backups);
  ::chmod(backups.c_str(), 0777);
  Bench bench;
  bench.state.levelFile = dir.at("out.lev");
  bench.type(" ");
  testing::internal::CaptureStderr();
  quickSave(bench.machine, bench.state, [&](const std::string& fileName, const Level& level) {
    writeLevelFile(fileName, level, backups);
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(bench.promptShows("Cannot save: the file cannot be written (75)"));
  EXPECT_NE(said.find("tiboedit: " + dir.at("out.lev") + " not saved: "), std::string::npos)
      << said;
  EXPECT_NE(said.find(backups.string() + " may be written by other users"), std::string::npos)
      << said;
  EXPECT_EQ(test_support::readBytes(dir.at("other-link.lev")), "old\r\n");
}

TEST(LoadSaveFailures, TheProgramsEndIsNoFailureAndPassesThrough) {
  // Closing the window ends the program from wherever the editor is.
  Bench bench;
  const auto closeWindow = [](const std::string&, auto&) { throw pc::ProgramEnd{4}; };
  EXPECT_THROW(loadLevelFile(bench.machine, bench.state, "level.lev", closeWindow), pc::ProgramEnd);
  bench.type("out.lev\r");
  bench.state.level.header.nextLevel = "x";
  EXPECT_THROW(saveLevel(bench.machine, bench.state, closeWindow), pc::ProgramEnd);
}

}  // namespace
}  // namespace tibo::editor::test
