#include <gtest/gtest.h>

#include "game/hidden_modes.h"
#include "platform/headless/headless_backend.h"

namespace tibo::game {
namespace {

// A game on a cleared game screen, and a second machine whose generator runs alongside: both start
// from the same seed, so the twin tells which random colours the game draws next.
struct ModesBench {
  ModesBench() {
    machine.setGameScreen();
    machine.clear();
    game.level.header.tiboColor = 3;
  }
  // The fraction times 14 is cut to 0..13 and moved up by one: 0.5 gives 8, 0.99 gives 14.
  int nextTwinColour() { return static_cast<int>(twin.rnd() * 14.0f) + 1; }
  // True when the game's generator is where the twin's is.
  bool inStepWithTwin() { return machine.rnd() == twin.rnd(); }

  platform::HeadlessBackend backend;
  pc::Machine machine{backend};
  Game game{machine};
  platform::HeadlessBackend twinBackend;
  pc::Machine twin{twinBackend};
};

TEST(HiddenModes, FirstPassColourFollowsTheModes) {
  struct Case {
    int16_t random, white;
    bool drawsRandom;
    int colour;  // when not random
  };
  // With both modes on the answer is -1 and no random number may be used up. The 0 in the random
  // row is never compared.
  const Case cases[] = {
      {0, 0, false, 3},
      {0, 1, false, 15},
      {1, 0, true, 0},
      {1, 1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "random " << c.random << " white " << c.white);
    ModesBench bench;
    bench.game.state.randomColourMode = c.random;
    bench.game.state.whiteTiboMode = c.white;
    const int colour = firstPassColour(bench.game);
    if (c.drawsRandom) {
      EXPECT_EQ(colour, bench.nextTwinColour());
    } else {
      EXPECT_EQ(colour, c.colour);
    }
    EXPECT_TRUE(bench.inStepWithTwin());
  }
}

TEST(HiddenModes, RandomOverlayFillsThenOutlinesInTwoNewColours) {
  ModesBench bench;
  bench.game.state.randomColourMode = 1;
  randomOverlay(bench.game, 10, 10, 50, 30);
  // The fill is drawn before the outline; swapping these two lines would swap the expected
  // colours.
  const int fill = bench.nextTwinColour();
  const int outline = bench.nextTwinColour();
  EXPECT_EQ(bench.machine.point(30, 20), fill);
  EXPECT_EQ(bench.machine.point(10, 10), outline);
  EXPECT_EQ(bench.machine.point(50, 25), outline);
  EXPECT_TRUE(bench.inStepWithTwin());

  ModesBench off;
  randomOverlay(off.game, 10, 10, 50, 30);
  EXPECT_EQ(off.machine.point(30, 20), 0);
  EXPECT_TRUE(off.inStepWithTwin()) << "no random number is drawn with the mode off";
}

TEST(HiddenModes, RandomBackgroundOnlyInRandomColourMode) {
  ModesBench bench;
  bench.machine.setBackground(2);
  randomBackground(bench.game);
  EXPECT_EQ(bench.machine.background(), 2);
  bench.game.state.randomColourMode = 1;
  // The call above with the mode off must not have used a number, or this sequence would run one
  // draw ahead of the twin.
  for (int i = 0; i < 50; ++i) {
    randomBackground(bench.game);
    ASSERT_EQ(bench.machine.background(), bench.nextTwinColour());
  }
}

TEST(HiddenModes, RandomColoursStayWithin1To14) {
  ModesBench bench;
  for (int i = 0; i < 100000; ++i) {
    const int colour = randomColour(bench.machine);
    ASSERT_GE(colour, 1);
    ASSERT_LE(colour, 14);
  }
}

TEST(HiddenModes, SecondTiboBlinksRedAndYellowInSupertiboMode) {
  ModesBench bench;
  GameState& state = bench.game.state;
  // Less the camera, Tibo stands at (320, 100) on the screen, so the pixel read at (300, 100) lies
  // 20 to the left of his centre.
  state.tiboX = 400;
  state.tiboY = 150;
  state.cameraX = 80;
  state.cameraY = 50;
  state.facing = 1;
  state.walkFrame = 2;
  drawSecondTibo(bench.game);
  EXPECT_EQ(bench.machine.point(300, 100), 0) << "nothing is drawn outside Supertibo mode";

  state.supertiboMode = 1;
  // The body's second outline is drawn in the colour + 8: 4 gives 12, 14 gives 15.
  for (int expected : {12, 15, 12}) {
    // Without clearing, a pixel left by the previous pass could pass for this one's.
    bench.machine.clear();
    drawSecondTibo(bench.game);
    EXPECT_EQ(bench.machine.point(300, 100), expected);
  }
  // The phase is kept in the state between calls, which is how the colours alternate; three
  // drawings leave it at 1.
  EXPECT_EQ(state.blinkPhase, 1);
}

}  // namespace
}  // namespace tibo::game
