#include <gtest/gtest.h>

#include "files/failure.h"
#include "routines/draw.h"
#include "routines/mouse.h"
#include "tests/support/machine_rig.h"

namespace tibo::pc {
namespace {

using test_support::PixelSet;
using test_support::pixelsOf;
using test_support::Rig;

TEST(MaskedLine, MaskZeroDrawsNothing) {
  Rig rig;
  rig.machine.line(0, 0, 639, 199, 15, 0);
  rig.machine.line(5, 5, 100, 5, 15, 0);
  EXPECT_TRUE(pixelsOf(rig.machine, 15).empty());
}

TEST(MaskedLine, HorizontalMaskBitsRunFromTheLeftEnd) {
  struct Case {
    int x1, x2;
    uint16_t mask;
    PixelSet expected;
  };
  // The mask is read from bit 15 downwards, one bit per pixel. 0x1000 is bit 12, the fourth bit,
  // so a line from 10 shows x = 13, and one from -3 shows x = 0. With 0x8000 the line from -3
  // would draw at -3 and next at 13, and both fall outside what is visible of it.
  const Case cases[] = {
      // Bit 15 goes to the leftmost pixel whichever end the line starts at.
      {10, 13, 0x8000, {{10, 7}}},
      {13, 10, 0x8000, {{10, 7}}},
      {10, 13, 0x1000, {{13, 7}}},
      // The pattern repeats after 16 pixels.
      {0, 40, 0x8000, {{0, 7}, {16, 7}, {32, 7}}},
      {0, 40, 0x0001, {{15, 7}, {31, 7}}},
      // Clipped pixels still use up their mask bits.
      {-3, 5, 0x1000, {{0, 7}}},
      {-3, 5, 0x8000, {}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.machine.line(c.x1, 7, c.x2, 7, 14, c.mask);
    EXPECT_EQ(pixelsOf(rig.machine, 14), c.expected) << c.x1 << ".." << c.x2 << " " << c.mask;
  }
}

TEST(MaskedLine, VerticalMaskBitsRunFromTheFirstPoint) {
  Rig rig;
  // Unlike a horizontal line, a vertical one starts its mask at the first point given. Bits 15 and
  // 13 are steps 0 and 2, which gives rows 20 and 18 when drawn upwards and rows 10 and 12 when
  // drawn downwards.
  rig.machine.line(3, 20, 3, 10, 9, 0xA000);  // bits 15 and 13
  EXPECT_EQ(pixelsOf(rig.machine, 9), (PixelSet{{3, 20}, {3, 18}}));
  Rig down;
  down.machine.line(3, 10, 3, 20, 9, 0xA000);
  EXPECT_EQ(pixelsOf(down.machine, 9), (PixelSet{{3, 10}, {3, 12}}));
}

TEST(MaskedLine, SlopedLinesAreSymmetricAndGapless) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 0, 10, 3},  {10, 3, 0, 0}, {5, 50, 9, 10},
                        {9, 10, 5, 50}, {0, 0, 7, 7},  {600, 190, 639, 0}};
  for (const Case& c : cases) {
    Rig forward;
    forward.machine.line(c.x1, c.y1, c.x2, c.y2, 15);
    Rig backward;
    backward.machine.line(c.x2, c.y2, c.x1, c.y1, 15);
    const PixelSet drawn = pixelsOf(forward.machine, 15);
    // Where the exact line passes between two pixels, rounding must not depend on the direction,
    // or the two sets would differ.
    EXPECT_EQ(drawn, pixelsOf(backward.machine, 15));
    const int major = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    // One pixel per step on the longer axis: from (0, 0) to (10, 3) that is 11. Fewer would be a
    // gap and more a doubled step.
    EXPECT_EQ(static_cast<int>(drawn.size()), major + 1);
    EXPECT_TRUE(drawn.count({c.x1, c.y1}) && drawn.count({c.x2, c.y2}));
  }
}

TEST(MaskedLine, LongClippedLineKeepsItsSlope) {
  Rig rig;
  // From far off the page: y = x / 100 rounded, so the page's first column is at y = 100.
  rig.machine.line(-10000, 0, 10000, 200, 15);
  EXPECT_EQ(rig.machine.point(0, 100), 15);
  // At x = 639 the line is at 100 + 6.39, which rounds to 106. Moving the end points to the page
  // edge and rounding them there could change the slope.
  EXPECT_EQ(rig.machine.point(639, 106), 15);
  EXPECT_EQ(pixelsOf(rig.machine, 15).size(), 640u);
}

