#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "game/number_text.h"
#include "pc/keyboard.h"
#include "tests/game/game_harness.h"

namespace tibo::game::test {
namespace {

// A floor with its top at y 110; Tibo starts resting on it at (50, 100), the goal box spans
// x 150..250 and y 88..110, so three right presses carry him in.
const std::string Floor = "0,110,600,120";
// The last five numbers hold the object counts; the single 1 among the last four announces one
// platform, which is the Floor line that has to follow the header.
std::string header(const std::string& nextLevel, int background) {
  return "640,200,150,80,50,100,14," + std::to_string(background) + ",\"" + nextLevel +
         "\",1,0,1,0,0";
}

void walkRightFrom(platform::HeadlessBackend& backend, long frame) {
  for (long f = frame; f < frame + 3; ++f) backend.keyAt(f, pc::KeyRight);
}

bool showsCentred(const platform::HeadlessBackend& backend, const std::string& text, int y) {
  return showsText(backend, text, centredX(text), y, 15);
}

// Title -> Play -> level 0 -> goal -> completion -> key -> level 1 (final) -> goal -> victory ->
// key -> end of program.
TEST(TypicalRun, PlayThroughTwoLevelsToTheVictoryAndExit) {
  GameHarness run;
  run.writeLevel("0.lev", {header("1.lev", 1), Floor});
  run.writeLevel("1.lev", {header("X", 2), Floor});
  run.backend.mouseAt(2, 320, 50, 1);  // Play
  run.backend.mouseAt(3, 320, 50, 0);
  walkRightFrom(run.backend, 5);

  std::map<long, float> clockAtShow;
  std::map<long, float> clockAtPlayFrame;
  run.onPlayFrame = [&](const Game& game) {
    clockAtPlayFrame[static_cast<long>(run.playFrames.size()) - 1] = game.machine.timer();
  };
  long completionPanel = -1;
  long victoryPicture = -1;
  bool completionTexts = false;
  bool victoryTexts = false;
  bool hintTexts = false;
  std::string victoryTimeLine;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    clockAtShow[frame] = run.machine.timer();
    if (run.playFrames.empty()) return;
    const PlayFrame& last = run.playFrames.back();
    if (last.state.goalReached != 1) return;
    if (last.header.nextLevel == "1.lev" && frame == last.picture + 21) {
      // The panel after the 21 pictures of the wipe; the clock was read after the last of them.
      completionPanel = frame;
      const long finish =
          static_cast<long>(std::floor(clockAtShow[frame - 1] - last.state.levelEntryClock));
      completionTexts =
          showsCentred(run.backend, "You beat level  0!", 85) &&
          showsCentred(run.backend, "Finish time: " + numberText(finish) + " seconds", 95) &&
          showsCentred(run.backend, "Hit a key to go to the next level", 110);
      run.backend.keyAt(frame + 1, " ");
      walkRightFrom(run.backend, frame + 4);
    }
    if (last.header.nextLevel == "X" && frame == last.picture) {
      victoryPicture = frame;
      const float clock = clockAtPlayFrame[static_cast<long>(run.playFrames.size()) - 1];
      const long finish = std::lround(std::nearbyint(clock - last.state.runStartClock));
      victoryTimeLine = "Finish time:" + numberText(finish) + " seconds";
      victoryTexts = showsCentred(run.backend, "You beat Tibo 2!! Noice!!", 60) &&
                     showsCentred(run.backend, victoryTimeLine, 100);
      hintTexts =
          showsCentred(run.backend, "For Supertibo mode:", 70) &&
          showsCentred(run.backend, "Type GRAVYTRAINZ on level 0", 80) &&
          showsCentred(run.backend, "Press +/- to change gravity, < and > to change speed.", 90);
      run.backend.keyAt(frame + 1, "\r");
    }
  };

  EXPECT_EQ(run.run("", 2000), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());

  ASSERT_GE(completionPanel, 0) << "the completion screen was not reached";
  EXPECT_TRUE(completionTexts);
  ASSERT_GE(victoryPicture, 0) << "the victory screen was not reached";
  EXPECT_TRUE(victoryTexts) << victoryTimeLine;
  EXPECT_TRUE(hintTexts) << "a run begun with Play shows the Supertibo hint";
  EXPECT_EQ(run.backend.framesShown(), victoryPicture + 1) << "the key ends the victory screen";

  bool sawLevel1 = false;
  for (const PlayFrame& frame : run.playFrames) {
    const bool onLevel1 = frame.header.nextLevel == "X";
    sawLevel1 = sawLevel1 || onLevel1;
    EXPECT_EQ(frame.state.levelNumber, onLevel1 ? 1 : 0);
    EXPECT_EQ(frame.state.levelFileName, onLevel1 ? "1.lev" : "0.lev");
    EXPECT_EQ(frame.state.lives, 5);
    EXPECT_EQ(frame.state.startedByPlay, 1);
  }
  EXPECT_TRUE(sawLevel1);
  EXPECT_EQ(run.game.state.goalReached, 1) << "only completion clears it; the victory does not";
}

}  // namespace
}  // namespace tibo::game::test
