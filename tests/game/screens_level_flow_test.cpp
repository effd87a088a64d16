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

TEST(LevelFlow, SixFallsEndTheGameAfterTheDeathSequences) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  long gameOverPicture = -1;
  run.backend.onShow = [&](long frame, const kit::Picture&) {
    if (gameOverPicture < 0 && onGameOverScreen(run.playFrames)) {
      gameOverPicture = frame;
      run.backend.keyAt(frame + 1, "q");
    }
  };
  EXPECT_EQ(run.run("FALL.LEV", 3000), 0);
  EXPECT_FALSE(run.endedAtFrameLimit());

  std::vector<int> livesSeen;
  for (const PlayFrame& frame : run.playFrames) {
    if (livesSeen.empty() || livesSeen.back() != frame.state.lives) {
      livesSeen.push_back(frame.state.lives);
    }
  }
  EXPECT_EQ(livesSeen, (std::vector<int>{5, 4, 3, 2, 1, 0, -1}));
  // The sixth fall is followed by exactly one more frame start, which opens the game-over screen.
  EXPECT_EQ(firstWithLives(run.playFrames, -1), run.playFrames.size() - 2);
  ASSERT_GE(gameOverPicture, 0);
  EXPECT_EQ(run.backend.framesShown(), gameOverPicture + 1) << "a key ends the game-over screen";
}

TEST(LevelFlow, DeathSequenceShows129PicturesThenRespawnsFacingRight) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  run.backend.keyAt(1, kit::KeyLeft);  // facing -1 and a speed before the fall
  run.run("FALL.LEV", 300);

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

TEST(LevelFlow, TheLastDeathPictureIsWhiteWithTheTextAtItsCorner) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  bool checked = false;
  bool white = false;
  bool text = false;
  run.backend.onShow = [&](long frame, const kit::Picture&) {
    // Picture 129 of the first death: the frame before it presented picture `p`.
    if (checked || run.playFrames.empty()) return;
    if (frame != run.playFrames.back().picture + 129) return;
    checked = true;
    white = run.backend.shownPixel(0, 0) == 15 && run.backend.shownPixel(639, 199) == 15 &&
            run.backend.shownPixel(300, 120) == 15;
    text = showsText(run.backend, "You died!", 490, 193, 9);
  };
  run.run("FALL.LEV", 200);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(white);
  EXPECT_TRUE(text);
}

TEST(LevelFlow, DeathPicturesGrowTheBoxWithTheTextRidingOnItsEdge) {
  struct Pixel {
    int x, y, colour;
  };
  struct Case {
    int i;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    GameHarness run;
    run.writeLevel("fall.lev", {FallingLevel});
    bool seen = false;
    std::vector<int> shown;
    bool text = false;
    run.backend.onShow = [&](long frame, const kit::Picture&) {
      if (seen || run.playFrames.empty()) return;
      if (frame != run.playFrames.back().picture + 1 + c.i / 5) return;
      seen = true;
      for (const Pixel& p : c.pixels) shown.push_back(run.backend.shownPixel(p.x, p.y));
      text = showsText(run.backend, "You died!", c.i - 150,
                       static_cast<int>(std::nearbyint(c.i / 3.0 - 20)), 9);
    };
    run.run("FALL.LEV", 200);
    ASSERT_TRUE(seen);
    for (size_t k = 0; k < c.pixels.size(); ++k) {
      EXPECT_EQ(shown[k], c.pixels[k].colour) << c.pixels[k].x << ", " << c.pixels[k].y;
    }
    EXPECT_TRUE(text || !c.textOnScreen);
  }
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
  run.backend.keyAt(fallPicture, kit::KeyEsc);
  run.run("FALL.LEV", fallPicture + 20);

  const PlayFrame& last = run.lastPlayFrame();
  EXPECT_EQ(last.state.frameKey, kit::KeyEsc);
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
  run.backend.onShow = [&](long frame, const kit::Picture&) {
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

TEST(LevelFlow, GameOverTextsPileUpUntilAKey) {
  GameHarness run;
  run.writeLevel("fall.lev", {FallingLevel});
  long firstGameOver = -1;
  std::vector<long> litPixels;
  run.backend.onShow = [&](long frame, const kit::Picture& picture) {
    if (!onGameOverScreen(run.playFrames)) return;
    if (firstGameOver < 0) {
      firstGameOver = frame;
      run.backend.keyAt(frame + 300, "x");
    }
    long lit = 0;
    for (int i = 0; i < picture.width * picture.height; ++i) lit += picture.pixels[i] != 0;
    litPixels.push_back(lit);
  };
  EXPECT_EQ(run.run("FALL.LEV", 5000), 0);
  ASSERT_EQ(litPixels.size(), 300u);
  EXPECT_LE(litPixels.front(), 13 * 64) << "the page held the cleared background and one text";
  for (size_t i = 1; i < litPixels.size(); ++i) ASSERT_GE(litPixels[i], litPixels[i - 1]) << i;
  EXPECT_GT(litPixels.back(), 0);
}

}  // namespace
}  // namespace tibo::game::test
