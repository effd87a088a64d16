#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "routines/draw.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

// Level 100 tall whose goal box reaches below it: the second frame of play reaches the goal.
const std::string GoalInTwoFramesLevel = "640,100,0,92,50,99,14,1,\"x\",1,0,0,0,0";

// Where the title animation draws Tibo after `steps` steps from program start, while it is still
// on its way down and back from the right edge (62 <= steps <= 190): it turned at step 62, the
// first bounce, which made the colour 1.
struct BounceAfter {
  explicit BounceAfter(int steps)
      : x(625 - 5 * (steps - 62)), y(steps), walkFrame((steps - 1) % 4 + 1) {}
  int x, y, walkFrame;
  int facing = -1;
  int colour = 1;
};

TEST(Victory, TheTitleAnimationGoesOnFromWhereTheTitleMenuLeftIt) {
  GameHarness run;
  run.writeLevel("0.lev", {GoalInTwoFramesLevel});
  constexpr long PlayPressed = 70;
  run.backend.mouseAt(PlayPressed, 320, 50, 1);
  run.backend.mouseAt(PlayPressed + 1, 0, 0, 0);
  constexpr int VictoryPictures = 6;
  std::vector<std::string> differences;
  long firstVictoryPicture = -1;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (run.playFrames.empty() || run.playFrames.back().state.goalReached != 1) return;
    if (firstVictoryPicture < 0) {
      firstVictoryPicture = frame;
      run.backend.keyAt(frame + VictoryPictures, " ");
    }
    // 70 title pictures, the step of the frame that pressed Play, then one step a picture.
    const BounceAfter tibo(static_cast<int>(PlayPressed + 2 + frame - firstVictoryPicture));
    ScratchPage expected;
    routines::DrawTibo(expected.machine, tibo.x, tibo.y, tibo.facing, tibo.walkFrame, tibo.colour,
                       routines::Legs::Game);
    for (const auto& [text, y] : std::vector<std::pair<std::string, int>>{
             {"For Supertibo mode:", 70},
             {"Type GRAVYTRAINZ on level 0", 80},
             {"Press +/- to change gravity, < and > to change speed.", 90},
             {"You beat Tibo 2!! Noice!!", 60},
             {"Finish time: 0 seconds", 100}}) {
      routines::DrawText(expected.machine, text, centredX(text), y, 15);
    }
    const std::string difference = differencesOnWholeScreen(run.backend, expected.machine);
    if (!difference.empty()) differences.push_back(std::to_string(frame) + ": " + difference);
  };
  EXPECT_EQ(run.run("", 300), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());
  EXPECT_EQ(firstVictoryPicture, PlayPressed + 1) << "the level's first frame, then the victory";
  EXPECT_EQ(run.backend.framesShown(), firstVictoryPicture + VictoryPictures);
  EXPECT_TRUE(differences.empty()) << differences.front();
}

TEST(Victory, TheFinishTimeCountsTheFinalLevelOnly) {
  GameHarness run;
  // Level 0 is won at once, level 1 is walked for a while (a second a frame), level 2, the final
  // one, is won at once: the finish time is level 2's, not the run's.
  run.writeLevel("a.lev", {"640,200,0,80,50,100,14,1,\"b.lev\",1,0,1,0,0", WalkToGoalFloor});
  run.writeLevel("b.lev", {walkToGoalHeader("c.lev"), WalkToGoalFloor});
  run.writeLevel("c.lev", {"640,200,0,80,50,100,14,1,\"x\",1,0,1,0,0", WalkToGoalFloor});
  run.backend.setFrameCost(1.0);
  int panels = 0;
  long lastPanelPicture = -1;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (run.playFrames.empty() || run.playFrames.back().state.goalReached != 1) return;
    const long picture = run.playFrames.back().picture;
    if (picture == lastPanelPicture || frame != picture + 21) return;
    lastPanelPicture = picture;
    run.backend.keyAt(frame + 1, " ");
    if (panels++ == 0) {
      for (long f = frame + 2; f < frame + 5; ++f) run.backend.keyAt(f, pc::KeyRight);
    }
  };
  run.backend.mouseAt(0, 600, 195, 0);
  run.run("A.LEV", 120);

  long levelOneSeconds = 0;
  for (const auto& frame : run.playFrames) {
    if (frame.state.levelNumber == 1) levelOneSeconds = frame.state.levelTime;
  }
  ASSERT_GE(levelOneSeconds, 5) << "level 1 took its time";
  const GameState& won = run.lastPlayFrame().state;
  ASSERT_EQ(won.levelNumber, 2);
  ASSERT_EQ(won.goalReached, 1);
  EXPECT_TRUE(showsCentredText(run.backend, "Finish time: 0 seconds", 100));
}

TEST(Victory, ARunThatSpansMidnightOverflowsTheFinishTime) {
  GameHarness run;
  // Level 0 is won at once; level 1, the final one, starts just before midnight and is won a few
  // seconds after it, so clock - runStartClock is about -86400.
  run.writeLevel("a.lev", {"640,200,0,80,50,100,14,1,\"b.lev\",1,0,1,0,0", WalkToGoalFloor});
  run.writeLevel("b.lev", {walkToGoalHeader("x"), WalkToGoalFloor});
  run.backend.setFrameCost(1.0);
  run.backend.setStartTime(86399 - 24);
  bool panelSeen = false;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (panelSeen || run.playFrames.empty() || run.playFrames.back().state.goalReached != 1) {
      return;
    }
    if (frame != run.playFrames.back().picture + 21) return;
    panelSeen = true;
    run.backend.keyAt(frame + 1, " ");
    for (long f = frame + 2; f < frame + 5; ++f) run.backend.keyAt(f, pc::KeyRight);
  };
  run.backend.mouseAt(0, 600, 195, 0);
  run.run("A.LEV", 60);

  ASSERT_TRUE(panelSeen);
  const GameState& won = run.lastPlayFrame().state;
  ASSERT_EQ(won.levelNumber, 1);
  ASSERT_EQ(won.goalReached, 1);
  ASSERT_GT(won.runStartClock, 86000) << "level 1's clock started before midnight";
  ASSERT_LT(run.machine.timer(), 100.0f) << "and the level was won after it";
  EXPECT_EQ(run.game.state.errorNumber, 6);
  EXPECT_TRUE(showsCentredText(run.backend, "An error has occured...", 56));
  EXPECT_TRUE(showsCentredText(run.backend, "Unknown error:  6", 65));
}

}  // namespace
}  // namespace tibo::game::test
