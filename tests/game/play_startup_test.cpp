#include <gtest/gtest.h>

#include "game/program_info.h"

#include <filesystem>
#include <string>

#include "files/failure.h"
#include "game/screens.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "platform/program.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

const std::string RestingLevel[] = {"2000,400,1800,0,100,190,14,1,\"x\",1,0,1,0,0",
                                    "0,200,2000,210"};

TEST(PlayStartup, ReportsTheMouseAndBuildsItsRoutine) {
  for (bool mouse : {true, false}) {
    GameHarness run;
    run.backend.setHasMouse(mouse);
    run.run("", 2);
    // The routine is built with or without a mouse, so its size is the same in both rounds.
    EXPECT_EQ(run.machine.mouseRoutine().size(), 57u);
    const std::string line = run.machine.textRow(1);
    // The row is padded with blanks, which are cut off here. On a blank row find_last_not_of gives
    // npos, and npos + 1 wraps to 0, which leaves an empty string.
    EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1),
              mouse ? "Mouse found and initialized" : "Mouse not found");
  }
}

TEST(PlayStartup, TheCommandTailSkipsLeadingBlanksAndUpperCasesLettersOnly) {
  struct Case {
    const char* tail;
    const char* name;  // as start-up keeps it
    const char* file;  // the fixture on disk, or "" for none
  };
  // Trailing blanks stay part of the name, and digits, inner blanks and the hyphen pass unchanged.
  // The file on disk keeps its lower-case name, so opening it by the upper-cased one relies on a
  // lookup that ignores case. A tail of nothing but blanks counts as empty.
  const Case cases[] = {
      {"level3.lev", "LEVEL3.LEV", "level3.lev"},
      {"   two words-1.lev  ", "TWO WORDS-1.LEV  ", "two words-1.lev  "},
      {"", "", ""},
      {"    ", "", ""},
  };
  for (const Case& c : cases) {
    GameHarness run;
    if (*c.file != '\0') run.writeLevel(c.file, {RestingLevel[0], RestingLevel[1]});
    run.run(c.tail, 3);
    const GameState& state = run.game.state;
    EXPECT_EQ(state.commandTail, c.name) << '"' << c.tail << '"';
    EXPECT_EQ(state.lives, 5);
    EXPECT_EQ(state.targetFps, 25);
    EXPECT_EQ(state.startedByPlay, 0);
    // Compares two truth values: the bounce is still at 320 exactly when a level file was given.
    EXPECT_EQ(state.titleBounce.bounceX == 320, *c.file != '\0') << "the title menu moves it";
    if (*c.file != '\0') {
      EXPECT_EQ(state.levelFileName, c.name);
      ASSERT_FALSE(run.playFrames.empty()) << '"' << c.tail << '"';
      EXPECT_EQ(run.playFrames.front().state.tiboX, 100);
      EXPECT_EQ(run.playFrames.front().state.facing, 0);
    } else {
      EXPECT_EQ(state.levelFileName, "0.lev");
      EXPECT_TRUE(run.playFrames.empty()) << "the title menu opens instead";
      EXPECT_FALSE(state.errorHandlerArmed);
    }
  }
}

TEST(PlayStartup, AFailedFirstLevelReachesTheErrorScreenWithItsNumber) {
  struct Case {
    const char* what;
    std::string contents;  // "" for no file, "/" for a directory
    int errorNumber;
  };
  const Case cases[] = {
      {"missing file", "", files::error_number::FileNotFound},
      {"counts promise more than the file holds",
       levelText({"400,150,340,100,20,100,14,1,\"x\",1,1,0,0,0"}),
       files::error_number::InputPastEnd},
      {"a directory", "/", files::error_number::PathFileAccessError},
  };
  for (const Case& c : cases) {
    GameHarness run;
    if (c.contents == "/") {
      std::filesystem::create_directory(run.pathOf("first.lev"));
    } else if (!c.contents.empty()) {
      run.writeFile("first.lev", c.contents);
    }
    run.run("first.lev", 5);
    EXPECT_TRUE(run.endedAtFrameLimit()) << c.what << ": the error screen waits for a button";
    EXPECT_TRUE(run.game.state.errorHandlerArmed) << c.what;
    EXPECT_EQ(run.game.state.errorNumber, c.errorNumber) << c.what;
    EXPECT_TRUE(run.playFrames.empty()) << c.what;
  }
}

