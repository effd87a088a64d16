/*
 * Tests how play holds its frame rate: a delay count grows or shrinks with the measured rate and
 * is then spent as busy-wait passes. The first tests call the governor's functions directly on a
 * GameState, with a headless backend whose virtual time moves under the test's control. The later
 * ones run a level in which Tibo just rests, and read the same fields from the recorded play
 * frames and the display. One more test checks that keys are taken singly, frame by frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/governor.h"
#include "game/number_text.h"
#include "kit/headless_backend.h"
#include "kit/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// The header and its one platform, with the top at y 200 and Tibo at y 190, so he rests and
// nothing but the governor changes.
const std::string RestingLevel[] = {"2000,400,1800,0,100,190,14,1,\"x\",1,0,1,0,0",
                                    "0,200,2000,210"};

TEST(PlayGovernor, AdjustsTheDelayOutsideTheDeadBandAndShowsTheSign) {
  struct Case {
    int target, fps, delayBefore;
    const char* signBefore;
    int delayAfter;
    const char* signAfter;
  };
  // A difference of one frame either way is left alone, and a larger one is applied less that one.
  // At 30 against 25 the delay grows by 30 - 25 - 1 = 4; at 20 it changes by 20 - 25 + 1 = -4,
  // from 10 to 6. In the last case 32000 + 974 would be 32974, past the 16-bit maximum of 32767.
  const Case cases[] = {
      {25, 30, 0, "", 4, "-"},            // too fast: fps - target - 1 per frame
      {25, 20, 10, "", 6, "+"},           // too slow: fps - target + 1, a decrease
      {25, 0, 0, "", -24, "+"},           // the first second; the clamp comes later
      {25, 25, 7, "-", 7, ""},            // on target
      {25, 26, 7, "-", 7, "-"},           // one off: nothing changes, the old sign stays
      {25, 24, 7, "+", 7, "+"},           //
      {25, 26, 7, "", 7, ""},             //
      {0, 0, 3, "+", 3, ""},              // a target of 0 (an empty Delay answer)
      {-5, 0, 0, "", 4, "-"},             // a negative target is used as it stands
      {25, 1000, 32000, "", 32767, "-"},  // saturates instead of overflowing
  };
  // A fresh state for each case keeps one case's sign and delay out of the next.
  for (const Case& c : cases) {
    GameState state;
    state.targetFps = static_cast<int16_t>(c.target);
    state.fps = static_cast<int16_t>(c.fps);
    state.delayCount = static_cast<int16_t>(c.delayBefore);
    state.rateSign = c.signBefore;
    adjustGovernor(state);
    EXPECT_EQ(state.delayCount, c.delayAfter) << c.target << " at " << c.fps;
    EXPECT_EQ(state.rateSign, c.signAfter) << c.target << " at " << c.fps;
  }
}

TEST(PlayGovernor, TheDelayIsClampedAtZeroAndSpentAsBusyWaitPasses) {
  kit::HeadlessBackend backend;
  // One pass costs a millisecond of virtual time, so 250 passes must take 0.25 seconds.
  backend.setDelayQuantum(0.001);
  kit::Machine machine(backend);
  GameState state;
  state.delayCount = -24;
  const double before = backend.virtualTime();
  spendDelay(state, machine);
  EXPECT_EQ(state.delayCount, 0);
  // Exact equality is right here: a count clamped to zero spends no pass, so the time is not
  // touched at all.
  EXPECT_DOUBLE_EQ(backend.virtualTime(), before);

  state.delayCount = 250;
  spendDelay(state, machine);
  EXPECT_NEAR(backend.virtualTime() - before, 0.25, 1e-9);
}

TEST(PlayGovernor, FramesEndingASecondCountAsTheFirstOfTheNextAndMidnightRestartsIt) {
  kit::HeadlessBackend backend;
  backend.setStartTime(1000);
  kit::Machine machine(backend);
  GameState state;
  // The first call opens a second and counts itself in it. No frames came before, so the rate
  // stays 0.
  countFrame(state, machine);
  EXPECT_EQ(state.secondStart, machine.timer());
  EXPECT_EQ(state.framesThisSecond, 1);
  EXPECT_EQ(state.fps, 0);
  for (int i = 0; i < 9; ++i) countFrame(state, machine);
  EXPECT_EQ(state.framesThisSecond, 10);

  // More than a second has now passed. The next call publishes the 10 frames counted so far as the
  // rate and starts the new count at 1 with itself.
  backend.sleepFor(1.1);
  countFrame(state, machine);
  EXPECT_EQ(state.fps, 10);
  EXPECT_EQ(state.framesThisSecond, 1);
  EXPECT_EQ(state.secondStart, machine.timer());

  // A day has 86400 seconds, so this start lies ahead of any clock reading. Only the start is
  // reset: the old rate of 10 stays, and the count goes on from 1 to 2 because no full second was
  // measured.
  state.secondStart = 90000;  // a reading from before midnight
  countFrame(state, machine);
  EXPECT_EQ(state.secondStart, machine.timer());
  EXPECT_EQ(state.fps, 10);
  EXPECT_EQ(state.framesThisSecond, 2);
}

TEST(PlayGovernor, TheLevelClockRunsFromTheFirstFrameOfALaterLevelOnly) {
  kit::HeadlessBackend backend;
  backend.setStartTime(1000.2);
  kit::Machine machine(backend);
  // On level 0 the call leaves the clocks and the level time at zero.
  GameState level0;
  runLevelClock(level0, machine);
  EXPECT_EQ(level0.runStartClock, 0);
  EXPECT_EQ(level0.levelTime, 0);

  // The start is stored as a whole number, 1000 for 1000.2. The second call must not store it
  // again; it measures 1002.7 - 1000 = 2.7, which shows as 3.
  GameState level1;
  level1.levelNumber = 1;
  runLevelClock(level1, machine);
  EXPECT_EQ(level1.runStartClock, 1000);
  EXPECT_EQ(level1.levelStartClock, 1000);
  EXPECT_EQ(level1.levelTime, 0);
  backend.sleepFor(2.5);  // the clock now reads about 1002.7
  runLevelClock(level1, machine);
  EXPECT_EQ(level1.runStartClock, 1000);
  EXPECT_EQ(level1.levelTime, 3);
}

TEST(PlayGovernor, SettlesWithinOneFrameOfTheTargetAndTheDisplayShowsTheRate) {
  GameHarness run;
  run.writeLevel("t.lev", {RestingLevel[0], RestingLevel[1]});
  // At 5 ms a frame the game would run at up to 200 frames a second, so only the delay can bring
  // it down to 25.
  run.backend.setFrameCost(0.005);
  const long frames = 25 * 90;
  run.run("t.lev", frames);
  ASSERT_EQ(run.playFrames.size(), static_cast<size_t>(frames) + 1);

  // A measured rate of 0 asks for -24, which the clamp turns into no delay, while the plus sign
  // remains.
  const GameState& first = run.playFrames.front().state;
  EXPECT_EQ(first.fps, 0);
  EXPECT_EQ(first.rateSign, "+");
  EXPECT_EQ(first.delayCount, 0);

  // From the twentieth second on.
  for (size_t i = 25 * 20; i < run.playFrames.size(); ++i) {
    // The first 500 frames are skipped, as the delay is still being found there.
    const GameState& state = run.playFrames[i].state;
    ASSERT_GE(state.fps, 24) << "frame " << i;
    ASSERT_LE(state.fps, 26) << "frame " << i;
  }
  // One more play frame is recorded than pictures are shown, so the screen has to be compared with
  // the last frame that was shown.
  const GameState& last = run.lastShownPlayFrame().state;
  EXPECT_GT(last.delayCount, 0) << "the busy-wait makes up the difference";
  EXPECT_TRUE(showsText(run.backend, "FPS: " + numberText(last.fps), 350, 3, 15));
  EXPECT_TRUE(showsText(run.backend, last.rateSign, 430, 3, 15));
}

TEST(PlayGovernor, TheFirstSecondShowsRate0WithAPlusAndSpendsNoDelay) {
  GameHarness run;
  run.writeLevel("t.lev", {RestingLevel[0], RestingLevel[1]});
  run.run("t.lev", 20);
  for (const PlayFrame& frame : run.playFrames) {
    EXPECT_EQ(frame.state.fps, 0);
    EXPECT_EQ(frame.state.rateSign, "+");
    EXPECT_EQ(frame.state.delayCount, 0);
  }
  // The second blank belongs to the number's own text.
  EXPECT_TRUE(showsText(run.backend, "FPS:  0", 350, 3, 15));
  EXPECT_TRUE(showsText(run.backend, "+", 430, 3, 15));
}

TEST(PlayGovernor, TwoKeysTypedBetweenFramesAreTakenOnePerFrame) {
  GameHarness run;
  run.writeLevel("t.lev", {RestingLevel[0], RestingLevel[1]});
  run.backend.keyAt(4, kit::KeyRight);
  run.backend.keyAt(4, "A");
  run.run("t.lev", 8);
  const size_t right = indexOfKey(run.playFrames, kit::KeyRight);
  // Both keys are queued for the same frame. The frames after the arrow must show "A" and then
  // nothing, so the second key waits its turn and is neither lost nor repeated.
  ASSERT_LT(right + 2, run.playFrames.size());
  EXPECT_EQ(run.playFrames[right - 1].state.frameKey, "");
  EXPECT_EQ(run.playFrames[right + 1].state.frameKey, "A");
  EXPECT_EQ(run.playFrames[right + 2].state.frameKey, "");
}

}  // namespace
}  // namespace tibo::game::test
