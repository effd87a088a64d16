#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/governor.h"
#include "game/number_text.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// One platform, from (0, 200) to (2000, 210), holds Tibo still at (100, 190), and the goal is far
// away at x 1800, so the level does not disturb the timing. The platform count in the first line
// has to match the lines that follow it.
const std::string RestingLevel[] = {"2000,400,1800,0,100,190,14,1,\"x\",1,0,1,0,0",
                                    "0,200,2000,210"};

TEST(PlayGovernor, AdjustsTheDelayOutsideTheDeadBandAndShowsTheSign) {
  struct Case {
    int target, fps, delayBefore;
    const char* signBefore;
    int delayAfter;
    const char* signAfter;
  };
  const Case cases[] = {
      {25, 30, 0, "", 4, "-"},            // too fast: fps - target - 1 per frame
      {25, 20, 10, "", 6, "+"},           // too slow: fps - target + 1, a decrease
      {25, 0, 0, "", -24, "+"},           // the first second; the clamp comes later
      {25, 25, 7, "-", 7, ""},            // on target
      {25, 26, 7, "-", 7, "-"},           // one off: nothing changes, the old sign stays
      {25, 24, 7, "+", 7, "+"},           //
      {25, 26, 7, "", 7, ""},             //
      {0, 0, 3, "+", 3, ""},              // a target of 0 (a Delay answer of 0)
      {-5, 0, 0, "", 4, "-"},             // a negative target is used as it stands
      {25, 1000, 32000, "", 32767, "-"},  // saturates instead of overflowing
  };
  // A fresh record for each case keeps signs and delays from carrying over. The correction is one
  // less than the error, so it fades to nothing at the edge of the dead band: 26 against 25 would
  // give 1 - 1 = 0.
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
  platform::HeadlessBackend backend;
  backend.setDelayQuantum(0.001);
  pc::Machine machine(backend);
  GameState state;
  state.delayCount = -24;
  const double before = backend.virtualTime();
  spendDelay(state, machine);
  EXPECT_EQ(state.delayCount, 0);
  EXPECT_DOUBLE_EQ(backend.virtualTime(), before);

  state.delayCount = 250;
  spendDelay(state, machine);
  EXPECT_NEAR(backend.virtualTime() - before, 0.25, 1e-9);
}

TEST(PlayGovernor, FramesEndingASecondCountAsTheFirstOfTheNextAndMidnightRestartsIt) {
  platform::HeadlessBackend backend;
  backend.setStartTime(1000);
  pc::Machine machine(backend);
  GameState state;
  countFrame(state, machine);
  EXPECT_EQ(state.secondStart, machine.timer());
  EXPECT_EQ(state.framesThisSecond, 1);
  EXPECT_EQ(state.fps, 0);
  for (int i = 0; i < 9; ++i) countFrame(state, machine);
  EXPECT_EQ(state.framesThisSecond, 10);

  backend.sleepFor(1.1);
  countFrame(state, machine);
  EXPECT_EQ(state.fps, 10);
  EXPECT_EQ(state.framesThisSecond, 1);
  EXPECT_EQ(state.secondStart, machine.timer());

  state.secondStart = 90000;  // a reading from before midnight
  countFrame(state, machine);
  EXPECT_EQ(state.secondStart, machine.timer());
  EXPECT_EQ(state.fps, 10);
  EXPECT_EQ(state.framesThisSecond, 2);
}

