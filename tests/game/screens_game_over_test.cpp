#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "routines/draw.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

int floorTimes(pc::Machine& twin, int n) {
  return static_cast<int>(twin.rnd() * static_cast<float>(n));
}

// One pass of the game-over loop as a twin generator says it goes, drawn on the scratch page.
void drawNextPass(pc::Machine& twin) {
  const int r = floorTimes(twin, 10);
  if (r != 5 && r != 6) return;
  const int x = floorTimes(twin, 600);
  const int y = floorTimes(twin, 190);
  const int colour = floorTimes(twin, 14) + 1;
  routines::DrawText(twin, r == 5 ? "You died!" : "Hahahahahaha!", x, y, colour);
}

// The falling level played to its end: six falls, the head-up display counting the lives down,
// then the game-over screen piling up texts until a key.
TEST(GameOver, SixFallsEndTheGameAndItsScreenPilesTheGeneratorsTextsUntilAKey) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  // No random number is drawn before the game-over screen in this run, so a scratch machine's own
  // generator is the twin of the game's.
  ScratchPage expected;
  long gameOverPicture = -1;
  long passes = 0;
  std::vector<std::string> differences;
  std::vector<long> litPixels;
  bool zeroShown = false;
  bool minusOneShown = false;
  run.backend.onShow = [&](long frame, const pc::Picture& picture) {
    if (!onGameOverScreen(run.playFrames)) {
      zeroShown = zeroShown || showsText(run.backend, "Lives:  0", 270, 3, 15);
      minusOneShown = minusOneShown || showsText(run.backend, "Lives: -1", 270, 3, 15);
      return;
    }
    if (passes++ == 0) {
      gameOverPicture = frame;
      run.backend.keyAt(frame + 400, "x");
    }
    drawNextPass(expected.machine);
    const std::string difference = differencesOnWholeScreen(run.backend, expected.machine);
    if (!difference.empty()) differences.push_back(std::to_string(passes) + ": " + difference);
    litPixels.push_back(std::count_if(picture.pixels,
                                      picture.pixels + picture.width * picture.height,
                                      [](uint8_t c) { return c != 0; }));
  };
  EXPECT_EQ(run.run("FALL.LEV", 5000), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());

  std::vector<int> livesSeen;
  for (const PlayFrame& frame : run.playFrames) {
    if (livesSeen.empty() || livesSeen.back() != frame.state.lives) {
      livesSeen.push_back(frame.state.lives);
    }
  }
  EXPECT_EQ(livesSeen, (std::vector<int>{5, 4, 3, 2, 1, 0, -1}));
  // The sixth fall is followed by exactly one more frame start, which opens the game-over screen.
  ASSERT_GE(run.playFrames.size(), 2u);
  EXPECT_EQ(run.playFrames[run.playFrames.size() - 2].state.lives, -1);
  EXPECT_EQ(run.playFrames[run.playFrames.size() - 3].state.lives, 0);
  EXPECT_TRUE(zeroShown);
  EXPECT_FALSE(minusOneShown);

  EXPECT_EQ(passes, 400);
  ASSERT_GE(gameOverPicture, 0);
  EXPECT_EQ(run.backend.framesShown(), gameOverPicture + 400) << "a key ends the game-over screen";
  EXPECT_TRUE(differences.empty()) << differences.front();
  ASSERT_EQ(litPixels.size(), 400u);
  EXPECT_LE(litPixels.front(), 13 * 64) << "the page held the cleared background and one text";
  for (size_t i = 1; i < litPixels.size(); ++i) ASSERT_GE(litPixels[i], litPixels[i - 1]) << i;
  EXPECT_GT(litPixels.back(), 500) << "several texts piled up";
}

}  // namespace
}  // namespace tibo::game::test
