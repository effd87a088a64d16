#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

// Tibo starts inside the goal, so the first frame of each level completes it.
std::string startInGoalHeader(const std::string& nextLevel) {
  return "640,200,0,80,50,100,14,1,\"" + nextLevel + "\",1,0,1,0,0";
}

struct PanelPixel {
  int x, y, colour;
};

// The panel on the white wipe: the filled box in 8, then outlines in 7, 15 and 7 inside it.
const PanelPixel PanelPixels[] = {
    {149, 100, 15}, {150, 100, 8},  {151, 100, 7},  {152, 100, 15}, {153, 100, 7},
    {154, 100, 8},  {150, 80, 8},   {151, 81, 7},   {152, 82, 15},  {153, 83, 7},
    {154, 84, 8},   {489, 125, 8},  {488, 124, 7},  {487, 123, 15}, {486, 122, 7},
    {485, 121, 8},  {490, 125, 15}, {300, 126, 15}, {300, 79, 15},  {160, 90, 8},
};

TEST(Completion, AboveLevelZeroTheFinishTimeIsTheFloorSinceTheLevelClockStarted) {
  GameHarness run;
  run.writeLevel("a.lev", {startInGoalHeader("b.lev"), WalkToGoalFloor});
  run.writeLevel("b.lev", {startInGoalHeader("c.lev"), WalkToGoalFloor});
  run.writeLevel("c.lev", {startInGoalHeader("x"), WalkToGoalFloor});
  // Chosen so that the floor, the nearest second and the time since level entry all differ.
  run.backend.setStartTime(43200.3);
  run.backend.setFrameCost(0.2);
  run.backend.mouseAt(0, 600, 195, 0);

  float clockAfterWipe = 0;
  int panelsSeen = 0;
  bool panelChecked = false;
  std::string wrongPixels;
  bool levelLine = false;
  std::string finishLine;
  bool finishShown = false;
  double sinceLevelClock = 0;
  double sinceEntry = 0;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (run.playFrames.empty()) return;
    const PlayFrame& last = run.playFrames.back();
    if (last.state.goalReached != 1) return;
    if (frame == last.picture + 20) clockAfterWipe = run.machine.timer();
    if (frame != last.picture + 21) return;
    run.backend.keyAt(frame + 1, " ");
    if (++panelsSeen != 2) return;
    panelChecked = true;
    for (const PanelPixel& p : PanelPixels) {
      const int shown = run.backend.shownPixel(p.x, p.y);
      if (shown != p.colour) {
        wrongPixels += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " +
                       std::to_string(shown) + "; ";
      }
    }
    levelLine = showsCentredText(run.backend, "You beat level  1!", 85);
    sinceLevelClock = static_cast<double>(clockAfterWipe) - last.state.levelStartClock;
    sinceEntry = static_cast<double>(clockAfterWipe) - last.state.levelEntryClock;
    finishLine =
        "Finish time: " + numberText(std::lround(std::floor(sinceLevelClock))) + " seconds";
    finishShown = showsCentredText(run.backend, finishLine, 95);
  };
  run.run("A.LEV", 80);

  ASSERT_TRUE(panelChecked);
  ASSERT_NE(std::floor(sinceLevelClock), std::nearbyint(sinceLevelClock));
  ASSERT_NE(std::floor(sinceLevelClock), std::floor(sinceEntry));
  EXPECT_EQ(wrongPixels, "");
  EXPECT_TRUE(levelLine);
  EXPECT_TRUE(finishShown) << finishLine;
}

// A next level named after a plain file of the system that never ends is refused as too large,
// at once, instead of being read for gigabytes.
TEST(Completion, ANextLevelThatNeverEndsFailsAtOnceWithOutOfMemory) {
  GameHarness run;
  run.writeLevel("a.lev", {startInGoalHeader("/proc/self/pagemap"), WalkToGoalFloor});
  run.backend.mouseAt(0, 600, 195, 0);
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (run.playFrames.empty() || run.playFrames.back().state.goalReached != 1) return;
    if (frame == run.playFrames.back().picture + 21) run.backend.keyAt(frame + 1, " ");
  };
  run.run("a.lev", 60);
  EXPECT_EQ(run.playFrames.size(), 1u);
  EXPECT_EQ(run.game.state.errorNumber, 7);
}

}  // namespace
}  // namespace tibo::game::test
