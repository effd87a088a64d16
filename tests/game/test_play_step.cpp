/*
 * Checks the play step of one frame apart from the frame loop around it. The first test plays a
 * scripted game through GameHarness, then replays it on a PlayBench: for each recorded frame it
 * copies in what the loop sets, steps with drawing off and compares the two states. The bench
 * carries its state from frame to frame, so one difference would spread into later frames, and the
 * comparison stops at the first. The other tests place Tibo by hand in a small level and look at
 * what one or two steps answer and leave behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play_step.h"
#include "kit/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// Every kind of object: walls to bounce off and bump under, platforms, warps forward and back, a
// text, and the goal at the far end.
#define SAMPLE_LEVEL                                                                        \
  {                                                                                         \
    "3000,400,2900,150,100,190,14,1,\"x\",1,2,3,1,2", "400,150,460,250", "700,100,900,140", \
        "0,200,3000,210", "200,150,350,160", "950,120,1100,130", "1200,190,1500,100",       \
        "1600,190,200,100", "50,50,\"Hello, Tibo\",15"                                      \
  }

// What the frame loop sets before the world of a frame runs, and what play never touches.
void takeFrameStart(const GameState& recorded, GameState& state) {
  // Whatever is not copied here, such as tiboX or speedY, has to come out of playStep itself.
  // Adding a field that play changes would hide a difference from the comparison.
  state.fps = recorded.fps;
  state.framesThisSecond = recorded.framesThisSecond;
  state.secondStart = recorded.secondStart;
  state.delayCount = recorded.delayCount;
  state.rateSign = recorded.rateSign;
  state.frameKey = recorded.frameKey;
  state.mouseState = recorded.mouseState;
  state.levelTime = recorded.levelTime;
  state.levelStartClock = recorded.levelStartClock;
  state.runStartClock = recorded.runStartClock;
  state.levelFileName = recorded.levelFileName;
  state.commandTail = recorded.commandTail;
  state.titleBounce = recorded.titleBounce;
  state.errorHandlerArmed = recorded.errorHandlerArmed;
  state.levelEntryClock = recorded.levelEntryClock;
}

// A scripted run: the codes for God mode (no falls), Supertibo mode (air jumps, gravity, speed,
// no clipping), random colours and white Tibo, with steering and jumps between and after them.
void scriptKeys(kit::HeadlessBackend& backend) {
  // One counter serves all the codes, one key a frame: NODEATH takes frames 2 to 8, GRAVYTRAINZ 9
  // to 19, and the moves start at 31.
  long frame = 2;
  const auto type = [&](const std::string& letters) {
    for (char c : letters) backend.keyAt(frame++, std::string(1, c));
  };
  type("NODEATH");
  type("GRAVYTRAINZ");
  type("++>w");
  type("RAINBOW");
  const std::string moves[] = {kit::KeyRight, kit::KeyUp, "",         kit::KeyRight, kit::KeyDown,
                               kit::KeyLeft,  "",         kit::KeyUp, kit::KeyRight, ""};
  // A fixed seed makes each run press the same keys. The unsigned product wraps at 32 bits, which
  // is well defined.
  uint32_t seed = 12345;
  for (; frame < 400; ++frame) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits choose the move, as the low bits of such a generator repeat after a short
    // period. Three of the ten entries are empty and leave the frame without a key.
    const std::string& key = moves[(seed >> 16) % 10];
    if (!key.empty()) backend.keyAt(frame, key);
    // The eleven letters take frames 200 to 210 and move the counter on, so the moves resume at
    // 212. Frame 200 may get a move key as well as the M.
    if (frame == 200) type("MONOTONEw-<");
  }
}

TEST(PlayStep, GivesTheSameStateFrameByFrameWithDrawingOnAndOff) {
  GameHarness run;
  run.writeLevel("t.lev", SAMPLE_LEVEL);
  scriptKeys(run.backend);
  run.run("t.lev", 420);
  // A run that ended early would leave too little to compare; the three flags then show that the
  // typed codes took effect.
  ASSERT_GT(run.playFrames.size(), 300u);
  EXPECT_EQ(run.lastPlayFrame().state.godMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.supertiboMode, 1);
  EXPECT_EQ(run.lastPlayFrame().state.randomColourMode, 1);

  PlayBench bench(SAMPLE_LEVEL);
  GameState& state = bench.game.state;
  int moved = 0;
  for (size_t i = 0; i < run.playFrames.size(); ++i) {
    const PlayFrame& recorded = run.playFrames[i];
    takeFrameStart(recorded.state, state);
    // Read after takeFrameStart, which leaves tiboX alone, so a change counted below comes from
    // the step.
    const int xBefore = state.tiboX;
    const PlayOutcome outcome = playStep(bench.game, Drawing::Off);
    ASSERT_EQ(describe(state), describe(recorded.state)) << "frame " << i;
    // Gravity lives in the level header, outside the state that describe gets, so it is compared
    // on its own.
    ASSERT_EQ(bench.game.level.header.gravity, recorded.header.gravity) << "frame " << i;
    if (state.tiboX != xBefore) ++moved;
    // Play may end only at the goal and on the last recorded frame. A recording cut off by the
    // frame limit runs through the loop without coming here.
    if (outcome != PlayOutcome::Continue) {
      EXPECT_EQ(outcome, PlayOutcome::GoalReached);
      EXPECT_EQ(i + 1, run.playFrames.size()) << "play ended there";
      break;
    }
  }
  EXPECT_GT(moved, 100) << "the script kept Tibo moving";
}

// The rows pin down edges and order: in a level 250 high, y 250 still plays on and 251 falls. The
// Esc row is also at 251 yet answers Escape, so the key has to count before the fall.
TEST(PlayStep, AnswersHowTheFrameEnded) {
  struct Case {
    const char* what;
    int16_t tiboY, lives, godMode;
    std::string key;
    PlayOutcome outcome;
  };
  // Level 400 x 250, goal at (300, 0); Tibo at x 100 unless said.
  const Case cases[] = {
      {"nothing happens", 100, 5, 0, "", PlayOutcome::Continue},
      {"on the bottom edge", 250, 5, 0, "", PlayOutcome::Continue},
      {"below the level", 251, 5, 0, "", PlayOutcome::Fell},
      {"below the level in God mode", 251, 5, 1, "", PlayOutcome::Continue},
      {"Esc before the fall test", 251, 5, 0, kit::KeyEsc, PlayOutcome::Escape},
      {"no lives left", 100, -1, 0, "", PlayOutcome::GameOver},
  };
  for (const Case& c : cases) {
    for (Drawing drawing : {Drawing::Off, Drawing::On}) {
      // A fresh bench for each row and drawing mode, so that no state carries over from the step
      // before.
      PlayBench bench({"400,250,300,0,100,100,14,1,\"x\",1,0,0,0,0"});
      GameState& state = bench.game.state;
      state.tiboY = c.tiboY;
      state.lives = c.lives;
      state.godMode = c.godMode;
      state.frameKey = c.key;
      EXPECT_EQ(playStep(bench.game, drawing), c.outcome)
          << c.what << (drawing == Drawing::On ? ", drawn" : "");
    }
  }

  PlayBench atGoal({"400,250,300,0,350,20,14,1,\"x\",1,0,0,0,0"});  // inside 8 < y < 30
  EXPECT_EQ(playStep(atGoal.game, Drawing::Off), PlayOutcome::GoalReached);
  EXPECT_EQ(atGoal.game.state.goalReached, 1);
}

// The floor is 250 - 10 = 240. Tibo starts below it at 245, moving down at 10, and one step must
// bring him back up to it.
TEST(PlayStep, TheGodModeFloorHoldsTiboTenAboveTheBottomAndJumpsAt20) {
  PlayBench bench({"400,250,300,0,100,100,14,1,\"x\",1,0,0,0,0"});
  GameState& state = bench.game.state;
  state.godMode = 1;
  state.tiboY = 245;
  state.speedY = 10;
  EXPECT_EQ(playStep(bench.game, Drawing::Off), PlayOutcome::Continue);
  EXPECT_EQ(state.tiboY, 240);
  // The second step goes on from the 240 that the first one left. Since y grows downwards, -20 is
  // a speed upwards.
  state.frameKey = kit::KeyUp;
  EXPECT_EQ(playStep(bench.game, Drawing::Off), PlayOutcome::Continue);
  EXPECT_EQ(state.speedY, -20);
}

}  // namespace
}  // namespace tibo::game::test
