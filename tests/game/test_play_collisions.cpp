#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/collisions.h"
#include "kit/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// Levels 2000 x 400 (walls, then platforms, then warps in the file) with a floor whose top is at y
// 200; Tibo starts resting on it at (100, 190).
std::string header(int walls, int platforms, int warps, int startX = 100) {
  return "2000,400,1800,0," + std::to_string(startX) + ",190,14,1,\"x\",1," +
         std::to_string(walls) + "," + std::to_string(platforms) + ",0," + std::to_string(warps);
}
const std::string Floor = "0,200,2000,210";

TEST(PlayCollisions, AJumpIntoAPlatformsLandingBandFromBelowLandsOnItAndCanJumpAgain) {
  GameHarness run;
  // The upper platform's band is 135 < y < 155: the rise passes 172, 157, then 145 is inside.
  run.writeLevel("t.lev", {header(0, 2, 0), Floor, "50,150,300,160"});
  run.backend.keyAt(3, kit::KeyUp);
  run.backend.keyAt(8, kit::KeyUp);
  run.run("t.lev", 10);

  const size_t jump = indexOfKey(run.playFrames, kit::KeyUp);
  ASSERT_LT(jump + 4, run.playFrames.size());
  EXPECT_EQ(run.playFrames[jump].state.tiboY, 172);
  EXPECT_EQ(run.playFrames[jump + 1].state.tiboY, 157);
  const GameState& landed = run.playFrames[jump + 2].state;
  EXPECT_EQ(landed.tiboY, 140);
  EXPECT_EQ(landed.speedY, 0);
  EXPECT_EQ(landed.jumpUsed, 0);
  EXPECT_EQ(run.playFrames[jump + 3].state.tiboY, 140) << "rests 10 above the top edge";

  const size_t again = indexOfKey(run.playFrames, kit::KeyUp, jump + 1);
  ASSERT_LT(again, run.playFrames.size());
  EXPECT_EQ(run.playFrames[again].state.tiboY, 122);
}

TEST(PlayCollisions, AHeadBumpUnderAWallSendsTiboDownAtSpeed5) {
  GameHarness run;
  // The head band under the wall is 145 < y < 160: the rise reaches 157 on its second frame.
  run.writeLevel("t.lev", {header(1, 1, 0), "50,100,300,150", Floor});
  run.backend.keyAt(3, kit::KeyUp);
  run.run("t.lev", 10);

  const size_t jump = indexOfKey(run.playFrames, kit::KeyUp);
  ASSERT_LT(jump + 2, run.playFrames.size());
  const GameState& bumped = run.playFrames[jump + 1].state;
  EXPECT_EQ(bumped.tiboY, 157);
  EXPECT_EQ(bumped.speedY, 5);
  EXPECT_EQ(bumped.jumpUsed, 0);
  EXPECT_EQ(run.playFrames[jump + 2].state.tiboY, 162);
}

TEST(PlayCollisions, AWallFaceReversesSpeedAndFacingWithoutMovingTibo) {
  struct Case {
    const char* face;
    int startX;
    std::string key;
    std::string wall;
    int bounceX, speedAfter, facingAfter, nextX;
  };
  const Case cases[] = {
      // Left face band 150 < x < 200: 110, 119, 127, 134, 140, 145, 149, 152.
      {"left", 100, kit::KeyRight, "170,150,270,250", 152, -2, -1, 150},
      // Right face band 300 < x < 350: 390, 381, 373, 366, 360, 355, 351, 348.
      {"right", 400, kit::KeyLeft, "230,150,330,250", 348, 2, 1, 350},
  };
  for (const Case& c : cases) {
    GameHarness run;
    run.writeLevel("t.lev", {header(1, 1, 0, c.startX), c.wall, Floor});
    run.backend.keyAt(3, c.key);
    run.run("t.lev", 16);
    const size_t press = indexOfKey(run.playFrames, c.key);
    ASSERT_LT(press + 8, run.playFrames.size()) << c.face;
    const GameState& bounced = run.playFrames[press + 7].state;
    EXPECT_EQ(bounced.tiboX, c.bounceX) << c.face;
    EXPECT_EQ(bounced.speedX, c.speedAfter) << c.face;
    EXPECT_EQ(bounced.facing, c.facingAfter) << c.face;
    EXPECT_EQ(run.playFrames[press + 6].state.facing, -c.facingAfter) << c.face;
    EXPECT_EQ(run.playFrames[press + 8].state.tiboX, c.nextX) << c.face;
  }
}

