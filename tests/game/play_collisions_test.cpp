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
  run.backend.keyAt(3, pc::KeyUp);
  run.backend.keyAt(8, pc::KeyUp);
  run.run("t.lev", 10);

  const size_t jump = indexOfKey(run.playFrames, pc::KeyUp);
  ASSERT_LT(jump + 4, run.playFrames.size());
  EXPECT_EQ(run.playFrames[jump].state.tiboY, 172);
  EXPECT_EQ(run.playFrames[jump + 1].state.tiboY, 157);
  const GameState& landed = run.playFrames[jump + 2].state;
  EXPECT_EQ(landed.tiboY, 140);
  EXPECT_EQ(landed.speedY, 0);
  EXPECT_EQ(landed.jumpUsed, 0);
  EXPECT_EQ(run.playFrames[jump + 3].state.tiboY, 140) << "rests 10 above the top edge";

  const size_t again = indexOfKey(run.playFrames, pc::KeyUp, jump + 1);
  ASSERT_LT(again, run.playFrames.size());
  EXPECT_EQ(run.playFrames[again].state.tiboY, 122);
}

TEST(PlayCollisions, AHeadBumpUnderAWallSendsTiboDownAtSpeed5) {
  GameHarness run;
  // The head band under the wall is 145 < y < 160: the rise reaches 157 on its second frame.
  run.writeLevel("t.lev", {header(1, 1, 0), "50,100,300,150", Floor});
  run.backend.keyAt(3, pc::KeyUp);
  run.run("t.lev", 10);

  const size_t jump = indexOfKey(run.playFrames, pc::KeyUp);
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
      {"left", 100, pc::KeyRight, "170,150,270,250", 152, -2, -1, 150},
      // Right face band 300 < x < 350: 390, 381, 373, 366, 360, 355, 351, 348.
      {"right", 400, pc::KeyLeft, "230,150,330,250", 348, 2, 1, 350},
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
    run.backend.keyAt(3, pc::KeyRight);
    run.run("t.lev", 12);
    const size_t press = indexOfKey(run.playFrames, pc::KeyRight);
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

// A position and motion of Tibo, the test under study and whether it fires there.
enum class Band { Goal, Warp, PlatformLanding, WallLanding, HeadBump, LeftFace, RightFace };

struct Probe {
  Band band;
  int x, y;
  int speedX, speedY;
  bool fires;
};

std::ostream& operator<<(std::ostream& out, const Probe& probe) {
  const char* names[] = {"goal",      "warp",      "platform landing", "wall landing",
                         "head bump", "left face", "right face"};
  return out << names[static_cast<int>(probe.band)] << " at " << probe.x << "," << probe.y
             << " moving " << probe.speedX << "," << probe.speedY;
}

// Runs the band's test on Tibo as the probe places him and answers whether it fired.
bool fires(const Probe& probe) {
  GameState state;
  state.tiboX = static_cast<int16_t>(probe.x);
  state.tiboY = static_cast<int16_t>(probe.y);
  state.speedX = static_cast<int16_t>(probe.speedX);
  state.speedY = static_cast<int16_t>(probe.speedY);
  state.facing = static_cast<int16_t>(probe.speedX > 0 ? 1 : -1);
  state.jumpUsed = 1;
  const Wall wall{100, 200, 200, 260};
  switch (probe.band) {
    case Band::Goal: {
      LevelHeader goal;
      goal.goalX = 300;
      goal.goalY = 100;
      testGoal(state, goal);
      return state.goalReached == 1;
    }
    case Band::Warp:
      testWarp(state, Warp{300, 100, 600, 50});
      return state.tiboX == 600 && state.tiboY == 50;
    case Band::PlatformLanding:
      testPlatform(state, Platform{100, 200, 200, 260});
      return state.tiboY == 190 && state.speedY == 0 && state.jumpUsed == 0;
    case Band::WallLanding:
      testWall(state, wall);
      return state.tiboY == 190 && state.speedY == 0 && state.jumpUsed == 0;
    case Band::HeadBump:
      testWall(state, wall);
      return state.speedY == 5 && state.jumpUsed == 0;
    case Band::LeftFace:
    case Band::RightFace:
      testWall(state, wall);
      return state.speedX == -probe.speedX && state.facing == (probe.speedX > 0 ? -1 : 1) &&
             state.tiboX == probe.x && state.tiboY == probe.y;
  }
  return false;
}

// Every comparison of every test, on both sides of its edge: the bands are open intervals.
TEST(PlayCollisions, EveryBandIsStrictOnEverySide) {
  const Probe probes[] = {
      // Goal at (300, 100): 300 < x < 400 and 108 < y < 130.
      {Band::Goal, 301, 109, 0, 0, true},
      {Band::Goal, 399, 129, 0, 0, true},
      {Band::Goal, 300, 120, 0, 0, false},
      {Band::Goal, 400, 120, 0, 0, false},
      {Band::Goal, 350, 108, 0, 0, false},
      {Band::Goal, 350, 130, 0, 0, false},
      // Warp entry at (300, 100): 270 < x < 330 and 80 < y < 120.
      {Band::Warp, 271, 81, 0, 0, true},
      {Band::Warp, 329, 119, 0, 0, true},
      {Band::Warp, 270, 100, 0, 0, false},
      {Band::Warp, 330, 100, 0, 0, false},
      {Band::Warp, 300, 80, 0, 0, false},
      {Band::Warp, 300, 120, 0, 0, false},
      // A top at y 200 from x 100 to 200: 90 < x < 210 and 185 < y < 205, for platforms and walls.
      {Band::PlatformLanding, 91, 186, 0, 4, true},
      {Band::PlatformLanding, 209, 204, 0, 4, true},
      {Band::PlatformLanding, 90, 195, 0, 4, false},
      {Band::PlatformLanding, 210, 195, 0, 4, false},
      {Band::PlatformLanding, 150, 185, 0, 4, false},
      {Band::PlatformLanding, 150, 205, 0, 4, false},
      {Band::WallLanding, 91, 186, 0, 4, true},
      {Band::WallLanding, 209, 204, 0, 4, true},
      {Band::WallLanding, 90, 195, 0, 4, false},
      {Band::WallLanding, 210, 195, 0, 4, false},
      {Band::WallLanding, 150, 185, 0, 4, false},
      {Band::WallLanding, 150, 205, 0, 4, false},
      // Wall (100, 200)-(200, 260): the head band is 90 < x < 210 and 255 < y < 270, rising only.
      {Band::HeadBump, 91, 256, 0, -3, true},
      {Band::HeadBump, 209, 269, 0, -3, true},
      {Band::HeadBump, 90, 260, 0, -3, false},
      {Band::HeadBump, 210, 260, 0, -3, false},
      {Band::HeadBump, 150, 255, 0, -3, false},
      {Band::HeadBump, 150, 270, 0, -3, false},
      {Band::HeadBump, 150, 260, 0, 0, false},
      // Both faces lie beside 195 < y < 265 (probed outside the landing band's x); the left face
      // band is 80 < x < 130 moving right, the right one 170 < x < 220 moving left.
      {Band::LeftFace, 81, 230, 3, 0, true},
      {Band::LeftFace, 129, 230, 3, 0, true},
      {Band::LeftFace, 80, 230, 3, 0, false},
      {Band::LeftFace, 130, 230, 3, 0, false},
      {Band::LeftFace, 85, 196, 3, 0, true},
      {Band::LeftFace, 85, 264, 3, 0, true},
      {Band::LeftFace, 85, 195, 3, 0, false},
      {Band::LeftFace, 85, 265, 3, 0, false},
      {Band::LeftFace, 100, 230, 0, 0, false},
      {Band::LeftFace, 100, 230, -3, 0, false},
      {Band::RightFace, 171, 230, -3, 0, true},
      {Band::RightFace, 219, 230, -3, 0, true},
      {Band::RightFace, 170, 230, -3, 0, false},
      {Band::RightFace, 220, 230, -3, 0, false},
      {Band::RightFace, 215, 196, -3, 0, true},
      {Band::RightFace, 215, 264, -3, 0, true},
      {Band::RightFace, 215, 195, -3, 0, false},
      {Band::RightFace, 215, 265, -3, 0, false},
      {Band::RightFace, 190, 230, 0, 0, false},
      {Band::RightFace, 190, 230, 3, 0, false},
  };
  for (const Probe& probe : probes) EXPECT_EQ(fires(probe), probe.fires) << probe;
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
    GameState state;
    state.tiboX = static_cast<int16_t>(c.x);
    state.tiboY = static_cast<int16_t>(c.y);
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
    run.backend.keyAt(3, pc::KeyRight);
    run.run("t.lev", 12);
    const size_t press = indexOfKey(run.playFrames, pc::KeyRight);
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