TEST(PlayGovernor, TheLevelClockRunsFromTheFirstFrameOfALaterLevelOnly) {
  platform::HeadlessBackend backend;
  backend.setStartTime(1000.2);
  pc::Machine machine(backend);
  GameState level0;
  runLevelClock(level0, machine);
  EXPECT_EQ(level0.runStartClock, 0);
  EXPECT_EQ(level0.levelTime, 0);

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
  // At 5 milliseconds a frame the game would run well above 25 frames a second, so the governor
  // has to add delay. 25 * 90 frames are about 90 seconds at the target rate, which leaves time to
  // settle.
  run.backend.setFrameCost(0.005);
  const long frames = 25 * 90;
  run.run("t.lev", frames);
  // The harness records one frame more than the limit, so the screen is compared with
  // lastShownPlayFrame below and not simply with the last record.
  ASSERT_EQ(run.playFrames.size(), static_cast<size_t>(frames) + 1);

  const GameState& first = run.playFrames.front().state;
  // No second has ended yet, so the rate is 0 and the correction is -24, which the clamp turns
  // into 0.
  EXPECT_EQ(first.fps, 0);
  EXPECT_EQ(first.rateSign, "+");
  EXPECT_EQ(first.delayCount, 0);

  // From the twentieth second on.
  for (size_t i = 25 * 20; i < run.playFrames.size(); ++i) {
    // 24 to 26 is the dead band. Inside it the delay no longer changes, so the rate may stay one
    // off the target.
    const GameState& state = run.playFrames[i].state;
    ASSERT_GE(state.fps, 24) << "frame " << i;
    ASSERT_LE(state.fps, 26) << "frame " << i;
  }
  const GameState& last = run.lastShownPlayFrame().state;
  EXPECT_GT(last.delayCount, 0) << "the busy-wait makes up the difference";
  EXPECT_TRUE(showsText(run.backend, "FPS: " + numberText(last.fps), 350, 3, 15));
  EXPECT_TRUE(showsText(run.backend, last.rateSign, 430, 3, 15));
}

TEST(PlayGovernor, TheFirstSecondShowsRate0WithAPlusAndSpendsNoDelay) {
  GameHarness run;
  run.writeLevel("t.lev", {RestingLevel[0], RestingLevel[1]});
  // 20 frames are over before the first second ends, so the rate stays 0 throughout and each
  // correction of -24 is clamped away again.
  run.run("t.lev", 20);
  for (const PlayFrame& frame : run.playFrames) {
    EXPECT_EQ(frame.state.fps, 0);
    EXPECT_EQ(frame.state.rateSign, "+");
    EXPECT_EQ(frame.state.delayCount, 0);
  }
  EXPECT_TRUE(showsText(run.backend, "FPS:  0", 350, 3, 15));
  EXPECT_TRUE(showsText(run.backend, "+", 430, 3, 15));
}

TEST(PlayGovernor, TwoKeysTypedBetweenFramesAreTakenOnePerFrame) {
  GameHarness run;
  run.writeLevel("t.lev", {RestingLevel[0], RestingLevel[1]});
  run.backend.keyAt(4, pc::KeyRight);
  run.backend.keyAt(4, "A");
  run.run("t.lev", 8);
  const size_t right = indexOfKey(run.playFrames, pc::KeyRight);
  ASSERT_LT(right + 2, run.playFrames.size());
  EXPECT_EQ(run.playFrames[right - 1].state.frameKey, "");
  EXPECT_EQ(run.playFrames[right + 1].state.frameKey, "A");
  EXPECT_EQ(run.playFrames[right + 2].state.frameKey, "");
}

// A clock that moves on by a fixed step at every reading.
class SteppingClock : public platform::HeadlessBackend {
 public:
  SteppingClock(double start, double step) : reading_(start), step_(step) {}
  // Returning the old value before stepping makes the number of readings visible: code that reads
  // the clock twice gets two different times.
  double secondsSinceMidnight() override {
    const double now = reading_;
    reading_ += step_;
    return now;
  }

 private:
  double reading_;
  double step_;
};

TEST(PlayGovernor, TheRunAndTheLevelClockStartFromOneReading) {
  // The readings 1000.4 and 1000.6 lie on either side of a whole second.
  SteppingClock clock(1000.4, 0.2);
  pc::Machine machine(clock);
  GameState state;
  state.levelNumber = 1;
  runLevelClock(state, machine);
  EXPECT_EQ(state.runStartClock, 1000);
  EXPECT_EQ(state.levelStartClock, 1000);
  EXPECT_EQ(state.levelTime, 1) << "from the next reading, 1000.6 - 1000";
}

