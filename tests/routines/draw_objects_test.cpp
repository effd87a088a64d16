#include <gtest/gtest.h>

#include <cmath>

#include "routines/draw.h"
#include "tests/support/machine_rig.h"

namespace tibo::routines {
namespace {

using test_support::PixelSet;
using test_support::pixelsOf;
using test_support::Rig;

// The centre of the body, far enough from the page's edges that nothing of the figure is clipped.
constexpr int X = 300;
constexpr int Y = 100;

// The body is 20 columns in radius and, at aspect 0.25, 5 rows. The head has radius 10 and sits 5
// rows higher, 20 columns towards the side faced. Nothing is filled, so the set also holds the
// parts where the two overlap.
PixelSet outlines(int facing, int colour) {
  Rig rig;
  rig.machine.circle(X, Y, 20, colour, 0.25);
  rig.machine.circle(X + 20 * facing, Y - 5, 10, colour);
  return pixelsOf(rig.machine, colour);
}

TEST(DrawTibo, ColourZeroShowsOnlyTheDarkGreyOutlines) {
  Rig rig;
  DrawTibo(rig.machine, X, Y, 1, 0, 0, Legs::Game);
  PixelSet expected = outlines(1, 8);
  expected.erase({X + 23, Y - 6});
  EXPECT_EQ(pixelsOf(rig.machine, 8), expected);
  // Grey and black together make up the whole page of 128000 pixels, so no other colour was drawn.
  EXPECT_EQ(pixelsOf(rig.machine, 0).size() + expected.size(), 640u * 200u);
}

TEST(DrawTibo, BodyAndHeadAreFilledWithLightOutlines) {
  struct Case {
    int colour, outline;
  };
  // The outline is the colour plus 8, held to 15: 4 gives 12, while 9 would give 17 and becomes
  // 15. The fill is held to 15 as well, which the colour 20 shows.
  for (const Case c : {Case{4, 12}, Case{9, 15}, Case{15, 15}, Case{20, 15}}) {
    Rig rig;
    DrawTibo(rig.machine, X, Y, 1, 0, c.colour, Legs::Game);
    const int fill = std::min(c.colour, 15);
    EXPECT_EQ(rig.machine.point(X, Y), fill) << c.colour;
    EXPECT_EQ(rig.machine.point(X - 15, Y + 1), fill) << c.colour;
    EXPECT_EQ(rig.machine.point(X + 27, Y - 5), fill) << c.colour;
    EXPECT_EQ(rig.machine.point(X + 23, Y - 6), 0) << c.colour;  // the eye
    // The head's outline comes last; the body's shows where the head does not cover it.
    Rig head;
    // The colour 1 serves only to collect the shape's pixels; the figure's own colours are
    // compared at those places.
    head.machine.circle(X + 20, Y - 5, 10, 1);
    for (auto [x, y] : pixelsOf(head.machine, 1)) {
      EXPECT_EQ(rig.machine.point(x, y), c.outline) << x << "," << y;
    }
    for (auto [x, y] : outlines(1, 1)) {
      // The head begins at X + 10, so the body's left half is clear of it.
      if (x < X) {
        EXPECT_EQ(rig.machine.point(x, y), c.outline) << x << "," << y;
      }
    }
    // Nothing spills outside the two ellipses.
    EXPECT_EQ(rig.machine.point(X - 21, Y), 0);
    EXPECT_EQ(rig.machine.point(X, Y + 6), 0);
  }
}

TEST(DrawTibo, FacingMovesHeadAndEyeButNotTheLegs) {
  // Facing 0 puts the head straight above the body's centre, with the eye in the same column.
  for (int facing : {-1, 0, 1}) {
    Rig rig;
    DrawTibo(rig.machine, X, Y, facing, 2, 2, Legs::Game);
    const int headX = X + 20 * facing;
    EXPECT_EQ(rig.machine.point(X + 23 * facing, Y - 6), 0) << facing;
    EXPECT_EQ(rig.machine.point(headX, Y - 9), 10) << facing;  // top of the head's outline
    EXPECT_EQ(rig.machine.point(headX, Y - 10), 0) << facing;
    EXPECT_EQ(rig.machine.point(headX + 10, Y - 5), 10) << facing;
    // The straight legs of frame 2 reach row Y + 10 at X - 12 and X + 12 whatever the facing.
    PixelSet legs;
    for (auto [x, y] : pixelsOf(rig.machine, 2)) {
      // The body ends at row Y + 5, so what remains in the fill colour below it is legs.
      if (y > Y + 5) legs.emplace(x, y);
    }
    PixelSet expected;
    for (int y = Y + 6; y <= Y + 10; ++y) expected.insert({{X - 12, y}, {X + 12, y}});
    EXPECT_EQ(legs, expected) << facing;
  }
}

TEST(DrawTibo, LegTablesOfGameAndEditor) {
  enum Feet { Left, Straight, Right, None };
  struct Case {
    int frame;
    Feet game, editor;
  };
  const Case cases[] = {{0, None, None},   {1, Left, Straight}, {2, Straight, Left},
                        {3, Right, Right}, {4, Straight, None}, {5, None, None},
                        {-1, None, None}};
  const auto feetOf = [](const pc::Machine& machine) {
    const auto lit = [&](int x, int y) { return machine.point(x, y) == 3; };
    if (lit(X - 18, Y + 9) && lit(X + 6, Y + 9)) return Left;
    if (lit(X - 12, Y + 10) && lit(X + 12, Y + 10)) return Straight;
    if (lit(X - 6, Y + 9) && lit(X + 18, Y + 9)) return Right;
    return None;
  };
  for (const Case& c : cases) {
    Rig game;
    DrawTibo(game.machine, X, Y, 1, c.frame, 3, Legs::Game);
    EXPECT_EQ(feetOf(game.machine), c.game) << "frame " << c.frame;
    Rig editor;
    DrawTibo(editor.machine, X, Y, 1, c.frame, 3, Legs::Editor);
    EXPECT_EQ(feetOf(editor.machine), c.editor) << "frame " << c.frame;
    if (c.game == None) {
      for (auto [x, y] : pixelsOf(game.machine, 3)) EXPECT_LE(y, Y + 5);
    }
  }
}

TEST(DrawTibo, FillStartingOffThePageIsSkipped) {
  Rig rig;
  // The body's centre at column -5 is off the page, so its fill has nowhere to start. The head's
  // centre is at -5 + 20 = 15, which is also where the body's outline ends on the right.
  DrawTibo(rig.machine, -5, Y, 1, 0, 4, Legs::Game);
  EXPECT_EQ(rig.machine.point(0, Y), 0);       // inside the body, which stays unfilled
  EXPECT_EQ(rig.machine.point(15, Y), 12);     // the body's outline
  EXPECT_EQ(rig.machine.point(15, Y - 5), 4);  // the head, whose centre is on the page
}

TEST(DrawPlatformAndWall, FillThenOutline) {
  Rig rig;
  DrawPlatform(rig.machine, 30, 20, 10, 10);
  DrawWall(rig.machine, 100, 50, 120, 60);
  EXPECT_EQ(rig.machine.point(20, 15), 6);
  EXPECT_EQ(rig.machine.point(10, 10), 4);
  EXPECT_EQ(rig.machine.point(30, 15), 4);
  EXPECT_EQ(rig.machine.point(110, 55), 8);
  EXPECT_EQ(rig.machine.point(120, 60), 7);
  EXPECT_EQ(test_support::countOf(rig.machine, 4), 2 * 21 + 2 * 9);
}

TEST(DrawGoal, RoundsItsCornersAndFloorsTheText) {
  Rig rig;
  DrawGoal(rig.machine, 10.5f, 20.7f);
  // Corners: 10.5 -> 10, 20.7 -> 21, 12.5 -> 12, 50.7 -> 51, 110.5 -> 110, 108.5 -> 108.
  for (auto [x, y] : {std::pair{10, 51}, {12, 51}, {108, 51}, {110, 51}, {12, 40}}) {
    EXPECT_EQ(rig.machine.point(x, y), 15) << x << "," << y;
  }
  EXPECT_EQ(rig.machine.point(11, 40), 7);
  EXPECT_EQ(rig.machine.point(109, 40), 7);
  EXPECT_EQ(rig.machine.point(13, 40), 0);
  for (auto [x, y] : {std::pair{10, 21}, {110, 21}, {10, 31}, {110, 31}, {80, 31}}) {
    EXPECT_EQ(rig.machine.point(x, y), 4) << x << "," << y;
  }
  EXPECT_EQ(rig.machine.point(100, 25), 6);
  EXPECT_EQ(rig.machine.point(111, 25), 0);
  // The text sits at (45, 21).
  Rig text;
  DrawText(text.machine, "Goal", 45, 21, 15);
  Rig shifted;
  DrawText(shifted.machine, "Goal", 46, 21, 15);
  const PixelSet goal = pixelsOf(rig.machine, 15);
  // Only containment can be checked, since the posts' outlines are white as well.
  for (auto pixel : pixelsOf(text.machine, 15)) EXPECT_TRUE(goal.count(pixel));
  bool shiftedFits = true;
  for (auto pixel : pixelsOf(shifted.machine, 15)) shiftedFits = shiftedFits && goal.count(pixel);
  // The text one column further right must not fit, which rules out a position rounded up to 46.
  EXPECT_FALSE(shiftedFits);
}

TEST(DelayLoop, SpendsWholePassesInOneWait) {
  struct Case {
    float count;
    long passes;
  };
  // A count is cut to whole passes: 3.9 gives 3, and anything below 1 gives none. Not-a-number
  // waits for nothing, and infinity is held to a thousand million passes so that the wait stays
  // finite.
  const Case cases[] = {{0.5f, 0}, {0.f, 0},         {-3.f, 0}, {1.f, 1},
                        {3.9f, 3}, {32767.f, 32767}, {NAN, 0},  {INFINITY, 1000000000}};
  for (const Case& c : cases) {
    Rig rig;
    rig.backend.setDelayQuantum(0.001);
    DelayLoop(rig.machine, c.count);
    // Each pass costs 0.001 s of virtual time, so 32767 passes make 32.767 s without the test
    // itself waiting.
    EXPECT_NEAR(rig.backend.virtualTime(), c.passes * 0.001, 1e-9) << c.count;
    EXPECT_EQ(rig.backend.framesShown(), 0);
  }
}

}  // namespace
}  // namespace tibo::routines
