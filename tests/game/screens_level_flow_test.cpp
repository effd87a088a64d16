#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/number_text.h"
#include "pc/keyboard.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

// Index of the first frame of play from `from` on with `lives`; frames.size() when none.
size_t firstWithLives(const std::vector<PlayFrame>& frames, int lives, size_t from = 0) {
  for (size_t i = from; i < frames.size(); ++i) {
    if (frames[i].state.lives == lives) return i;
  }
  return frames.size();
}

// The first fall of the falling level: 129 death pictures, a white box growing from the top-left
// corner with the text riding on its edge, then Tibo back at the start facing right.
TEST(LevelFlow, DeathSequenceGrowsTheBoxIn129PicturesThenRespawnsFacingRight) {
  struct Pixel {
    int x, y, colour;
  };
  struct Case {
    int i;                      // the box's right edge; picture 1 + i / 5 of the sequence
    std::vector<Pixel> pixels;  // the box and what still shows of the head-up display beside it
    bool textOnScreen;
  };
  // The head-up display under the box: a panel in 8 with outlines in 7, 15 and 7 from (1, 1) on.
  const Case cases[] = {
      {0, {{0, 0, 15}, {1, 1, 7}}, false},
      // i / 3 = 1.67 goes to row 2, not 1.
      {5, {{5, 2, 15}, {1, 2, 15}, {6, 1, 7}, {1, 3, 7}}, false},
      // 106.67 goes to row 107; the text at 86.67 to 87.
      {320, {{320, 107, 15}, {0, 107, 15}, {320, 0, 15}, {100, 50, 15}}, true},
      // The last picture is white all over, the text at its corner.
      {640, {{0, 0, 15}, {639, 199, 15}, {300, 120, 15}}, true},
  };
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  run.backend.keyAt(1, pc::KeyLeft);  // facing -1 and a speed before the fall
  std::vector<std::vector<int>> shown(std::size(cases));
  std::vector<bool> text(std::size(cases), false);
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (run.playFrames.empty()) return;
    for (size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      if (!shown[k].empty() || frame != run.playFrames.back().picture + 1 + c.i / 5) continue;
      for (const Pixel& p : c.pixels) shown[k].push_back(run.backend.shownPixel(p.x, p.y));
      text[k] = showsText(run.backend, "You died!", c.i - 150,
                          static_cast<int>(std::nearbyint(c.i / 3.0 - 20)), 9);
    }
  };
  run.run("FALL.LEV", 300);

  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.i);
    ASSERT_EQ(shown[k].size(), c.pixels.size());
    for (size_t j = 0; j < c.pixels.size(); ++j) {
      EXPECT_EQ(shown[k][j], c.pixels[j].colour) << c.pixels[j].x << ", " << c.pixels[j].y;
    }
    EXPECT_TRUE(text[k] || !c.textOnScreen);
  }
  const size_t death = firstWithLives(run.playFrames, 4);
  ASSERT_LT(death, run.playFrames.size());
  ASSERT_GT(death, 0u);
  const GameState& before = run.playFrames[death - 1].state;
  const GameState& after = run.playFrames[death].state;
  EXPECT_EQ(before.facing, -1);
  EXPECT_EQ(run.playFrames[death].picture - run.playFrames[death - 1].picture, 1 + 129);
  EXPECT_EQ(after.tiboX, 100);
  EXPECT_EQ(after.tiboY, 10);
  EXPECT_EQ(after.speedX, 0);
  EXPECT_EQ(after.facing, 1);
  EXPECT_EQ(after.speedY, 10) << "the speed of the fall is kept";
}