TEST(PlayGovernor, LevelEntryZeroesTheClocksAndEveryLaterLevelRestartsThem) {
  GameHarness run;
  for (const char* name : {"a.lev", "b.lev", "c.lev"}) {
    const std::string next = name[0] == 'a' ? "b.lev" : name[0] == 'b' ? "c.lev" : "x";
    // The goal box 120 < x < 220 is three frames of a right arrow press away.
    run.writeLevel(name,
                   {"2000,400,120,170,100,190,14,1,\"" + next + "\",1,0,1,0,0", RestingLevel[1]});
  }
  // The held left button ends every completion wait; play does not look at it.
  run.backend.mouseAt(0, 0, 0, 1);
  // 200 frames on each level, then the right arrow to its goal.
  int framesOnLevel = 0;
  int16_t levelOfLastFrame = 0;
  std::vector<bool> hudShowsLevelTime;
  run.onPlayFrame = [&](const Game& game) {
    if (game.state.levelNumber != levelOfLastFrame) framesOnLevel = 0;
    levelOfLastFrame = game.state.levelNumber;
    if (++framesOnLevel == 200) run.backend.keyAt(run.machine.frameCount() + 1, pc::KeyRight);
  };
  run.backend.onShow = [&](long picture, const pc::Picture&) {
    if (run.playFrames.empty() || run.playFrames.back().picture != picture) return;
    const GameState& shown = run.playFrames.back().state;
    // At the goal the frame ends before the display is drawn; the wipe shows this picture.
    if (shown.goalReached == 1) return;
    hudShowsLevelTime.push_back(
        showsText(run.backend, "Level time: " + numberText(shown.levelTime), 500, 3, 15));
  };
  run.run("a.lev", 480);

  std::vector<std::vector<GameState>> levels(3);
  for (const PlayFrame& frame : run.playFrames) {
    ASSERT_LT(frame.state.levelNumber, 3);
    levels[frame.state.levelNumber].push_back(frame.state);
  }
  ASSERT_EQ(levels[0].size(), 203u);
  ASSERT_EQ(levels[1].size(), 203u);
  ASSERT_GE(levels[2].size(), 3u);
  EXPECT_GT(hudShowsLevelTime.size(), 400u);
  EXPECT_EQ(std::count(hudShowsLevelTime.begin(), hudShowsLevelTime.end(), false), 0);

  for (const GameState& state : levels[0]) {
    ASSERT_EQ(state.levelTime, 0);
    ASSERT_EQ(state.runStartClock, 0);
    ASSERT_EQ(state.levelStartClock, 0);
  }
  // About 60 frames a second: 200 frames are over three seconds.
  const GameState& firstOf1 = levels[1].front();
  EXPECT_GT(firstOf1.runStartClock, 0);
  EXPECT_EQ(firstOf1.levelStartClock, firstOf1.runStartClock);
  EXPECT_EQ(firstOf1.levelTime, 0);
  for (size_t i = 1; i < levels[1].size(); ++i) {
    ASSERT_EQ(levels[1][i].runStartClock, firstOf1.runStartClock);
    ASSERT_GE(levels[1][i].levelTime, levels[1][i - 1].levelTime);
  }
  EXPECT_GE(levels[1].back().levelTime, 3);

  const GameState& firstOf2 = levels[2].front();
  EXPECT_GT(firstOf2.runStartClock, firstOf1.runStartClock + 3) << "restarted at the new level";
  EXPECT_EQ(firstOf2.levelStartClock, firstOf2.runStartClock);
  EXPECT_EQ(firstOf2.levelTime, 0);
}

}  // namespace
}  // namespace tibo::game::test