TEST(MaskedLine, ExtremeEndPointsAreClippedWithoutOverflow) {
  constexpr int Far = 2147483647;
  Rig across;
  // The distance between the ends is 4294967294, about twice what a 32-bit int can hold.
  across.machine.line(-Far, 100, Far, 100, 15);
  EXPECT_EQ(pixelsOf(across.machine, 15).size(), 640u);
  Rig diagonal;
  diagonal.machine.line(-Far, -Far, Far, Far, 15);
  EXPECT_EQ(pixelsOf(diagonal.machine, 15).size(), 200u);
  EXPECT_EQ(diagonal.machine.point(199, 199), 15);
  Rig steep;
  steep.machine.line(5, -Far, 6, Far, 15);
  // One pixel in each of the 200 rows, although x changes by just 1 over the whole length.
  EXPECT_EQ(pixelsOf(steep.machine, 15).size(), 200u);
}

TEST(MaskedLine, LineToContinuesFromThePreviousEnd) {
  Rig rig;
  rig.machine.line(0, 0, 5, 0, 15);
  rig.machine.lineTo(5, 3, 12);
  rig.machine.lineTo(2, 3, 11);
  // Each continued line draws its starting point again in its own colour. So (5, 0) turns from 15
  // to 12, and (5, 3) ends up as 11 and is missing from this set.
  EXPECT_EQ(pixelsOf(rig.machine, 12), (PixelSet{{5, 0}, {5, 1}, {5, 2}}));
  EXPECT_EQ(pixelsOf(rig.machine, 11), (PixelSet{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
}

TEST(Colours, AboveFifteenAndMinusOneDrawAsFifteenBelowFails) {
  Rig rig;
  rig.machine.pixel(1, 1, 16);
  rig.machine.pixel(2, 1, 200);
  rig.machine.pixel(3, 1, -1);
  EXPECT_EQ(pixelsOf(rig.machine, 15), (PixelSet{{1, 1}, {2, 1}, {3, 1}}));
  try {
    rig.machine.circle(10, 10, 5, -2);
    FAIL() << "a colour below -1 must fail";
  } catch (const files::Failure& failure) {
    EXPECT_EQ(failure.number(), files::error_number::IllegalFunctionCall);
  }
  EXPECT_THROW(rig.machine.line(0, 0, 1, 1, -5), files::Failure);
  EXPECT_THROW(rig.machine.setBackground(-2), files::Failure);
}

TEST(Boxes, CornersInAnyOrderAndClipped) {
  // The corners span 4 by 4 pixels in each order, so the outline has 12 pixels and the filled box
  // 16. The filled one is drawn 100 columns to the right to keep the two apart.
  for (auto [x1, y1, x2, y2] :
       {std::array{2, 3, 5, 6}, std::array{5, 6, 2, 3}, std::array{5, 3, 2, 6}}) {
    Rig rig;
    rig.machine.box(x1, y1, x2, y2, 4);
    rig.machine.filledBox(x1 + 100, y1, x2 + 100, y2, 6);
    EXPECT_EQ(pixelsOf(rig.machine, 4).size(), 12u);
    EXPECT_EQ(rig.machine.point(3, 4), 0);
    EXPECT_EQ(pixelsOf(rig.machine, 6).size(), 16u);
  }
  Rig rig;
  rig.machine.filledBox(-50, -50, 20000, 1, 3);
  EXPECT_EQ(pixelsOf(rig.machine, 3).size(), 2u * 640u);
  // Each edge lies one pixel outside the page. Clamping the corners to the page instead of
  // clipping would draw a frame around it.
  rig.machine.box(-1, -1, 640, 200, 5);  // entirely off the page
  EXPECT_TRUE(pixelsOf(rig.machine, 5).empty());
}

TEST(Pointer, AtTheOriginDrawsTheVisibleRest) {
  Rig rig;
  routines::DrawPointer(rig.machine, 0, 0);
  const PixelSet drawn = pixelsOf(rig.machine, 15);
  // Line 1 from (-1, 0) to (6, 0): seven pixels on the page.
  for (int x = 0; x <= 6; ++x) EXPECT_TRUE(drawn.count({x, 0})) << x;
  // The end points of the continued lines.
  for (auto point : {std::pair{4, 2}, {8, 4}, {5, 5}, {2, 3}, {0, 4}}) {
    EXPECT_TRUE(drawn.count(point)) << point.first << "," << point.second;
  }
  // The separate line at x = -2 lies wholly off the page; nothing wraps to the far edge.
  for (auto [x, y] : drawn) EXPECT_LT(x, 9);
  Rig inside;
  routines::DrawPointer(inside.machine, 10, 10);
  const PixelSet full = pixelsOf(inside.machine, 15);
  for (int y = 10; y <= 14; ++y) EXPECT_TRUE(full.count({8, y})) << y;
  // Shifted back, the shape at (10, 10) contains everything drawn at the origin.
  for (auto [x, y] : drawn) EXPECT_TRUE(full.count({x + 10, y + 10}));
}

}  // namespace
}  // namespace tibo::pc
