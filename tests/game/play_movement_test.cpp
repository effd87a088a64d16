#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "game/movement.h"
#include "pc/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// A floor 2000 pixels wide with its top at y 200; Tibo starts resting on it at (100, 190).
const std::string FloorHeader = "2000,400,1800,0,100,190,14,1,\"x\",1,0,1,0,0";
const std::string Floor = "0,200,2000,210";

// Stops at the end of the recording, so a run that is too short gives a shorter list and a failed
// comparison, not a read past the end.
std::vector<int> tiboXFrom(const std::vector<PlayFrame>& frames, size_t first, size_t count) {
  std::vector<int> xs;
  for (size_t i = first; i < first + count && i < frames.size(); ++i) {
    xs.push_back(frames[i].state.tiboX);
  }
  return xs;
}

TEST(PlayMovement, OneArrowPressMoves55PixelsOverTenFramesAndCyclesTheWalkFrame) {
  GameHarness run;
  run.writeLevel("t.lev", {FloorHeader, Floor});
  run.backend.keyAt(3, pc::KeyRight);
  run.run("t.lev", 20);

  const size_t press = indexOfKey(run.playFrames, pc::KeyRight);
  ASSERT_LT(press + 11, run.playFrames.size());
  EXPECT_EQ(run.playFrames[press - 1].state.facing, 0) << "a command-line start faces 0";
  EXPECT_EQ(run.playFrames[press - 1].state.walkFrame, 2);
  EXPECT_EQ(tiboXFrom(run.playFrames, press, 11),
            (std::vector<int>{110, 119, 127, 134, 140, 145, 149, 152, 154, 155, 155}));
  std::vector<int> walk;
  for (size_t i = press; i <= press + 10; ++i) walk.push_back(run.playFrames[i].state.walkFrame);
  EXPECT_EQ(walk, (std::vector<int>{3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 2}));
  EXPECT_EQ(run.playFrames[press + 10].state.speedX, 0);
  EXPECT_EQ(run.playFrames[press].state.facing, 1);
}

TEST(PlayMovement, PressesAddUpAndBrakingTakesOneMore) {
  GameHarness run;
  run.writeLevel("t.lev", {FloorHeader, Floor});
  run.backend.keyAt(3, pc::KeyLeft);
  run.backend.keyAt(4, pc::KeyLeft);
  run.backend.keyAt(5, pc::KeyDown);
  run.run("t.lev", 8);

  const size_t first = indexOfKey(run.playFrames, pc::KeyLeft);
  ASSERT_LT(first + 2, run.playFrames.size());
  // -10 applied, friction to -9; -19 applied, to -18; the brake makes it -17, applied, to -16.
  EXPECT_EQ(tiboXFrom(run.playFrames, first, 3), (std::vector<int>{90, 71, 54}));
  EXPECT_EQ(run.playFrames[first + 2].state.speedX, -16);
  EXPECT_EQ(run.playFrames[first + 2].state.facing, -1);
}

TEST(PlayMovement, JumpRisesBy18DownTo3ThenFallsAndRestsOnTheFloorToJumpAgain) {
  GameHarness run;
  run.writeLevel("t.lev", {FloorHeader, Floor});
  run.backend.keyAt(3, pc::KeyUp);
  run.backend.keyAt(30, pc::KeyUp);
  run.run("t.lev", 32);

  const size_t jump = indexOfKey(run.playFrames, pc::KeyUp);
  ASSERT_LT(jump + 17, run.playFrames.size());
  std::vector<int> moves;
  int y = run.playFrames[jump - 1].state.tiboY;
  EXPECT_EQ(y, 190);
  for (size_t i = jump; i < jump + 17; ++i) {
    moves.push_back(run.playFrames[i].state.tiboY - y);
    y = run.playFrames[i].state.tiboY;
  }
  // The last fall of 10 ends in the landing band and is put back 1 pixel, onto the rest line.
  EXPECT_EQ(moves, (std::vector<int>{-18, -15, -12, -9, -6, -3, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9}));
  EXPECT_EQ(run.playFrames[jump].state.jumpUsed, 1);
  const PlayFrame& landed = run.playFrames[jump + 16];
  EXPECT_EQ(landed.state.tiboY, 190);
  EXPECT_EQ(landed.state.speedY, 0);
  EXPECT_EQ(landed.state.jumpUsed, 0);

  const size_t again = indexOfKey(run.playFrames, pc::KeyUp, jump + 1);
  ASSERT_LT(again, run.playFrames.size());
  EXPECT_EQ(run.playFrames[again].state.tiboY, 172);
}

