#include <gtest/gtest.h>

#include "platform/display_layout.h"

namespace tibo::platform {
namespace {

TEST(Layout, FitsThePictureCentredInAnyWindowShape) {
  struct Case {
    Size output;
    bool aspect;
    Rect place;
  };
  // The tighter side decides and the rest is split into equal bars. For 1920x1080 at 4:3 the
  // height allows 1080 * 4 / 3 = 1440 across, leaving 480, or 240 a side. Without aspect the shape
  // is 640:200, so 1920 across gives 600 down and bars of 240. Sizes are rounded, and a 1x1 window
  // still gets a pixel.
  const Case cases[] = {
      {{640, 480}, true, {0, 0, 640, 480}},
      {{1280, 960}, true, {0, 0, 1280, 960}},
      {{1920, 1080}, true, {240, 0, 1440, 1080}},  // bars left and right
      {{800, 1000}, true, {0, 200, 800, 600}},     // bars above and below
      {{641, 481}, true, {0, 0, 641, 481}},
      {{640, 200}, false, {0, 0, 640, 200}},
      {{640, 480}, false, {0, 140, 640, 200}},
      {{1920, 1080}, false, {0, 240, 1920, 600}},
      {{1, 1}, true, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitPicture(c.output, c.aspect), c.place)
        << c.output.w << "x" << c.output.h << " aspect " << c.aspect;
  }
}

TEST(Layout, MapsWindowPointsToGameScreenPixelsClamped) {
  struct Case {
    Rect place;
    double x, y;
    GamePoint expected;
  };
  // The offset of the place is taken off, the rest scaled and the fraction dropped, then the
  // result is held within 0..639 and 0..199. For the point 100,500 in the left bar, x is negative
  // and becomes 0, while y is 500 * 200 / 1080 = 92.6, so 92.
  const Case cases[] = {
      {{0, 0, 640, 200}, 320, 94, {320, 94}},  // square pixels at scale 1: one to one
      {{0, 0, 640, 200}, 639.9, 199.9, {639, 199}},
      {{0, 0, 640, 480}, 320, 240, {320, 100}},  // 4:3: each pixel 2.4 tall
      {{0, 0, 640, 480}, 0, 2.39, {0, 0}},
      {{0, 0, 640, 480}, 0, 2.4, {0, 1}},
      {{240, 0, 1440, 1080}, 240, 0, {0, 0}},
      {{240, 0, 1440, 1080}, 1679.9, 1079.9, {639, 199}},
      {{240, 0, 1440, 1080}, 100, 500, {0, 92}},    // in the left bar
      {{240, 0, 1440, 1080}, 1900, -30, {639, 0}},  // right bar, above the window
      {{0, 140, 640, 200}, 10, 20, {10, 0}},        // bar above
      {{0, 140, 640, 200}, 10, 470, {10, 199}},     // bar below
      {{0, 0, 1280, 400}, 641, 201, {320, 100}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toGameScreen(c.place, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST(Layout, CursorIsOverThePictureOnlyInsideIt) {
  // The left and top edges belong to the picture, the right edge at 240 + 1440 = 1680 doesn't.
  Rect place{240, 0, 1440, 1080};
  EXPECT_TRUE(insidePicture(place, 240, 0));
  EXPECT_TRUE(insidePicture(place, 1679.5, 1079.5));
  EXPECT_FALSE(insidePicture(place, 239.5, 10));
  EXPECT_FALSE(insidePicture(place, 1680, 10));
}

TEST(Layout, PrescalesByWholeRepeatsAtLeastAsLargeAsThePlace) {
  struct Case {
    Size picture;
    Rect place;
    Size expected;
  };
  // Each direction has its own repeat count, rounded up. For a place of 1440x1080, 1440 / 640 =
  // 2.25 gives 3 and 1080 / 200 = 5.4 gives 6, hence 1920x1200. A place smaller than the picture
  // still gets one repeat.
  const Case cases[] = {
      {{640, 200}, {0, 0, 640, 480}, {640, 600}},
      {{320, 200}, {0, 0, 640, 480}, {640, 600}},
      {{640, 200}, {0, 0, 1280, 400}, {1280, 400}},  // an exact multiple stays exact
      {{640, 200}, {0, 0, 300, 90}, {640, 200}},
      {{640, 200}, {240, 0, 1440, 1080}, {1920, 1200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prescaledSize(c.picture, c.place), c.expected);
  }
}

TEST(Layout, FirstWindowIsTheLargestWholeMultipleThatFits) {
  // Both directions must fit: 1040 / 480 allows 2 and 1920 / 640 allows 3, so the smaller one
  // counts.
  EXPECT_EQ(largestScaleThatFits({1920, 1040}, true), 2);   // 1280x960
  EXPECT_EQ(largestScaleThatFits({1920, 1040}, false), 3);  // 1920x600
  EXPECT_EQ(largestScaleThatFits({1280, 960}, true), 2);
  EXPECT_EQ(largestScaleThatFits({600, 400}, true), 1);  // never below 1
  EXPECT_EQ(displayShape(true), (Size{640, 480}));
  EXPECT_EQ(displayShape(false), (Size{640, 200}));
}

TEST(Layout, FirstWindowLeavesRoomForTheWindowFrame) {
  struct Case {
    Size usable;
    Size frame;
    bool aspect;
    Size window;
  };
  const Case cases[] = {
      {{1920, 1040}, Size{16, 48}, true, {1280, 960}},
      {{1920, 1440}, Size{16, 48}, true, {1280, 960}},  // 1920x1440 would need no frame
      {{1920, 1440}, {0, 0}, true, {1920, 1440}},
      {{1280, 400}, Size{16, 48}, false, {640, 200}},
      {{1296, 448}, Size{16, 48}, false, {1280, 400}},  // exactly room for both
      {{1296, 447}, Size{16, 48}, false, {640, 200}},
      {{2562, 1440}, {2, 37}, false, {2560, 800}},
      {{1920, 1000}, {10, 60}, true, {640, 480}},
      {{600, 300}, Size{16, 48}, true, {640, 480}},  // never below scale 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstWindowSize(c.usable, c.frame, c.aspect), c.window)
        << c.usable.w << "x" << c.usable.h << " frame " << c.frame.w << "x" << c.frame.h;
  }
}

TEST(Layout, DesktopCursorShowsUnlessItIsOverThePicture) {
  struct Case {
    // Empty while the pointer is outside the window, which is not the same as a point in the bars.
    std::optional<WindowPoint> pointer;
    bool shown;
  };
  const Rect place{240, 0, 1440, 1080};
  const Case cases[] = {
      {std::nullopt, true},  // not over the window
      {WindowPoint{960, 540}, false},
      {WindowPoint{240, 0}, false},
      {WindowPoint{1679.5, 1079.5}, false},
      {WindowPoint{239, 540}, true},  // the bars
      {WindowPoint{1680, 540}, true},
  };
  for (const Case& c : cases) {
    // The -1 only stands in for a missing pointer in the failure message.
    EXPECT_EQ(desktopCursorShown(place, c.pointer), c.shown)
        << (c.pointer ? c.pointer->x : -1) << "," << (c.pointer ? c.pointer->y : -1);
  }
}

}  // namespace
}  // namespace tibo::platform
