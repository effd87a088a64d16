#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/number_text.h"
#include "game/screens.h"
#include "tests/game/game_harness.h"
#include "tests/support/working_directory.h"

namespace tibo::game::test {
namespace {

const std::string GoodLevel = "640,200,400,0,50,100,14,1,\"x\",1,0,1,0,0\r\n0,110,600,120\r\n";
constexpr int ResetX = 285, QuitX = 350, ButtonsY = 140;

bool showsCentred(const platform::HeadlessBackend& backend, const std::string& text, int y) {
  return showsText(backend, text, centredX(text), y, 15);
}

TEST(ErrorScreen, NamesTheFailureInOneLine) {
  struct Case {
    const char* name;
    const char* fileBytes;  // nullptr: no file
    int16_t number;
    std::string line;
  };
  const Case cases[] = {
      {"missing", nullptr, 53, "File could not be found."},
      // The header promises a platform that the file does not hold.
      {"short", "640,200,400,0,50,100,14,1,\"x\",1,0,1,0,0\r\n", 62, "Unknown error:  62"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness run;
    if (c.fileBytes != nullptr) run.writeFile("lev.lev", c.fileBytes);
    run.backend.mouseAt(0, 600, 195, 0);
    run.run("lev.lev", 5);
    EXPECT_EQ(run.game.state.errorNumber, c.number);
    EXPECT_TRUE(showsCentred(run.backend, "An error has occured...", 56));
    EXPECT_TRUE(showsCentred(run.backend, c.line, 65));
    // The frame of the message box, four outlines one inside the other, and an empty inside.
    EXPECT_EQ(run.backend.shownPixel(150, 100), 8);
    EXPECT_EQ(run.backend.shownPixel(151, 100), 7);
    EXPECT_EQ(run.backend.shownPixel(152, 100), 15);
    EXPECT_EQ(run.backend.shownPixel(153, 100), 7);
    EXPECT_EQ(run.backend.shownPixel(489, 155), 8);
    EXPECT_EQ(run.backend.shownPixel(200, 100), 0);
  }
  EXPECT_EQ(std::string("Unknown error: " + numberText(62)).size(), 18u);
}

TEST(ErrorScreen, QuitBlanksTheScreenAndEndsTheProgram) {
  GameHarness run;
  run.backend.mouseAt(3, QuitX, ButtonsY, 1);
  EXPECT_EQ(run.run("MISSING.LEV", 50), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());
  EXPECT_EQ(run.backend.framesShown(), 4);
  const std::vector<uint8_t>& shown = run.backend.shownPixels();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), static_cast<long>(shown.size()));
}

// Runs tibo2 on a Game with a backend of the test's own, inside `dir`, until the program or the
// backend's frame limit ends it.
void runInDirectory(Game& game, const std::filesystem::path& dir, const std::string& commandTail) {
  const test_support::WorkingDirectory inside(dir);
  try {
    runTibo2(game, commandTail);
  } catch (const pc::ProgramEnd&) {
  }
}

// Reports the left button as held for a given number of readings only, then as up: a click that
// lasts exactly one test of the buttons, whether or not a picture is shown in between.
class CountedClicks : public platform::HeadlessBackend {
 public:
  int heldReadings = 0;
  pc::PointerReading pointer() override {
    pc::PointerReading reading = HeadlessBackend::pointer();
    if (heldReadings > 0) {
      --heldReadings;
      reading.buttons |= 1;
    } else {
      reading.buttons &= ~1;
    }
    return reading;
  }
};

TEST(ErrorScreen, ResetEntersTheCommandLineLevelAgain) {
  TempDir dir;
  CountedClicks backend;
  pc::Machine machine(backend);
  Game game(machine);
  long playFrames = 0;
  long firstPlayPicture = -1;
  game.onPlayFrame = [&](const Game&) {
    if (playFrames++ == 0) firstPlayPicture = machine.frameCount();
  };
  backend.mouseAt(0, ResetX, ButtonsY, 0);
  bool errorShownAfterFirstReset = false;
  backend.onShow = [&](long frame, const pc::Picture&) {
    if (frame == 3) {
      // Reset, the file still missing; what start-up sets tells that Reset did run it.
      game.state.targetFps = 99;
      game.state.lives = 1;
      backend.heldReadings = 1;
    }
    if (frame == 6) {
      errorShownAfterFirstReset = game.state.targetFps == 25 && game.state.lives == 5 &&
                                  game.state.titleBounce.bounceY == 0 &&
                                  showsCentred(backend, "File could not be found.", 65);
      std::ofstream(dir.path() / "LATER.LEV", std::ios::binary) << GoodLevel;
      backend.heldReadings = 1;  // Reset again, now the file is there
    }
  };
  backend.setFrameLimit(12);
  runInDirectory(game, dir.path(), "later.lev");

  EXPECT_TRUE(errorShownAfterFirstReset) << "the error screen, not the title menu, came back";
  EXPECT_EQ(firstPlayPicture, 7) << "the second Reset entered LATER.LEV at once";
  EXPECT_EQ(game.state.levelFileName, "LATER.LEV");
  EXPECT_EQ(game.state.titleBounce.bounceY, 0) << "the title menu never ran";
}

// Reset runs start-up's defaults and nothing more: what start-up does not set carries over.
TEST(ErrorScreen, ResetKeepsTheLevelCountPlayFlagFacingModesAndTitleAnimation) {
  TempDir dir;
  CountedClicks backend;
  pc::Machine machine(backend);
  Game game(machine);
  std::optional<GameState> firstPlay;
  game.onPlayFrame = [&](const Game& played) {
    if (!firstPlay) firstPlay = played.state;
  };
  backend.mouseAt(0, ResetX, ButtonsY, 0);
  backend.onShow = [&](long frame, const pc::Picture&) {
    if (frame != 3) return;
    GameState& state = game.state;
    state.levelNumber = 3;
    state.startedByPlay = 1;
    state.facing = -1;
    state.godMode = 1;
    state.titleBounce.bounceY = 77;
    state.targetFps = 99;
    state.lives = 1;
    std::ofstream(dir.path() / "LATER.LEV", std::ios::binary) << GoodLevel;
    backend.heldReadings = 1;
  };
  backend.setFrameLimit(8);
  runInDirectory(game, dir.path(), "later.lev");

  ASSERT_TRUE(firstPlay) << "Reset did not enter the level";
  EXPECT_EQ(firstPlay->targetFps, 25);
  EXPECT_EQ(firstPlay->lives, 5);
  EXPECT_EQ(firstPlay->titleBounce.bounceX, 320);
  EXPECT_EQ(firstPlay->levelNumber, 3);
  EXPECT_EQ(firstPlay->startedByPlay, 1);
  EXPECT_EQ(firstPlay->facing, -1);
  EXPECT_EQ(firstPlay->godMode, 1);
  EXPECT_EQ(firstPlay->titleBounce.bounceY, 77);
}

// Counts the mouse driver's resets (function 0). The driver asks whether a mouse is there for
// functions 0 and 3, and function 3 then reads the pointer, so resets are the difference.
class CountedResets : public platform::HeadlessBackend {
 public:
  bool hasMouse() const override {
    ++presenceQuestions_;
    return HeadlessBackend::hasMouse();
  }
  pc::PointerReading pointer() override {
    ++pointerReadings_;
    return HeadlessBackend::pointer();
  }
  long resets() const { return presenceQuestions_ - pointerReadings_; }