TEST(PlayCollisions, WarpsChainInTheSameFrameForwardAndOnTheNextFrameBackward) {
  // The right arrow brings Tibo to 127, inside the box 120 < x < 180 of the warp at 150.
  struct Case {
    const char* order;
    std::string firstWarp, secondWarp;
    std::vector<int> xs;  // from the frame of the press on
  };
  const Case cases[] = {
      {"later warp", "150,190,500,190", "510,190,900,190", {110, 119, 900, 907}},
      // The destination lies in the earlier warp's box: it catches Tibo one frame later, at 707.
      {"earlier warp", "700,190,1000,190", "150,190,700,190", {110, 119, 700, 1000}},
  };
  for (const Case& c : cases) {
    GameHarness run;
    run.writeLevel("t.lev", {header(0, 1, 2), Floor, c.firstWarp, c.secondWarp});
    run.backend.keyAt(3, kit::KeyRight);
    run.run("t.lev", 12);
    const size_t press = indexOfKey(run.playFrames, kit::KeyRight);
    ASSERT_LT(press + c.xs.size(), run.playFrames.size()) << c.order;
    std::vector<int> xs;
    for (size_t i = 0; i < c.xs.size(); ++i) xs.push_back(run.playFrames[press + i].state.tiboX);
    EXPECT_EQ(xs, c.xs) << c.order;
    EXPECT_EQ(run.playFrames[press + 2].state.speedX, 7) << "a warp keeps the speed";
  }
}

TEST(PlayCollisions, AWarpIntoItsOwnBoxHoldsTibo) {
  GameHarness run;
  run.writeLevel("t.lev", {header(0, 0, 1), "100,190,100,190"});
  run.run("t.lev", 8);
  ASSERT_FALSE(run.playFrames.empty());
  for (const PlayFrame& frame : run.playFrames) {
    EXPECT_EQ(frame.state.tiboX, 100);
    EXPECT_EQ(frame.state.tiboY, 190);
  }
  EXPECT_EQ(run.lastPlayFrame().state.speedY, 10) << "falls on at the cap, held in place";
}

// A position of Tibo and whether the test under study fires there.
struct Probe {
  int x, y;
  bool fires;
};

GameState tiboAt(const Probe& probe) {
  GameState state;
  state.tiboX = static_cast<int16_t>(probe.x);
  state.tiboY = static_cast<int16_t>(probe.y);
  return state;
}

TEST(PlayCollisions, TheGoalBoxIsStrictOnEverySide) {
  // Goal at (300, 100): inside is 300 < x < 400 and 108 < y < 130.
  const Probe probes[] = {{301, 109, true},  {399, 129, true},  {300, 120, false},
                          {400, 120, false}, {350, 108, false}, {350, 130, false}};
  LevelHeader goal;
  goal.goalX = 300;
  goal.goalY = 100;
  for (const Probe& probe : probes) {
    GameState state = tiboAt(probe);
    testGoal(state, goal);
    EXPECT_EQ(state.goalReached, probe.fires ? 1 : 0) << probe.x << "," << probe.y;
  }
}

TEST(PlayCollisions, LandingAndFaceBandsAreStrict) {
  // Platform top at y 200 from x 100 to 200: landing for 90 < x < 210 and 185 < y < 205.
  const Probe landings[] = {{91, 186, true},   {209, 204, true},  {90, 195, false},
                            {210, 195, false}, {150, 185, false}, {150, 205, false}};
  for (const Probe& probe : landings) {
    GameState state = tiboAt(probe);
    state.speedY = 4;
    state.jumpUsed = 1;
    testPlatform(state, Platform{100, 200, 200, 260});
    EXPECT_EQ(state.tiboY == 190 && state.speedY == 0 && state.jumpUsed == 0, probe.fires)
        << probe.x << "," << probe.y;
  }
  // Wall from (100, 200) to (200, 260): the left face band is 80 < x < 130 and 195 < y < 265.
  const Probe faces[] = {
      {81, 196, true}, {129, 264, true}, {80, 230, false}, {130, 230, false}, {100, 265, false}};
  for (const Probe& probe : faces) {
    GameState state = tiboAt(probe);
    state.speedX = 3;
    state.facing = 1;
    testWall(state, Wall{100, 200, 200, 260});
    EXPECT_EQ(state.speedX == -3 && state.facing == -1, probe.fires) << probe.x << "," << probe.y;
  }
}

TEST(PlayCollisions, NoClippingKeepsTheLandingButDropsTheHeadBumpAndTheFaces) {
  struct Case {
    const char* what;
    int x, y, speedX, speedY;
    int yAfter, speedXAfter, speedYAfter;
  };
  // Wall from (100, 200) to (200, 260).
  const Case cases[] = {
      {"rising under it", 150, 262, 0, -6, 262, 0, -6},
      {"walking into its left face", 110, 230, 4, 0, 230, 4, 0},
      {"falling onto its top", 150, 195, 0, 8, 190, 0, 0},
  };
  for (const Case& c : cases) {
    GameState state = tiboAt({c.x, c.y, false});
    state.speedX = static_cast<int16_t>(c.speedX);
    state.speedY = static_cast<int16_t>(c.speedY);
    state.noClipping = 1;
    testWall(state, Wall{100, 200, 200, 260});
    EXPECT_EQ(state.tiboY, c.yAfter) << c.what;
    EXPECT_EQ(state.speedX, c.speedXAfter) << c.what;
    EXPECT_EQ(state.speedY, c.speedYAfter) << c.what;
  }
}

}  // namespace
}  // namespace tibo::game::test