TEST(LevelFlow, EscInTheFrameOfTheFallCostsNoLife) {
  // A first run finds the frame of the fall; the second presses Esc in exactly that frame.
  long fallPicture = -1;
  {
    GameHarness probe;
    probe.writeLevel("fall.lev", {FallingLevel});
    probe.run("FALL.LEV", 200);
    const size_t death = firstWithLives(probe.playFrames, 4);
    ASSERT_LT(death, probe.playFrames.size());
    fallPicture = probe.playFrames[death - 1].picture + 1;
  }
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  run.backend.keyAt(fallPicture, pc::KeyEsc);
  run.run("FALL.LEV", fallPicture + 20);

  const PlayFrame& last = run.lastPlayFrame();
  EXPECT_EQ(last.state.frameKey, pc::KeyEsc);
  EXPECT_GT(last.state.tiboY, 100) << "Tibo was below the level in that frame";
  EXPECT_EQ(last.state.lives, 5);
  EXPECT_EQ(last.picture, fallPicture) << "no death sequence was shown";
  EXPECT_GT(run.game.state.titleBounce.bounceY, 0) << "the title menu ran after Esc";
}

TEST(LevelFlow, GoalAndFallInOneFrameTheGoalWins) {
  // Level 100 tall, the goal box reaching below it (y 101..121): the second frame takes Tibo from
  // y 99 to 101, inside the goal and below the level at once.
  GameHarness run;
  run.writeLevel("edge.lev", {"640,100,0,92,50,99,14,1,\"x\",1,0,0,0,0"});
  long victoryPicture = -1;
  bool noHint = false;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (victoryPicture >= 0 || run.playFrames.empty()) return;
    if (run.playFrames.back().state.goalReached != 1) return;
    victoryPicture = frame;
    noHint =
        !showsText(run.backend, "For Supertibo mode:", centredX("For Supertibo mode:"), 70, 15);
    run.backend.keyAt(frame + 1, " ");
  };
  EXPECT_EQ(run.run("EDGE.LEV", 300), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());

  ASSERT_EQ(run.playFrames.size(), 2u);
  EXPECT_EQ(run.playFrames[0].state.goalReached, 0);
  const GameState& frame = run.playFrames[1].state;
  EXPECT_EQ(frame.tiboY, 101);
  EXPECT_EQ(frame.goalReached, 1);
  EXPECT_EQ(frame.lives, 5);
  EXPECT_EQ(run.playFrames[1].picture, 1) << "no death sequence before the victory";
  EXPECT_TRUE(showsText(run.backend, "You beat Tibo 2!! Noice!!",
                        centredX("You beat Tibo 2!! Noice!!"), 60, 15));
  EXPECT_TRUE(noHint) << "a command-line start shows no Supertibo hint";
  // Level 0's clock does not run: the finish time counts from the level's entry, not midnight.
  EXPECT_TRUE(showsText(run.backend, "Finish time: 0 seconds", centredX("Finish time: 0 seconds"),
                        100, 15));
}

TEST(LevelFlow, CompletionWaitDiscardsKeysOfTheWipeAndEndsOnTheLeftButton) {
  GameHarness run;
  // Tibo starts inside the goal of the first level, which leads to a second one.
  run.writeLevel("a.lev", {"640,200,0,80,50,100,14,1,\"b.lev\",1,0,0,0,0"});
  run.writeLevel("b.lev", {"640,200,400,0,50,100,14,3,\"x\",1,0,0,0,0"});
  run.backend.typeAt(3, "abc");          // during the wipe (pictures 0..20)
  run.backend.mouseAt(60, 600, 100, 2);  // the right button does not end the wait
  run.backend.mouseAt(80, 600, 100, 1);
  run.run("A.LEV", 100);

  ASSERT_GE(run.playFrames.size(), 2u);
  EXPECT_EQ(run.playFrames[0].state.goalReached, 1);
  const PlayFrame& next = run.playFrames[1];
  EXPECT_EQ(next.picture, 80) << "the wait ended at the left button, not at the keys or the right";
  EXPECT_EQ(next.state.levelNumber, 1);
  EXPECT_EQ(next.state.levelFileName, "b.lev");
  EXPECT_EQ(next.state.goalReached, 0);
  EXPECT_EQ(next.state.framesThisSecond, 1) << "the frame counter restarted";
  EXPECT_EQ(next.state.frameKey, "") << "the keys typed during the wipe were thrown away";
}

}  // namespace
}  // namespace tibo::game::test