 private:
  mutable long presenceQuestions_ = 0;
  long pointerReadings_ = 0;
};

TEST(ErrorScreen, ResetDoesNotSetUpTheMouseAgain) {
  TempDir dir;
  CountedResets backend;
  pc::Machine machine(backend);
  Game game(machine);
  backend.mouseAt(1, 320, 65, 1);  // Load
  backend.mouseAt(2, 0, 199, 0);
  backend.typeAt(2, "nosuch.lev\r");
  backend.mouseAt(6, ResetX, ButtonsY, 1);
  backend.mouseAt(7, 0, 199, 0);
  long resetsAtStart = -1;
  bool errorShown = false;
  bool titleAfterReset = false;
  backend.onShow = [&](long frame, const pc::Picture&) {
    if (frame == 0) resetsAtStart = backend.resets();
    if (frame == 5) errorShown = showsCentred(backend, "File could not be found.", 65);
    if (frame == 9) titleAfterReset = showsText(backend, "Beta version (.8)", 256, 30, 15);
  };
  backend.setFrameLimit(10);
  runInDirectory(game, dir.path(), "");

  ASSERT_TRUE(errorShown);
  ASSERT_TRUE(titleAfterReset) << "Reset went back to the title menu";
  EXPECT_EQ(resetsAtStart, 1) << "start-up resets the mouse once";
  EXPECT_EQ(backend.resets(), 1) << "Reset does not reset it again";
}

TEST(ErrorScreen, ResetWithoutACommandTailShowsTheTitleAndPlayEntersLevelZero) {
  GameHarness run;
  run.backend.mouseAt(1, 320, 65, 1);  // Load
  run.backend.mouseAt(2, 0, 0, 0);
  run.backend.typeAt(2, "nosuch.lev\r");
  run.backend.mouseAt(10, ResetX, ButtonsY, 1);
  run.backend.mouseAt(11, 0, 0, 0);
  int16_t bounceYAtError = -1;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (frame == 9) {
      bounceYAtError = run.game.state.titleBounce.bounceY;
      run.writeLevel("0.lev", {"640,200,400,0,50,100,14,1,\"x\",1,0,1,0,0", "0,110,600,120"});
    }
  };
  run.backend.mouseAt(20, 320, 50, 1);  // Play
  run.backend.mouseAt(21, 0, 0, 0);
  run.run("", 25);

  ASSERT_GT(bounceYAtError, 0);
  ASSERT_FALSE(run.playFrames.empty());
  const PlayFrame& first = run.playFrames.front();
  EXPECT_EQ(first.picture, 20);
  EXPECT_EQ(first.state.levelFileName, "0.lev");
  EXPECT_EQ(first.state.lives, 5);
  EXPECT_EQ(first.state.targetFps, 25);
  // The title animation went on from where it stopped when Load was pressed: eleven steps, for the
  // title pictures 10 to 19 and the frame in which Play was pressed.
  EXPECT_EQ(first.state.titleBounce.bounceY, bounceYAtError + 11);
  EXPECT_EQ(first.state.titleBounce.bounceX, 320 + 5 * 11) << "Reset set bounceX to 320";
}

}  // namespace
}  // namespace tibo::game::test
