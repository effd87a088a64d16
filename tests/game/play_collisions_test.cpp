#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/collisions.h"
#include "pc/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// Levels 2000 x 400 (walls, then platforms, then warps in the file) with a floor whose top is at y
// 200; Tibo starts resting on it at (100, 190). The goal is at (1800, 0) unless said.
std::string header(int walls, int platforms, int warps, int startX = 100, int goalX = 1800,
                   int goalY = 0) {
  return "2000,400," + std::to_string(goalX) + "," + std::to_string(goalY) + "," +
         std::to_string(startX) + ",190,14,1,\"x\",1," + std::to_string(walls) + "," +
         std::to_string(platforms) + ",0," + std::to_string(warps);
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

TEST(PlayCollisions, AWarpIsFollowedInTheSameFrameByThePlatformAndGoalTests) {
  struct Case {
    const char* what;
    int goalX, goalY;
    std::string upperPlatform, warp;
    int x, y, speedY, goalReached;
  };
  // The right arrow brings Tibo to 127 on its third frame, inside the box 120 < x < 180 of the
  // warp at 150.
  const Case cases[] = {
      // (500, 100) is inside the landing band 90 < y < 110 of the platform whose top is at 105.
      {"into a platform's landing band", 1800, 0, "450,105,550,115", "150,190,500,100", 500, 95, 0,
       0},
      // (650, 70) is inside the goal box 600 < x < 700, 58 < y < 80.
      {"into the goal box", 600, 50, "1500,105,1550,115", "150,190,650,70", 650, 70, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness run;
    run.writeLevel("t.lev",
                   {header(0, 2, 1, 100, c.goalX, c.goalY), Floor, c.upperPlatform, c.warp});
    run.backend.keyAt(3, kit::KeyRight);
    run.run("t.lev", 12);
    const size_t press = indexOfKey(run.playFrames, kit::KeyRight);
    ASSERT_LT(press + 2, run.playFrames.size());
    const GameState& warped = run.playFrames[press + 2].state;
    EXPECT_EQ(warped.tiboX, c.x);
    EXPECT_EQ(warped.tiboY, c.y);
    EXPECT_EQ(warped.speedY, c.speedY);
    EXPECT_EQ(warped.goalReached, c.goalReached);
    EXPECT_EQ(run.playFrames.size() == press + 3, c.goalReached == 1) << "the goal ends play";
  }
}

// What the wall test leaves of Tibo's motion.
struct Motion {
  int y, speedX, speedY, facing, jumpUsed;
  bool operator==(const Motion&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Motion& m) {
  return out << "y " << m.y << ", speedX " << m.speedX << ", speedY " << m.speedY << ", facing "
             << m.facing << ", jumpUsed " << m.jumpUsed;
}

TEST(PlayCollisions, AHeadBumpEndsTheWallsTestAndALeftFaceBounceSkipsTheRightFace) {
  struct Case {
    const char* what;
    Wall wall;
    int x;
    Motion before, after;
  };
  // The thin wall (100, 200)-(200, 205): at (110, 202) Tibo is in its head band 200 < y < 215,
  // its landing band 185 < y < 205 and its left face band 80 < x < 130, 195 < y < 210.
  const Wall thin{100, 200, 200, 205};
  // The narrow wall (100, 200)-(120, 260): at (110, 230) both face bands hold Tibo, the left one
  // 80 < x < 130 and the right one 90 < x < 140.
  const Wall narrow{100, 200, 120, 260};
  const Case cases[] = {
      {"rising: the head bump alone", thin, 110, {202, 4, -6, 1, 1}, {202, 4, 5, 1, 0}},
      {"falling: the landing, above the face bands",
       thin,
       110,
       {202, 4, 3, 1, 1},
       {190, 4, 0, 1, 0}},
      {"moving right: the left face alone", narrow, 110, {230, 4, 0, 1, 1}, {230, -4, 0, -1, 1}},
      {"moving left: the right face", narrow, 110, {230, -4, 0, -1, 1}, {230, 4, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    GameState state;
    state.tiboX = static_cast<int16_t>(c.x);
    state.tiboY = static_cast<int16_t>(c.before.y);
    state.speedX = static_cast<int16_t>(c.before.speedX);
    state.speedY = static_cast<int16_t>(c.before.speedY);
    state.facing = static_cast<int16_t>(c.before.facing);
    state.jumpUsed = static_cast<int16_t>(c.before.jumpUsed);
    testWall(state, c.wall);
    EXPECT_EQ((Motion{state.tiboY, state.speedX, state.speedY, state.facing, state.jumpUsed}),
              c.after)
        << c.what;
    EXPECT_EQ(state.tiboX, c.x) << c.what << ": the wall never moves Tibo sideways";
  }
}

}  // namespace
}  // namespace tibo::game::test