TEST(PlayMovement, JumpImpulseIsMinus18TimesGravityRoundedToTheEvenNeighbour) {
  struct Case {
    double gravity;
    int impulse;
  };
  const Case cases[] = {{1, -18}, {0.75, -14}, {1.25, -22}, {0.25, -4},
                        {0, 0},   {-1, 18},    {2, -36},    {1.5000000075, -27}};
  for (const Case& c : cases) {
    GameState state;
    Level level;
    level.header.gravity = c.gravity;
    moveTibo(state, level, pc::KeyUp);
    // The impulse is applied in the same frame; the speed left is one step further on.
    EXPECT_EQ(state.tiboY, c.impulse) << "gravity " << c.gravity;
    EXPECT_EQ(state.jumpUsed, 1) << "gravity " << c.gravity;
  }
}

TEST(PlayMovement, JumpNeedsRestUnlessSupertiboModeIsOn) {
  struct Case {
    int16_t speedY, jumpUsed, supertibo;
    bool jumps;
  };
  const Case cases[] = {
      {0, 0, 0, true}, {2, 0, 0, false}, {0, 1, 0, false}, {4, 1, 1, true}, {0, 1, 1, true}};
  for (const Case& c : cases) {
    GameState state;
    state.speedY = c.speedY;
    state.jumpUsed = c.jumpUsed;
    state.supertiboMode = c.supertibo;
    moveTibo(state, Level{}, pc::KeyUp);
    EXPECT_EQ(state.tiboY == -18, c.jumps)
        << "speedY " << c.speedY << " jumpUsed " << c.jumpUsed << " supertibo " << c.supertibo;
  }
}

TEST(PlayMovement, BrakeStopsASpeedOfOneAndLeavesZeroAlone) {
  for (int16_t speed : {int16_t{1}, int16_t{-1}, int16_t{0}}) {
    GameState state;
    state.tiboX = 100;
    state.speedX = speed;
    moveTibo(state, Level{}, pc::KeyDown);
    EXPECT_EQ(state.tiboX, 100) << "speed " << speed;
    EXPECT_EQ(state.speedX, 0) << "speed " << speed;
    EXPECT_EQ(state.walkFrame, 2) << "speed " << speed;
  }
}

TEST(PlayMovement, SpeedBonusAddsToEverySteeringImpulse) {
  GameState state;
  state.speedBonus = -12;
  moveTibo(state, Level{}, pc::KeyRight);
  EXPECT_EQ(state.tiboX, -2) << "below -10 the arrow pushes the other way";
  EXPECT_EQ(state.facing, 1);
}

TEST(PlayMovement, EdgeClampsPushTiboBackInWithoutTurningHim) {
  struct Case {
    const char* name;
    int startX;
    std::string key;
    int width;
    int clampedX, clampedSpeed, facing;
  };
  const Case cases[] = {
      {"left edge", 20, pc::KeyLeft, 400, 15, 5, -1},
      {"right edge", 380, pc::KeyRight, 400, 385, -5, 1},
      // Narrower than 30: the left clamp fires and the right one then overrides it.
      {"narrow level", 10, pc::KeyLeft, 20, 5, -5, -1},
  };
  for (const Case& c : cases) {
    GameHarness run;
    run.writeLevel("t.lev", {std::to_string(c.width) + ",400,1800,0," + std::to_string(c.startX) +
                                 ",190,14,1,\"x\",1,0,1,0,0",
                             "-100,200,2000,210"});
    run.backend.keyAt(3, c.key);
    run.run("t.lev", 8);
    const size_t press = indexOfKey(run.playFrames, c.key);
    ASSERT_LT(press + 1, run.playFrames.size()) << c.name;
    const GameState& clamped = run.playFrames[press].state;
    EXPECT_EQ(clamped.tiboX, c.clampedX) << c.name;
    EXPECT_EQ(clamped.speedX, c.clampedSpeed) << c.name;
    EXPECT_EQ(clamped.facing, c.facing) << c.name;
  }
}

TEST(PlayMovement, InALevelNarrowerThan30TiboStaysOnTheRightClamp) {
  GameHarness run;
  run.writeLevel("t.lev", {"20,400,1800,0,10,190,14,1,\"x\",1,0,1,0,0", "-100,200,2000,210"});
  run.run("t.lev", 10);
  ASSERT_FALSE(run.playFrames.empty());
  // Without a key, the speed of -5 takes him from 5 to 0, the left clamp puts him at 15 and the
  // right one back at 5, so each frame ends as the one before.
  for (const PlayFrame& frame : run.playFrames) {
    EXPECT_EQ(frame.state.tiboX, 5);
    EXPECT_EQ(frame.state.speedX, -5);
  }
}

TEST(PlayMovement, AMoveOutOfTheSixteenBitRangeIsAnOverflowFailure) {
  GameState state;
  state.tiboX = 32760;
  state.speedX = 10;
  try {
    moveTibo(state, Level{}, "");
    FAIL() << "no failure";
  } catch (const files::Failure& failure) {
    EXPECT_EQ(failure.number(), files::error_number::Overflow);
  }
}

}  // namespace
}  // namespace tibo::game::test
