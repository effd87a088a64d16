#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/machine_rig.h"

namespace tibo::pc {
namespace {

using test_support::pixelsOf;
using test_support::Rig;

struct Extent {
  // The limits start inside out, so the first pixel replaces them. If no pixel has the colour,
  // left stays greater than right.
  int left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
};

Extent extentOf(const Machine& machine, int colour) {
  Extent extent;
  for (auto [x, y] : pixelsOf(machine, colour)) {
    extent.left = std::min(extent.left, x);
    extent.right = std::max(extent.right, x);
    extent.top = std::min(extent.top, y);
    extent.bottom = std::max(extent.bottom, y);
  }
  return extent;
}

TEST(Circle, RadiiFollowTheAspect) {
  struct Case {
    double radius;
    double aspect;  // 0: the screen's default
    int xRadius, yRadius;
  };
  // Radius 10 gives 10 * 107 + 128 = 1198, and 1198 div 256 = 4. An aspect of 0.25 is 64/256, so
  // radius 20 gives 1280 + 128 = 1408, and 1408 div 256 = 5.
  const Case cases[] = {
      {10, 0, 10, 4},     // (10 * 107 + 128) div 256
      {20, 0.25, 20, 5},  //
      {8, 0, 8, 3},       // 984 div 256
      {6, 0, 6, 3},       // 770 div 256
      {4, 0, 4, 2},       // 556 div 256
      {9.5, 0, 10, 4},    // the radius is rounded first, halves to even
      {10.5, 0, 10, 4},   //
      {20, 1.0, 20, 20},  //
      {1, 0, 1, 0},       // flat: a line of three pixels
  };
  for (const Case& c : cases) {
    Rig rig;
    if (c.aspect == 0) {
      rig.machine.circle(100, 100, c.radius, 15);
    } else {
      rig.machine.circle(100, 100, c.radius, 15, c.aspect);
    }
    const Extent e = extentOf(rig.machine, 15);
    // Each side is measured from the centre on its own, so an outline shifted by one pixel fails
    // even when its width is right.
    EXPECT_EQ(e.right - 100, c.xRadius) << c.radius << " " << c.aspect;
    EXPECT_EQ(100 - e.left, c.xRadius) << c.radius << " " << c.aspect;
    EXPECT_EQ(e.bottom - 100, c.yRadius) << c.radius << " " << c.aspect;
    EXPECT_EQ(100 - e.top, c.yRadius) << c.radius << " " << c.aspect;
  }
}

TEST(Circle, OutlineIsSymmetricAndKeepsItsCentreClear) {
  Rig rig;
  rig.machine.circle(50, 50, 20, 15, 0.25);
  for (auto [x, y] : pixelsOf(rig.machine, 15)) {
    // With the centre at 50, the mirror image of x is 50 - (x - 50) = 100 - x, and likewise for y.
    EXPECT_EQ(rig.machine.point(100 - x, y), 15);
    EXPECT_EQ(rig.machine.point(x, 100 - y), 15);
  }
  EXPECT_EQ(rig.machine.point(50, 50), 0);
}

// A fill from the centre of any outline stays inside the ellipse's box.
TEST(Circle, FillFromTheCentreNeverLeaks) {
  const double aspects[] = {107.0 / 256, 0.25, 0.1, 0.5, 1.0, 2.5, 0.02};
  for (double aspect : aspects) {
    for (int radius = 0; radius <= 45; ++radius) {
      Rig rig;
      rig.machine.circle(320, 100, radius, 9, aspect);
      // The box must be taken before the fill, because the fill uses the outline's colour and the
      // two cannot be told apart afterwards. A single gap in the outline would let the fill run
      // out over the page and widen the second extent. Where a flat ellipse covers its own centre,
      // the fill starts on its own colour and changes nothing.
      const Extent box = extentOf(rig.machine, 9);
      rig.machine.fill(320, 100, 9);
      const Extent filled = extentOf(rig.machine, 9);
      EXPECT_EQ(filled.left, box.left) << radius << " " << aspect;
      EXPECT_EQ(filled.right, box.right) << radius << " " << aspect;
      EXPECT_EQ(filled.top, box.top) << radius << " " << aspect;
      EXPECT_EQ(filled.bottom, box.bottom) << radius << " " << aspect;
    }
  }
}

TEST(Circle, PartlyOffThePageDrawsTheRest) {
  Rig rig;
  rig.machine.circle(0, 0, 10, 15);
  EXPECT_EQ(rig.machine.point(10, 0), 15);
  EXPECT_EQ(rig.machine.point(0, 4), 15);
  Rig away;
  away.machine.circle(5000, -3000, 10, 15);
  // Radii beyond the 16-bit range, negative ones and nonsense draw nothing.
  away.machine.circle(100, 100, 1e12, 15);
  // One past the largest 16-bit value, 32767.
  away.machine.circle(100, 100, 32768, 15, 0.5);
  // Both arguments are small here, but 100 * 400 = 40000 is past 32767.
  away.machine.circle(100, 100, 100, 15, 400.0);
  away.machine.circle(100, 100, -5, 15);
  away.machine.circle(100, 100, NAN, 15);
  away.machine.circle(100, 100, 5, 15, NAN);
  EXPECT_TRUE(pixelsOf(away.machine, 15).empty());
  // The largest circle still draws its arc across the page.
  Rig largest;
  // The centre lies 32767 rows below row 150, so the top of the circle just touches (320, 150) and
  // the row above stays clear.
  largest.machine.circle(320, 32767 + 150, 32767, 15, 1.0);
  EXPECT_EQ(largest.machine.point(320, 150), 15);
  EXPECT_EQ(largest.machine.point(320, 149), 0);
}

TEST(Fill, StopsAtItsOwnColourOnly) {
  Rig rig;
  rig.machine.box(10, 10, 20, 20, 4);
  rig.machine.box(12, 12, 14, 14, 7);  // another colour inside does not bound the fill
  rig.machine.fill(15, 15, 4);
  // The range takes in the border, the inner box of colour 7 and the pixel (13, 13) enclosed by
  // it, so the fill must have passed through the 7s.
  for (int y = 10; y <= 20; ++y) {
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(rig.machine.point(x, y), 4) << x << "," << y;
  }
  EXPECT_EQ(rig.machine.point(9, 15), 0);
  EXPECT_EQ(rig.machine.point(21, 15), 0);
}

TEST(Fill, IsFourConnected) {
  Rig rig;
  // A diagonal wall: a 4-connected fill cannot cross it.
  rig.machine.line(0, 0, 199, 199, 2);
  // The wall reaches the bottom row at (199, 199) and so cuts the page in two. A fill that also
  // took diagonal steps could slip from (51, 50) to (50, 51).
  rig.machine.fill(100, 0, 2);
  EXPECT_EQ(rig.machine.point(639, 0), 2);
  EXPECT_EQ(rig.machine.point(0, 199), 0);
  EXPECT_EQ(rig.machine.point(50, 51), 0);
}

TEST(Fill, SkipsStartsOffThePageOrAlreadyColoured) {
  Rig rig;
  rig.machine.fill(-1, 5, 3);
  // 640 and 200 are the first column and row past the page, so these starts test the exact limits.
  rig.machine.fill(640, 5, 3);
  rig.machine.fill(5, 200, 3);
  EXPECT_TRUE(pixelsOf(rig.machine, 3).empty());
  rig.machine.pixel(5, 5, 3);
  rig.machine.fill(5, 5, 3);
  EXPECT_EQ(pixelsOf(rig.machine, 3).size(), 1u);
}

TEST(Fill, WholePageWithAComplexShapeTerminates) {
  Rig rig;
  // Comb teeth force many spans onto the fill's work list.
  for (int x = 1; x < 640; x += 2)
    rig.machine.line(x, x % 4 == 1 ? 0 : 1, x, x % 4 == 1 ? 198 : 199, 5);
  // The teeth stand on odd columns and leave a gap in turn at the bottom row and at the top row.
  // The fill has to wind down column 0, up column 2 and so on to the right edge, and the count
  // proves that no column was missed.
  rig.machine.fill(0, 0, 5);
  EXPECT_EQ(pixelsOf(rig.machine, 5).size(), 640u * 200u);
}

}  // namespace
}  // namespace tibo::pc
