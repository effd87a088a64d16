#include <gtest/gtest.h>

#include "game/program_info.h"

#include <filesystem>
#include <string>

#include "game/screens.h"
#include "pc/failure.h"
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
    EXPECT_EQ(run.machine.mouseRoutine().size(), 57u);
    const std::string line = run.machine.textRow(1);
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
      {"missing file", "", error_number::FileNotFound},
      {"counts promise more than the file holds",
       levelText({"400,150,340,100,20,100,14,1,\"x\",1,1,0,0,0"}), error_number::InputPastEnd},
      {"a directory", "/", error_number::PathFileAccessError},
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
  EXPECT_EQ(run.game.state.errorNumber, error_number::IllegalFunctionCall);
  EXPECT_TRUE(run.playFrames.empty()) << "the first frame was abandoned";
}

Screen failWith75(Game&) {
  throw Failure(error_number::PathFileAccessError, "path/file access");
}
Screen endTheProgram(Game&) {
  throw kit::ProgramEnd{3};
}
Screen answerSeven(Game&) {
  return Screen::end(7);
}

TEST(PlayStartup, TheTrampolineLetsFailuresOutUntilTheHandlerIsArmedAndProgramEndAlways) {
  kit::HeadlessBackend backend;
  backend.setFrameLimit(3);
  kit::Machine machine(backend);

  Game unarmed(machine);
  EXPECT_THROW(runScreens(unarmed, Screen::to(failWith75)), Failure);
  EXPECT_EQ(runScreens(unarmed, Screen::to(answerSeven)), 7);

  Game armed(machine);
  armed.state.errorHandlerArmed = true;
  try {
    runScreens(armed, Screen::to(endTheProgram));
    FAIL() << "ProgramEnd was swallowed";
  } catch (const kit::ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
  machine.setGameScreen();
  EXPECT_THROW(runScreens(armed, Screen::to(failWith75)), kit::ProgramEnd)
      << "the error screen runs until the frame limit";
  EXPECT_EQ(armed.state.errorNumber, error_number::PathFileAccessError);
}

TEST(PlayStartup, AFailureBeforeTheFirstLevelEntryEndsTheProgramWithAMessageAndStatus1) {
  // Were the failure shown on the error screen, the run would end at the frame limit, status 0.
  std::string words[] = {"tibo2", "--headless", "--frames", "50"};
  char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
  testing::internal::CaptureStderr();
  const int status = kit::runProgram(4, argv, tibo2ProgramInfo(),
                                     [](kit::Machine& machine, const kit::ProgramOptions&) {
                                       Game game(machine);
                                       return runScreens(game, Screen::to(failWith75));
                                     });
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(message, "tibo2: path/file access (error 75)\n");
}

TEST(PlayStartup, TheRecordStartsWithTheGamesDefaults) {
  EXPECT_EQ(describe(GameState{}),
            "levelFileName=0.lev\n"
            "targetFps=25\n"
            "lives=5\n"
            "startedByPlay=0\n"
            "bounceX=0\n"
            "bounceY=0\n"
            "bounceUp=0\n"
            "bounceLeft=0\n"
            "bounceColor=0\n"
            "bounceFrame=0\n"
            "mouse.left=0\n"
            "mouse.right=0\n"
            "mouse.x=0\n"
            "mouse.y=0\n"
            "commandTail=\n"
            "fps=0\n"
            "framesThisSecond=0\n"
            "secondStart=0\n"
            "delayCount=0\n"
            "rateSign=\n"
            "frameKey=\n"
            "levelNumber=0\n"
            "levelStartClock=0\n"
            "runStartClock=0\n"
            "levelTime=0\n"
            "levelEntryClock=0\n"
            "cameraX=0\n"
            "cameraY=0\n"
            "tiboX=0\n"
            "tiboY=0\n"
            "speedX=0\n"
            "speedY=0\n"
            "facing=0\n"
            "walkFrame=0\n"
            "jumpUsed=0\n"
            "speedBonus=0\n"
            "supertiboMode=0\n"
            "randomColourMode=0\n"
            "whiteTiboMode=0\n"
            "godMode=0\n"
            "noClipping=0\n"
            "supertiboStep=0\n"
            "randomColourStep=0\n"
            "whiteTiboStep=0\n"
            "godStep=0\n"
            "blinkPhase=0\n"
            "goalReached=0\n"
            "errorHandlerArmed=0\n"
            "errorNumber=0\n");
}

}  // namespace
}  // namespace tibo::game::test
