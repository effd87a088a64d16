#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/number_text.h"
#include "tests/game/game_harness.h"
#include "tests/support/pad_route.h"

namespace tibo::game::test {
namespace {

// Tibo starts at (50, 100) and the goal lies off at x 400, so entering the level does not complete
// it at once.
const std::string AnyLevel = "640,200,400,0,50,100,14,1,\"x\",1,0,1,0,0";
const std::string Floor = "0,110,600,120";

// Pointer positions (as the driver reports them) strictly inside each menu button.
constexpr int MenuX = 320;
// (Read me, at y 115, is pressed by the read-me tests.)
constexpr int PlayY = 50, LoadY = 65, DelayY = 80, QuitY = 95;

// One entry per shown picture. State and pixel are taken in the same callback, so they can be
// compared with each other.
struct Drawn {
  int x, y, colour;
  int leftEdgePixel;  // the shown pixel at the body's left end, (x - 20, y)
};

TEST(TitleMenu, TiboBouncesFromProgramStartAndIsDrawnWhereTheStateSays) {
  GameHarness run;
  std::vector<Drawn> drawn;
  run.backend.onShow = [&](long, const pc::Picture&) {
    const TitleBounce& b = run.game.state.titleBounce;
    drawn.push_back(
        {b.bounceX, b.bounceY, b.bounceColor, run.backend.shownPixel(b.bounceX - 20, b.bounceY)});
  };
  run.run("", 1300);
  ASSERT_EQ(drawn.size(), 1300u);

  std::vector<int> expectedY, expectedX;
  for (int y = 1; y <= 190; ++y) expectedY.push_back(y);
  for (int y = 190; y >= 9; --y) expectedY.push_back(y);
  for (int y = 10; y <= 50; ++y) expectedY.push_back(y);
  for (int x = 325; x <= 625; x += 5) expectedX.push_back(x);
  for (int x = 625; x >= 10; x -= 5) expectedX.push_back(x);
  for (int x = 15; x <= 100; x += 5) expectedX.push_back(x);
  for (size_t i = 0; i < expectedY.size(); ++i) ASSERT_EQ(drawn[i].y, expectedY[i]) << i;
  for (size_t i = 0; i < expectedX.size(); ++i) ASSERT_EQ(drawn[i].x, expectedX[i]) << i;

  bool bounced = false;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Drawn& d = drawn[i];
    bounced = bounced || d.colour != 0;
    if (bounced) {
      ASSERT_GE(d.colour, 1) << i;
      ASSERT_LE(d.colour, 7) << i;
    }
    // The body's second outline is in colour + 8; skip where the title or the buttons lie over it.
    const bool underTitle = d.x - 20 >= 250 && d.x - 20 <= 400 && d.y >= 10 && d.y <= 125;
    const bool offScreen = d.x - 20 < 0;
    if (!underTitle && !offScreen) {
      ASSERT_EQ(d.leftEdgePixel, d.colour + 8) << i;
    }
  }
}

TEST(TitleMenu, KeysDoNothingButOneIsTakenEachFrame) {
  GameHarness run;
  run.backend.typeAt(0, "abcdefgh");
  std::vector<int> buffered;
  run.backend.onShow = [&](long, const pc::Picture&) {
    buffered.push_back(run.machine.keyboard().size());
  };
  EXPECT_EQ(run.run("", 10), 0);
  EXPECT_EQ(buffered, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
}

TEST(TitleMenu, APadAloneMovesThePointerToPlayAndTheRightShoulderPressesIt) {
  struct Case {
    platform::PadButton shoulder;
    bool entersLevel;
  };
  for (const Case c : {Case{platform::PadButton::RightShoulder, true},  // the left mouse button
                       Case{platform::PadButton::LeftShoulder, false}}) {
    GameHarness run;
    run.writeLevel("0.lev", {AnyLevel, Floor});
    test_support::PadRoute route(run.backend);
    // The stick starts from the middle, where the driver puts the pointer at its reset.
    run.backend.mouseAt(0, MenuX, 100, 0);
    route.to(MenuX, PlayY).hold({c.shoulder});
    run.run("", 400);
    ASSERT_TRUE(route.done()) << "the pointer never reached Play";
    EXPECT_EQ(!run.playFrames.empty(), c.entersLevel);
    EXPECT_EQ(run.game.state.startedByPlay, c.entersLevel ? 1 : 0);
    // Steered from the middle, not jumped: a person's few dozen frames.
    EXPECT_GT(route.frames(), 10);
  }
}

// The script is Play at 1, Esc at 5, Play at 8, Esc at 12, then Load at 15 with the name typed at
// 16. Lives are set to 2 in the first frame of play, so a 2 on re-entry can only have been carried
// over, and the 5 at the end shows the reset by Load.
TEST(TitleMenu, PlayAfterEscReentersTheLevelWithItsLivesAndLoadResetsThem) {
  GameHarness run;
  run.writeLevel("0.lev", {AnyLevel, Floor});
  run.writeLevel("other.lev", {AnyLevel, Floor});
  run.onPlayFrame = [&](const Game&) {
    if (run.playFrames.size() == 1) run.game.state.lives = 2;  // as if three were lost
  };
  run.backend.mouseAt(1, MenuX, PlayY, 1);
  run.backend.mouseAt(2, MenuX, PlayY, 0);
  run.backend.keyAt(5, "\x1b");
  run.backend.mouseAt(8, MenuX, PlayY, 1);
  run.backend.mouseAt(9, MenuX, PlayY, 0);
  run.backend.keyAt(12, "\x1b");
  run.backend.mouseAt(15, MenuX, LoadY, 1);
  run.backend.mouseAt(16, 0, 0, 0);
  run.backend.typeAt(16, "other.lev\r");
  run.run("", 25);

  // Finds the first frame of play after the one that took Esc. If no Esc was recorded the index
  // runs to the end of the list, which the assertion below catches before it is used.
  size_t secondEntry = 1;
  while (secondEntry < run.playFrames.size() &&
         run.playFrames[secondEntry - 1].state.frameKey != "\x1b") {
    ++secondEntry;
  }
  ASSERT_LT(secondEntry, run.playFrames.size());
  EXPECT_EQ(run.playFrames[secondEntry].state.lives, 2) << "Play keeps the lives left";
  EXPECT_EQ(run.playFrames[secondEntry].state.levelFileName, "0.lev");
  const PlayFrame& last = run.lastPlayFrame();
  EXPECT_EQ(last.state.levelFileName, "other.lev");
  EXPECT_EQ(last.state.startedByPlay, 0);
  EXPECT_EQ(last.state.lives, 5);
}

TEST(TitleMenu, DelayAsksOnThePromptScreenAndGoesOnWithTheNextButtons) {
  struct Case {
    std::string answer;
    int16_t targetFps;
  };
  // The question promises a default: an empty or blank answer keeps that word.
  for (const Case& c : {Case{"30\r", 30}, Case{"\r", 25}, Case{"  \r", 25}, Case{"0\r", 0},
                        Case{"-4\r", -4}, Case{"x\r7\r", 7}}) {
    SCOPED_TRACE(c.answer);
    GameHarness run;
    run.backend.mouseAt(1, MenuX, DelayY, 1);
    run.backend.mouseAt(2, MenuX, DelayY, 0);
    run.backend.typeAt(2, c.answer);
    std::vector<int> widths;
    bool titleAfterAnswer = true;
    bool quitAfterAnswer = false;
    run.backend.onShow = [&](long, const pc::Picture& picture) {
      const bool firstGamePictureAfterPrompt =
          picture.width == 640 && !widths.empty() && widths.back() == 320;
      widths.push_back(picture.width);
      if (!firstGamePictureAfterPrompt) return;
      // The switch back cleared the page: the title is gone, the buttons after Delay are drawn.
      titleAfterAnswer = showsText(run.backend, "Beta version (.8)", 256, 30, 15);
      quitAfterAnswer = showsText(run.backend, "Quit", 291, 90, 15) &&
                        showsText(run.backend, "Read me", 291, 110, 15);
    };
    EXPECT_EQ(run.run("", 12), 0);
    EXPECT_EQ(run.game.state.targetFps, c.targetFps);
    EXPECT_EQ(widths.front(), 640);
    EXPECT_EQ(widths.back(), 640);
    EXPECT_NE(std::find(widths.begin(), widths.end(), 320), widths.end());
    EXPECT_FALSE(titleAfterAnswer);
    EXPECT_TRUE(quitAfterAnswer);
    EXPECT_EQ(run.machine.mode(), pc::ScreenMode::Game);
  }
}

TEST(TitleMenu, QuitEndsTheProgram) {
  GameHarness run;
  run.backend.mouseAt(3, MenuX, QuitY, 1);
  EXPECT_EQ(run.run("", 100), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());
  // Pictures 0, 1 and 2 were shown; the press due at picture 3 ends the program before that one
  // is.
  EXPECT_EQ(run.backend.framesShown(), 3);
}

TEST(TitleMenu, LoadOfAMissingNameShowsTheErrorScreenOnTheGameScreen) {
  GameHarness run;
  run.game.state.lives = 1;
  run.backend.mouseAt(1, MenuX, LoadY, 1);
  run.backend.mouseAt(2, 600, 195, 0);
  run.backend.typeAt(2, "nosuch.lev\r");
  std::string promptRow;
  run.backend.onShow = [&](long, const pc::Picture& picture) {
    if (picture.width == 320 && promptRow.empty()) promptRow = run.machine.textRow(1);
  };
  run.run("", 20);

  EXPECT_EQ(promptRow.rfind("Enter filename:", 0), 0u) << promptRow;
  EXPECT_EQ(run.game.state.errorNumber, 53);
  EXPECT_EQ(run.game.state.startedByPlay, 0);
  EXPECT_EQ(run.game.state.lives, 5);
  EXPECT_EQ(run.backend.shownWidth(), 640);
  EXPECT_TRUE(showsText(run.backend, "An error has occured...", 228, 56, 15));
  EXPECT_TRUE(showsText(run.backend, "File could not be found.",
                        centredX("File could not be found."), 65, 15));
  EXPECT_EQ(run.backend.shownBackground(), 0) << "the switch from the prompt screen made 0 black";
}

}  // namespace
}  // namespace tibo::game::test