TEST(PlayStartup, AFailureDuringPlayAlsoGoesToTheErrorScreen) {
  GameHarness run;
  // A level text in colour -5 cannot be drawn: an argument outside its range.
  run.writeLevel("t.lev", {"2000,400,1800,0,100,190,14,1,\"x\",1,0,1,1,0", "0,200,2000,210",
                           "10,10,\"bad\",-5"});
  run.run("t.lev", 5);
  EXPECT_EQ(run.game.state.errorNumber, files::error_number::IllegalFunctionCall);
  EXPECT_TRUE(run.playFrames.empty()) << "the first frame was abandoned";
}

Screen failWith75(Game&) {
  throw files::Failure(files::error_number::PathFileAccessError, "path/file access");
}
Screen endTheProgram(Game&) {
  throw pc::ProgramEnd{3};
}
Screen answerSeven(Game&) {
  return Screen::end(7);
}

TEST(PlayStartup, TheTrampolineLetsFailuresOutUntilTheHandlerIsArmedAndProgramEndAlways) {
  platform::HeadlessBackend backend;
  backend.setFrameLimit(3);
  pc::Machine machine(backend);

  Game unarmed(machine);
  EXPECT_THROW(runScreens(unarmed, Screen::to(failWith75)), files::Failure);
  EXPECT_EQ(runScreens(unarmed, Screen::to(answerSeven)), 7);

  Game armed(machine);
  armed.state.errorHandlerArmed = true;
  try {
    runScreens(armed, Screen::to(endTheProgram));
    FAIL() << "ProgramEnd was swallowed";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
  machine.setGameScreen();
  EXPECT_THROW(runScreens(armed, Screen::to(failWith75)), pc::ProgramEnd)
      << "the error screen runs until the frame limit";
  EXPECT_EQ(armed.state.errorNumber, files::error_number::PathFileAccessError);
}

TEST(PlayStartup, AFailureBeforeTheFirstLevelEntryEndsTheProgramWithAMessageAndStatus1) {
  // Were the failure shown on the error screen, the run would end at the frame limit, status 0.
  std::string words[] = {"tibo2", "--headless", "--frames", "50"};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
  testing::internal::CaptureStderr();
  const int status = platform::runProgram(
      4, argv, tibo2ProgramInfo(), [](pc::Machine& machine, const platform::ProgramOptions&) {
        Game game(machine);
        return runScreens(game, Screen::to(failWith75));
      });
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(message, "tibo2: path/file access (error 75)\n");
}

// The defaults a rule of the game sets; every other field starts at zero or empty, as the old
// machine's variables did, and play start-up sets what it needs.
TEST(PlayStartup, TheRecordStartsWithTheGamesDefaults) {
  // No start-up has touched this record, so the values below are its own initial ones.
  const GameState state;
  EXPECT_EQ(state.levelFileName, "0.lev") << "Play enters 0.lev first";
  EXPECT_EQ(state.targetFps, 25) << "the Delay question's default target";
  EXPECT_EQ(state.lives, 5) << "a game starts with 5 lives";
  EXPECT_EQ(state.startedByPlay, 0) << "Play has not been chosen";
  EXPECT_EQ(state.levelNumber, 0) << "level 0 runs no level clock";
  EXPECT_FALSE(state.errorHandlerArmed) << "failures before the first level end the program";
  EXPECT_EQ(state.errorNumber, 0);
}

}  // namespace
}  // namespace tibo::game::test
