#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "routines/draw.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

int floorTimes(kit::Machine& twin, int n) {
  return static_cast<int>(twin.rnd() * static_cast<float>(n));
}

// One pass of the game-over loop as a twin generator says it goes, drawn on the scratch page.
void drawNextPass(kit::Machine& twin) {
  const int r = floorTimes(twin, 10);
  if (r != 5 && r != 6) return;
  const int x = floorTimes(twin, 600);
  const int y = floorTimes(twin, 190);
  const int colour = floorTimes(twin, 14) + 1;
  kit::DrawText(twin, r == 5 ? "You died!" : "Hahahahahaha!", x, y, colour);
}

TEST(GameOver, PilesTheTextsTheGeneratorChoosesOnTheClearedPage) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  // No random number is drawn before the game-over screen in this run, so a scratch machine's own
  // generator is the twin of the game's.
  ScratchPage expected;
  long passes = 0;
  std::vector<std::string> differences;
  run.backend.onShow = [&](long frame, const kit::Picture&) {
    if (!onGameOverScreen(run.playFrames)) return;
    if (passes++ == 0) run.backend.keyAt(frame + 400, "x");
    drawNextPass(expected.machine);
    const std::string difference = differencesOnWholeScreen(run.backend, expected.machine);
    if (!difference.empty()) differences.push_back(std::to_string(passes) + ": " + difference);
  };
  EXPECT_EQ(run.run("FALL.LEV", 5000), 0);
  EXPECT_EQ(passes, 400);
  EXPECT_TRUE(differences.empty()) << differences.front();
  const std::vector<uint8_t>& page = run.backend.shownPixels();
  EXPECT_GT(std::count_if(page.begin(), page.end(), [](uint8_t c) { return c != 0; }), 500)
      << "several texts piled up";
}

TEST(GameOver, TheHudShowsLivesDownToZeroButNeverMinusOne) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  bool zeroShown = false;
  bool minusOneShown = false;
  run.backend.onShow = [&](long frame, const kit::Picture&) {
    if (onGameOverScreen(run.playFrames)) {
      run.backend.keyAt(frame + 1, "q");
      return;
    }
    zeroShown = zeroShown || showsText(run.backend, "Lives:  0", 270, 3, 15);
    minusOneShown = minusOneShown || showsText(run.backend, "Lives: -1", 270, 3, 15);
  };
  EXPECT_EQ(run.run("FALL.LEV", 3000), 0);
  EXPECT_TRUE(zeroShown);
  EXPECT_FALSE(minusOneShown);
}

}  // namespace
}  // namespace tibo::game::test
